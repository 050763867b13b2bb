#pragma once

#include <string>
#include <string_view>

#include "devserver/DevServer.h"

namespace tests {

// The development server, started in this process on a free loopback port for one test.
class LocalDevServer {
 public:
  LocalDevServer();  // a server that can't start fails the test

  tallowmere::devserver::DevServer& server() { return server_; }
  std::string baseURL() const { return server_.baseURL(); }
  std::string url(std::string_view path) const { return baseURL() + std::string(path); }

 private:
  tallowmere::devserver::DevServer server_;
};

}  // namespace tests
