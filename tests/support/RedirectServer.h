#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace tests {

// A loopback web server on 127.0.0.1: each path in `redirects` answers 302 to its Location (the
// text "{port}" in it becomes the server's port); any other path answers a page titled and
// reading "Reached <path>".
class RedirectServer {
 public:
  explicit RedirectServer(std::map<std::string, std::string> redirects);
  ~RedirectServer();
  RedirectServer(const RedirectServer&) = delete;
  RedirectServer& operator=(const RedirectServer&) = delete;

  int port() const;
  std::string url(std::string_view path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tests
