#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tests {

// A loopback server that misbehaves in ways an HTTP library won't: it reads each request whole
// and then does what its fault says.
class RawSocketServer {
 public:
  enum class Fault {
    closeWithoutAnswer,  // hang up without a byte of answer
    truncatedBody,   // status line and headers, then fewer body bytes than announced, then hang up
    stall,           // never answer; the connection stays open until the server goes
    stallAfterHead,  // status line, headers and part of the body, then silence
    notHttp,         // a line that is no HTTP at all, then hang up
    endlessBody,     // a chunked body without announced size that goes on until the client hangs up
  };

  explicit RawSocketServer(Fault fault, int status = 200);
  ~RawSocketServer();  // closes every connection, stalled ones included
  RawSocketServer(const RawSocketServer&) = delete;
  RawSocketServer& operator=(const RawSocketServer&) = delete;

  int port() const { return port_; }
  std::string url(std::string_view path = "") const;
  int connectionCount() const { return connections_; }
  // Each request read so far, head and body, byte for byte.
  std::vector<std::string> requests() const;

  // A loopback port with nobody listening on it: connecting is refused.
  static int refusedPort();

 private:
  void serve();
  void answer(int connection);

  Fault fault_;
  int status_;
  int listener_ = -1;
  int wakePipe_[2] = {-1, -1};
  int port_ = 0;
  std::atomic<int> connections_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace tests
