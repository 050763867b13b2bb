/*
 * Serves HTTPS on a loopback port with a fresh P-256 key and a certificate signed by that same
 * key, valid from a minute before it is made to an hour after. Impl builds the key, the
 * certificate and the httplib::SSLServer in declaration order, since each needs the one before.
 * The handlers count every answered GET or POST in an atomic that answeredCount() reads. A
 * listener thread runs the accept loop, and the destructor stops it and joins the thread.
 */
#include "tests/support/SelfSignedTlsServer.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace tests {

namespace {

struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
  void operator()(X509* certificate) const { X509_free(certificate); }
};

std::unique_ptr<X509, CertificateDeleter> selfSignedCertificate(EVP_PKEY* key) {
  std::unique_ptr<X509, CertificateDeleter> certificate(X509_new());
  X509* raw = certificate.get();
  // The value 2 means an X.509 v3 certificate; setting the issuer to the subject name below makes
  // it self-issued.
  X509_set_version(raw, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(raw), 1);
  X509_gmtime_adj(X509_getm_notBefore(raw), -60);
  X509_gmtime_adj(X509_getm_notAfter(raw), 3600);
  X509_set_pubkey(raw, key);
  X509_NAME* name = X509_get_subject_name(raw);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(raw, name);
  X509_sign(raw, key, EVP_sha256());
  return certificate;
}

}  // namespace

struct SelfSignedTlsServer::Impl {
  Impl()
      : key(EVP_EC_gen("P-256")),
        certificate(selfSignedCertificate(key.get())),
        server(certificate.get(), key.get()) {}

  std::unique_ptr<EVP_PKEY, KeyDeleter> key;
  std::unique_ptr<X509, CertificateDeleter> certificate;
  httplib::SSLServer server;
  std::thread listener;
  // Set once listen_after_bind returns, so the constructor's wait also ends when the loop never
  // starts, for example after a failed bind.
  std::atomic<bool> listenerEnded = false;
  // Atomic because handlers increment it on the server's threads while the test thread reads it.
  std::atomic<int> answered = 0;
  int port = 0;
};

SelfSignedTlsServer::SelfSignedTlsServer() : impl_(std::make_unique<Impl>()) {
  const auto answer = [impl = impl_.get()](const httplib::Request&, httplib::Response& response) {
    ++impl->answered;
    response.set_content("{}", "application/json");
  };
  impl_->server.Get("/.*", answer);
  impl_->server.Post("/.*", answer);
  EXPECT_TRUE(impl_->server.is_valid()) << "no TLS context for the test certificate";
  impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
  EXPECT_GT(impl_->port, 0);
  impl_->listener = std::thread([impl = impl_.get()] {
    impl->server.listen_after_bind();
    impl->listenerEnded = true;
  });
  // httplib's stop() does nothing until its loop runs.
  while (!impl_->server.is_running() && !impl_->listenerEnded) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

SelfSignedTlsServer::~SelfSignedTlsServer() {
  impl_->server.stop();
  impl_->listener.join();
}

std::string SelfSignedTlsServer::url(std::string_view path) const {
  return "https://127.0.0.1:" + std::to_string(impl_->port) + "/" + std::string(path);
}

int SelfSignedTlsServer::answeredCount() const { return impl_->answered; }

}  // namespace tests
