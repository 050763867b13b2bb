#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/JsonFwd.h"

namespace tallowmere {

// The bearer token that the server issues at sign-in ("appJwtToken"). It is a secret, so it is
// kept in the keystore and never in the user-defaults file; every reader and writer goes through
// here. A token found in user defaults (written by an older build) is moved to the keystore.
class BearerToken {
 public:
  // The stored token, "" when there is none or what is stored is no token (so that the call
  // goes out without one, is refused and renews).
  static std::string read();
  // False when the keystore can't keep it.
  static bool write(const std::string& token);
  // Whether the keystore holds a token, so that calls of the session can be made.
  static bool isKept();
  static void remove();

  // Far above any token a service issues.
  static constexpr std::size_t kMostTokenBytes = 16 * 1024;
  // Whether a server's text can go into the "Authorization" header as a token: visible ASCII
  // only (nothing that could end or split the header), at most kMostTokenBytes. The empty text
  // passes: callers that need a token check for it.
  static bool isWellFormed(std::string_view token);
  // The token a token request answers with: the answer's text read as one JSON text, when that
  // is a non-empty, well-formed token; nothing for any other answer.
  static std::optional<std::string> fromQuotedAnswer(const platform::json::Value& answer);
};

}  // namespace tallowmere
