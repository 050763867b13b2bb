/*
 * Requests an authorize URL on the loopback host and returns its redirect's Location header.
 */
#include "tests/support/AuthorizeRedirect.h"

#include <httplib.h>

#include <regex>

namespace tests {

std::string followAuthorizeURL(const std::string& authorizeURL) {
  // Any other URL, or an answer other than 302, gives an empty string; the port and path come from
  // this match.
  static const std::regex kLoopback(R"(^http://127\.0\.0\.1:(\d+)(/.*)$)");
  std::smatch parts;
  if (!std::regex_match(authorizeURL, parts, kLoopback)) return {};
  httplib::Client client("127.0.0.1", std::stoi(parts[1]));
  const auto answer = client.Get(parts[2].str());
  if (!answer || answer->status != 302) return {};
  return answer->get_header_value("Location");
}

}  // namespace tests
