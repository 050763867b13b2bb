/*
 * Makes fresh TLS credentials for the local server: a self-signed P-256 authority and a server
 * certificate for one host, signed by that authority, all returned as PEM text. makeCertificate
 * fills the fields both certificates share. addExtension adds each X.509 v3 extension with the
 * issuer in its context. pem copies whatever a PEM writer puts into a memory BIO. Any OpenSSL
 * failure along the way gives nullopt, never partial credentials.
 */
#include "devserver/ndt7/TestCertificateAuthority.h"

#include <arpa/inet.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace tallowmere::devserver {
namespace {

// A single deleter type serves all three unique_ptr aliases, each overload calling the matching
// OpenSSL free.
struct Free {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
  void operator()(X509* certificate) const { X509_free(certificate); }
  void operator()(BIO* bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, Free>;
using Certificate = std::unique_ptr<X509, Free>;

bool isAddress(const std::string& host) {
  unsigned char address[16];
  return inet_pton(AF_INET, host.c_str(), address) == 1 ||
         inet_pton(AF_INET6, host.c_str(), address) == 1;
}

bool addExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  // The issuer in the context is what the "hash" subject key identifier and the "keyid:always"
  // authority key identifier are computed from. So the authority's own identifier must be added
  // before the server certificate asks for it.
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  if (!extension) return false;
  const bool added = X509_add_ext(certificate, extension, -1) == 1;
  X509_EXTENSION_free(extension);
  return added;
}

Certificate makeCertificate(EVP_PKEY* key, const std::string& commonName) {
  Certificate certificate(X509_new());
  X509* raw = certificate.get();
  // A random 64-bit serial, so each run's certificates differ.
  unsigned char serial[8];
  RAND_bytes(serial, sizeof serial);
  // Clearing the top bit keeps the serial below 2^63, so its DER integer needs no leading zero
  // byte.
  serial[0] &= 0x7f;
  BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(number, X509_get_serialNumber(raw));
  BN_free(number);
  // Version field 2 means X.509 v3, which the extensions below need.
  X509_set_version(raw, 2);
  // Starting a minute in the past lets a verifier whose clock lags slightly still accept the
  // certificate.
  X509_gmtime_adj(X509_getm_notBefore(raw), -60);
  X509_gmtime_adj(X509_getm_notAfter(raw), 24 * 3600);
  X509_set_pubkey(raw, key);
  X509_NAME_add_entry_by_txt(X509_get_subject_name(raw), "CN", MBSTRING_UTF8,
                             reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
  return certificate;
}

template <typename Write>
std::string pem(Write write) {
  std::unique_ptr<BIO, Free> bio(BIO_new(BIO_s_mem()));
  // An empty string marks failure; make() checks for it.
  if (!write(bio.get())) return {};
  char* data = nullptr;
  // The memory BIO's data has no terminating null, so the returned length bounds the copy.
  const long size = BIO_get_mem_data(bio.get(), &data);
  return std::string(data, static_cast<std::size_t>(size));
}

}  // namespace

std::optional<TestCredentials> TestCredentials::make(const std::string& serverHost) {
  Key authorityKey(EVP_EC_gen("P-256"));
  Key serverKey(EVP_EC_gen("P-256"));
  if (!authorityKey || !serverKey) return std::nullopt;

  auto authority = makeCertificate(authorityKey.get(), "Tallowmere ndt7 test authority");
  // The issuer is the authority's own subject, which makes it self-signed together with the
  // signature by its own key.
  X509_set_issuer_name(authority.get(), X509_get_subject_name(authority.get()));
  // The && chain stops at the first failure, so no later extension is added and nothing is signed.
  bool made =
      addExtension(authority.get(), authority.get(), NID_basic_constraints, "critical,CA:TRUE") &&
      addExtension(authority.get(), authority.get(), NID_key_usage,
                   "critical,keyCertSign,cRLSign") &&
      addExtension(authority.get(), authority.get(), NID_subject_key_identifier, "hash") &&
      X509_sign(authority.get(), authorityKey.get(), EVP_sha256()) > 0;

  auto server = makeCertificate(serverKey.get(), serverHost);
  // The server certificate names the authority as issuer and is signed with the authority's key
  // below.
  X509_set_issuer_name(server.get(), X509_get_subject_name(authority.get()));
  const std::string alternativeName = (isAddress(serverHost) ? "IP:" : "DNS:") + serverHost;
  made =
      made &&
      addExtension(server.get(), authority.get(), NID_basic_constraints, "critical,CA:FALSE") &&
      addExtension(server.get(), authority.get(), NID_key_usage, "critical,digitalSignature") &&
      addExtension(server.get(), authority.get(), NID_ext_key_usage, "serverAuth") &&
      addExtension(server.get(), authority.get(), NID_subject_alt_name, alternativeName) &&
      addExtension(server.get(), authority.get(), NID_authority_key_identifier, "keyid:always") &&
      X509_sign(server.get(), authorityKey.get(), EVP_sha256()) > 0;
  if (!made) return std::nullopt;

  TestCredentials credentials{
      pem([&](BIO* bio) { return PEM_write_bio_X509(bio, authority.get()) == 1; }),
      pem([&](BIO* bio) { return PEM_write_bio_X509(bio, server.get()) == 1; }), pem([&](BIO* bio) {
        return PEM_write_bio_PrivateKey(bio, serverKey.get(), nullptr, nullptr, 0, nullptr,
                                        nullptr) == 1;
      })};
  // Every PEM text must be present, or the credentials are refused as a whole.
  if (credentials.authorityCertificate.empty() || credentials.serverCertificate.empty() ||
      credentials.serverKey.empty())
    return std::nullopt;
  return credentials;
}

}  // namespace tallowmere::devserver
