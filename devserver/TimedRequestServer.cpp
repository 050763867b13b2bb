/*
 * Replaces httplib's per-connection loop with one that gives each request a deadline.
 * process_and_close_socket wraps the socket in a DeadlineStream, waits through nextRequestComes
 * for each keep-alive request, sets that request's deadline with startRequest, and hands the
 * stream to httplib's process_request. DeadlineStream buffers reads so httplib's byte-at-a-time
 * line reads cost one recv per buffer. It bounds each wait by the lesser of the time left and the
 * read time-out. A read that never arrives marks the stream, and the loop then drops the
 * connection instead of waiting for more.
 */
#include "devserver/TimedRequestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace tallowmere::devserver {
namespace {

using Clock = std::chrono::steady_clock;

// Adds the whole seconds to the microseconds truncated to milliseconds; 5 s and 1500 µs give 5001
// ms.
std::chrono::milliseconds timeoutOf(time_t seconds, time_t microseconds) {
  return std::chrono::seconds(seconds) + std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::microseconds(microseconds));
}

// Waits up to `limit` for `events` on `socket`; false on a time-out or a failure.
bool ready(socket_t socket, short events, std::chrono::milliseconds limit) {
  // Only `events` is watched; revents starts at zero and poll fills it.
  pollfd watched{socket, events, 0};
  const auto until = Clock::now() + limit;
  for (;;) {
    // Recomputes what is left after each EINTR, so interrupted waits never stretch the total past
    // `limit`; a negative remainder clamps to 0 and poll returns at once.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    const int count = ::poll(&watched, 1, static_cast<int>(std::max<long>(left.count(), 0)));
    if (count < 0 && errno == EINTR) continue;
    // Zero (time-out) and -1 (any error other than EINTR) both give false.
    return count > 0;
  }
}

// For a family other than IPv4 or IPv6, ip becomes empty and port is left as it was.
void describe(const sockaddr_storage& address, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    ::inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
    port = ntohs(v4.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
    ::inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
    port = ntohs(v6.sin6_port);
  }
  ip = text;
}

// A connection's stream: reads end at the current request's deadline, or after the read
// time-out without a byte; writes wait up to the write time-out.
class DeadlineStream : public httplib::Stream {
 public:
  DeadlineStream(socket_t socket, std::chrono::milliseconds readTimeout,
                 std::chrono::milliseconds writeTimeout)
      : socket_(socket), readTimeout_(readTimeout), writeTimeout_(writeTimeout) {}

  void startRequest(Clock::time_point deadline) { deadline_ = deadline; }
  bool holdsUnread() const { return buffered() > 0; }
  // A read came to nothing: the request's time ran out or its peer went quiet.
  bool readFailed() const { return readFailed_; }

  // Buffered bytes count as readable without touching the socket.
  bool is_readable() const override { return buffered() > 0 || ready(socket_, POLLIN, readWait()); }
  bool is_writable() const override { return ready(socket_, POLLOUT, writeTimeout_); }

  ssize_t read(char* data, size_t size) override {
    // httplib reads a request's lines a byte at a time: they come from a buffer.
    if (buffered() == 0) {
      // readFailed_ stays set for the rest of the connection, and the loop in
      // process_and_close_socket ends the connection on seeing it.
      if (!ready(socket_, POLLIN, readWait())) {
        readFailed_ = true;
        return -1;
      }
      ssize_t count;
      do {
        count = ::recv(socket_, buffer_.data(), buffer_.size(), 0);
      } while (count < 0 && errno == EINTR);
      // Zero (peer closed) or a failed recv is passed straight back, and the empty buffer is left
      // as it is.
      if (count <= 0) return count;
      start_ = 0;
      end_ = static_cast<std::size_t>(count);
    }
    // Hands out at most what is buffered; a 4096-byte recv read one byte at a time serves 4096
    // calls before the next recv.
    const std::size_t taken = std::min(size, buffered());
    std::memcpy(data, buffer_.data() + start_, taken);
    start_ += taken;
    return static_cast<ssize_t>(taken);
  }

  ssize_t write(const char* data, size_t size) override {
    if (!is_writable()) return -1;
    ssize_t count;
    do {
      // MSG_NOSIGNAL keeps a send to a closed peer from raising SIGPIPE; the send fails with EPIPE
      // instead.
      count = ::send(socket_, data, size, MSG_NOSIGNAL);
    } while (count < 0 && errno == EINTR);
    return count;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      describe(address, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      describe(address, ip, port);
  }
  socket_t socket() const override { return socket_; }

 private:
  std::size_t buffered() const { return end_ - start_; }
  std::chrono::milliseconds readWait() const {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
    // With 3 s left and a 5 s read time-out this gives 3 s; past the deadline it gives 0, so the
    // next poll returns at once and the read fails.
    return std::max(std::min(left, readTimeout_), std::chrono::milliseconds(0));
  }

  socket_t socket_;
  // Until startRequest is called, reads are bounded only by the read time-out.
  Clock::time_point deadline_ = Clock::time_point::max();
  std::chrono::milliseconds readTimeout_;
  std::chrono::milliseconds writeTimeout_;
  // Refilled only when empty, with start_ and end_ marking the unread bytes.
  std::array<char, 4096> buffer_{};
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool readFailed_ = false;
};

}  // namespace

bool TimedRequestServer::nextRequestComes(socket_t socket) const {
  // In slices, so that a stopped server lets its idle connections go.
  constexpr std::chrono::milliseconds slice(50);
  // Gives false on the keep-alive time-out, on a poll error, or once svr_sock_ becomes invalid.
  const auto until = Clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
  while (svr_sock_ != INVALID_SOCKET && Clock::now() < until) {
    pollfd watched{socket, POLLIN, 0};
    const int count = ::poll(&watched, 1, static_cast<int>(slice.count()));
    if (count > 0) return true;
    // EINTR just starts another slice.
    if (count < 0 && errno != EINTR) return false;
  }
  return false;
}

bool TimedRequestServer::process_and_close_socket(socket_t socket) {
  const auto readTimeout = timeoutOf(read_timeout_sec_, read_timeout_usec_);
  const auto writeTimeout = timeoutOf(write_timeout_sec_, write_timeout_usec_);
  DeadlineStream stream(socket, readTimeout, writeTimeout);
  bool served = false;
  // Serves at most keep_alive_max_count_ requests; bytes already buffered from a pipelined request
  // skip the idle wait.
  for (std::size_t left = keep_alive_max_count_;
       left > 0 && (stream.holdsUnread() || nextRequestComes(socket)); --left) {
    // Set only once input is waiting, so idle keep-alive time is not charged to the request.
    stream.startRequest(Clock::now() + requestTimeLimit_);
    bool closed = false;
    // `left == 1` tells httplib this is the last request it will serve on the connection.
    served = process_request(stream, left == 1, closed, nullptr);
    // httplib answers a request it couldn't read whole with 400 and would wait for the next.
    if (!served || closed || stream.readFailed()) break;
  }
  ::shutdown(socket, SHUT_RDWR);
  ::close(socket);
  // The result of the last request processed, or false when none came.
  return served;
}

}  // namespace tallowmere::devserver
