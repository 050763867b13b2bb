/*
 * Identity error codes, starting at 1, and a helper that wraps a code and its description into an
 * Error of the platform.identity domain.
 */
#pragma once

#include <string>

#include "platform/foundation/Error.h"

namespace platform::identity {

enum class IdentityErrorCode {
  invalidConfiguration = 1,
  stateMismatch,
  authorizationFailed,
  tokenExchangeFailed,
  superseded,
  accountCache,
  timedOut,
};

inline constexpr const char* kIdentityErrorDomain = "platform.identity";

inline Error identityError(IdentityErrorCode code, std::string description) {
  return Error{kIdentityErrorDomain, static_cast<std::int64_t>(code), std::move(description), {}};
}

}  // namespace platform::identity
