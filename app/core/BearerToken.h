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
  // The stored token, "" when there is none.
  static std::string read();
  // False when the keystore can't keep it.
  static bool write(const std::string& token);
  // Whether the keystore holds a token, so that calls of the session can be made.
  static bool isKept();
  static void remove();

  // Far above any real token, far below what would make every call fail.
  static constexpr std::size_t kMostTokenBytes = 16 * 1024;
  // Whether a server's text can go into the "Authorization" header as a token: visible ASCII
  // only (nothing that could end or split the header), at most kMostTokenBytes. The empty text
  // counts: it is sent as no token.
  static bool isWellFormed(std::string_view token);
  // The token a token request answers with: the answer's text between its quotation marks, when
  // it is quoted and well formed; nothing for any other answer.
  static std::optional<std::string> fromQuotedAnswer(const platform::json::Value& answer);
};

}  // namespace tallowmere
