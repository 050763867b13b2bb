#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::net {

// What a request session sends: one HTTP request with its headers and body.
struct HTTPRequest {
  std::string url;
  std::string method = "GET";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // Longest wait for the next bytes; the session's idle time-out applies when it is shorter.
  std::optional<std::chrono::milliseconds> timeout;
};

}  // namespace platform::net
