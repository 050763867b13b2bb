#pragma once

#include <string>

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
};

}  // namespace tallowmere
