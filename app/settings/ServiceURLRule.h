#pragma once

#include <string_view>

namespace tallowmere {

// The shape a service URL must have, matched against the whole text. A path may be a lone "/"
// (a server's root, "https://host/"), since every request path is appended to the URL as it is.
inline constexpr const char* kServiceURLPattern =
    "http[s]?://(([^/:.[:space:]]+(.[^/:.[:space:]]+)*)|([0-9](.[0-9]{3})))(:[0-9]+)?((/"
    "[^?#[:space:]]*)([^#[:space:]]+)?(#.+)?)?";

enum class ServiceURLCheck {
  acceptable,
  // Empty, not of the pattern's shape, or with a user name or password in it.
  invalid,
  // Plain http to another machine: the password and the token would cross the network in clear.
  plainHttpElsewhere,
};

// A trimmed service URL as the settings screen takes it: the pattern, no credentials, and plain
// http only to this machine.
ServiceURLCheck checkServiceURL(std::string_view url);

}  // namespace tallowmere
