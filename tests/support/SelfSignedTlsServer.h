#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tests {

// An HTTPS server on 127.0.0.1 whose certificate (for "127.0.0.1", made when the server starts)
// is signed by itself, so no client that verifies its peer may trust it. It answers every request
// with 200 and "{}".
class SelfSignedTlsServer {
 public:
  SelfSignedTlsServer();
  ~SelfSignedTlsServer();
  SelfSignedTlsServer(const SelfSignedTlsServer&) = delete;
  SelfSignedTlsServer& operator=(const SelfSignedTlsServer&) = delete;

  std::string url(std::string_view path) const;
  // Requests that got through the handshake and were answered.
  int answeredCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tests
