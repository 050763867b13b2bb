#pragma once
// The few URL pieces the ndt7 client needs: scheme, host, port and target.
#include <optional>
#include <string>
#include <string_view>

namespace platform::ndt7 {

struct NDT7URL {
  std::string scheme;  // lower case: "https", "http", "wss", "ws"
  std::string host;    // without the brackets of an IPv6 address
  std::string port;    // the scheme's port when the URL names none
  std::string target;  // path and query, "/" at least

  bool secure() const { return scheme == "https" || scheme == "wss"; }
  // "host" or "host:port" as a Host header carries it.
  std::string hostHeader() const;

  // Only http, https, ws and wss URLs with a host, without user information or blanks.
  static std::optional<NDT7URL> parse(std::string_view text);
  // The URL `location` (absolute, or a path) names when met in an answer from `base`.
  static std::optional<NDT7URL> resolve(const NDT7URL& base, std::string_view location);
};

// localhost, 127.0.0.0/8 and ::1: the hosts plain ws and http may reach.
bool isThisMachine(std::string_view host);

}  // namespace platform::ndt7
