#include "tests/support/RawSocketServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace tests {

namespace {

int boundLoopbackSocket() {
  const int socketFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (socketFd < 0 || bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    std::abort();  // a test machine without loopback can't run these tests at all
  }
  return socketFd;
}

int portOf(int socketFd) {
  sockaddr_in address{};
  socklen_t length = sizeof address;
  getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

// Waits for `fd` to be readable; false when the wake pipe fired first.
bool waitReadable(int fd, int wakeFd) {
  pollfd watched[2] = {{fd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  while (poll(watched, 2, -1) < 0) {
  }
  return (watched[1].revents & POLLIN) == 0;
}

// False when the peer went away first.
bool sendAll(int connection, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// Chunks of a JSON array that never closes, until the client hangs up or `limit` bytes went.
void sendEndlessChunks(int connection, int status, std::size_t limit) {
  const std::string head = "HTTP/1.1 " + std::to_string(status) +
                           " Fault\r\nContent-Type: application/json\r\n"
                           "Transfer-Encoding: chunked\r\n\r\n";
  const std::string payload(64 * 1024, '1');
  const std::string chunk = "10000\r\n" + payload + "\r\n";
  if (!sendAll(connection, head + "1\r\n[\r\n")) return;
  for (std::size_t sent = 0; sent < limit; sent += payload.size()) {
    if (!sendAll(connection, chunk)) return;
  }
}

// Reads the request head and as much body as Content-Length announces, so closing the socket
// afterwards sends a clean end, not a reset that could swallow what was written.
// Nothing when the connection ended first or the server goes.
std::optional<std::string> readRequest(int connection, int wakeFd) {
  std::string received;
  std::size_t headEnd = std::string::npos;
  std::size_t wanted = 0;
  char buffer[4096];
  while (headEnd == std::string::npos || received.size() < headEnd + 4 + wanted) {
    if (!waitReadable(connection, wakeFd)) return std::nullopt;
    const ssize_t count = recv(connection, buffer, sizeof buffer, 0);
    if (count <= 0) return std::nullopt;
    received.append(buffer, static_cast<std::size_t>(count));
    if (headEnd == std::string::npos &&
        (headEnd = received.find("\r\n\r\n")) != std::string::npos) {
      const std::size_t field = received.find("Content-Length:");
      if (field != std::string::npos && field < headEnd) {
        wanted = std::strtoul(received.c_str() + field + 15, nullptr, 10);
      }
    }
  }
  return received;
}

}  // namespace

RawSocketServer::RawSocketServer(Fault fault, int status) : fault_(fault), status_(status) {
  listener_ = boundLoopbackSocket();
  listen(listener_, 16);
  port_ = portOf(listener_);
  if (pipe2(wakePipe_, O_CLOEXEC) != 0) std::abort();
  thread_ = std::thread([this] { serve(); });
}

RawSocketServer::~RawSocketServer() {
  const char wake = 1;
  (void)!write(wakePipe_[1], &wake, 1);
  thread_.join();
  close(listener_);
  close(wakePipe_[0]);
  close(wakePipe_[1]);
}

std::string RawSocketServer::url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/" + std::string(path);
}

std::vector<std::string> RawSocketServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

int RawSocketServer::refusedPort() {
  const int socketFd = boundLoopbackSocket();
  const int port = portOf(socketFd);
  close(socketFd);  // bound, never listened on: nothing accepts there
  return port;
}

void RawSocketServer::serve() {
  std::vector<int> parked;  // stalled connections, open until the server goes
  while (waitReadable(listener_, wakePipe_[0])) {
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    ++connections_;
    auto request = readRequest(connection, wakePipe_[0]);
    if (!request) {
      close(connection);
      continue;
    }
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(std::move(*request));
    }
    answer(connection);
    if (fault_ == Fault::stall || fault_ == Fault::stallAfterHead) {
      parked.push_back(connection);
    } else {
      close(connection);
    }
  }
  for (const int connection : parked) close(connection);
}

void RawSocketServer::answer(int connection) {
  const std::string head =
      "HTTP/1.1 " + std::to_string(status_) +
      " Fault\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n";
  switch (fault_) {
    case Fault::closeWithoutAnswer:
    case Fault::stall:
      break;
    case Fault::truncatedBody:
    case Fault::stallAfterHead:
      sendAll(connection, head + "{\"partial\": ");
      break;
    case Fault::notHttp:
      sendAll(connection, "hello, this is no web server\r\n");
      break;
    case Fault::endlessBody:
      sendEndlessChunks(connection, status_, 256u * 1024 * 1024);
      break;
  }
}

}  // namespace tests
