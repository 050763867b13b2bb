/*
 * Keeps one waiting sign-in callback behind a mutex and hands each redirect URL to it; the shared
 * instance is made once, on first use.
 */
#include "platform/identity/RedirectURLHandler.h"

namespace platform::identity {

RedirectURLHandler& RedirectURLHandler::shared() {
  static RedirectURLHandler handler;
  return handler;
}

bool RedirectURLHandler::handleRedirectURL(const std::string& url,
                                           const std::optional<std::string>& sourceApplication) {
  PendingSignIn pending;
  {
    std::lock_guard lock(mutex_);
    // Copied under the lock and called outside it, so the callback may call setPendingSignIn
    // without locking the mutex twice.
    pending = pending_;
  }
  return pending && pending(url, sourceApplication);
}

void RedirectURLHandler::setPendingSignIn(PendingSignIn pendingSignIn) {
  std::lock_guard lock(mutex_);
  pending_ = std::move(pendingSignIn);
}

}  // namespace platform::identity
