#pragma once

#include <cstdint>
#include <string>

namespace tallowmere {

// Why a keychain operation failed.
struct KeychainError {
  enum class Kind { unhandledError, noPassword, unexpectedPasswordData };

  Kind kind = Kind::unhandledError;
  std::int32_t status = 0;  // the keystore's status, with unhandledError only

  bool operator==(const KeychainError&) const = default;
  // For the debug console: the case and, for unhandledError, its status.
  std::string description() const;
};

// The signed-in user's credentials as the keychain item keeps them.
struct KeychainCredentials {
  std::string account;
  std::string password;
  bool operator==(const KeychainCredentials&) const = default;
};

}  // namespace tallowmere
