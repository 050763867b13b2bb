#pragma once

#include <optional>
#include <string>

namespace tallowmere::devserver {

// A certificate authority made when asked, and a server certificate it signed for one host name
// (or IP address): the TLS identity of the local ndt7 server. All in PEM.
struct TestCredentials {
  std::string authorityCertificate;
  std::string serverCertificate;
  std::string serverKey;

  // Fresh keys (P-256) and certificates valid from a minute ago for a day; nullopt when OpenSSL
  // fails.
  static std::optional<TestCredentials> make(const std::string& serverHost);
};

}  // namespace tallowmere::devserver
