#pragma once

#include <httplib.h>

#include <chrono>

namespace tallowmere::devserver {

// httplib's server with a time limit on each whole request, headers and body, from its first
// byte. httplib's own read time-out is per read, so a peer that sends a byte now and then would
// hold a worker for as long as it likes. A request past the limit has its connection cut; the
// handler's time and the answer's are not counted.
class TimedRequestServer : public httplib::Server {
 public:
  explicit TimedRequestServer(std::chrono::milliseconds requestTimeLimit)
      : requestTimeLimit_(requestTimeLimit) {}

 private:
  bool process_and_close_socket(socket_t socket) override;
  // Whether the next request starts on the connection within the keep-alive time, while the
  // server runs.
  bool nextRequestComes(socket_t socket) const;

  const std::chrono::milliseconds requestTimeLimit_;
};

}  // namespace tallowmere::devserver
