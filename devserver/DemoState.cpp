/*
 * Finds units in the run state and mints bearer tokens. Each token is recorded in the token map
 * under the state lock. The observer is then called with it after the lock is released.
 */
#include "devserver/DemoState.h"

#include <sodium.h>

#include "devserver/TextMatch.h"

namespace tallowmere::devserver {

// The first match wins. The unit number ignores case, while the company must match exactly, and an
// empty company matches any.
Unit* RunState::unit(std::string_view unitNo, std::string_view company) {
  for (auto& unit : units) {
    if (sameTextIgnoringCase(unit.unitNo, unitNo) && (company.empty() || unit.company == company)) {
      return &unit;
    }
  }
  return nullptr;
}

std::string DemoState::issueToken(int64_t userId) {
  unsigned char random[32];
  randombytes_buf(random, sizeof random);
  char hex[sizeof random * 2 + 1];
  // 32 random bytes become 64 hex digits plus the terminator, so a token is "demo." followed by 64
  // characters.
  sodium_bin2hex(hex, sizeof hex, random, sizeof random);
  std::string token = std::string("demo.") + hex;
  std::function<void(const std::string&)> observer;
  {
    std::lock_guard lock(mutex_);
    state_.tokens[token] = userId;
    // The observer is copied while locked and called after the lock is released, so it may itself
    // call with() without deadlocking.
    observer = tokenObserver_;
  }
  if (observer) observer(token);
  return token;
}

void DemoState::onTokenIssued(std::function<void(const std::string&)> observer) {
  std::lock_guard lock(mutex_);
  tokenObserver_ = std::move(observer);
}

}  // namespace tallowmere::devserver
