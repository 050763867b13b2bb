#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace platform::identity {

// The identity library's entry for sign-in redirect URLs that the system opens in the app. Only
// an interactive sign-in waiting for its redirect takes one; with none waiting, a URL is not the
// library's. The identity client installs its waiting sign-in here.
class RedirectURLHandler {
 public:
  using PendingSignIn =
      std::function<bool(const std::string& url, const std::optional<std::string>& source)>;

  static RedirectURLHandler& shared();

  // Whether the library recognised the URL.
  bool handleRedirectURL(const std::string& url,
                         const std::optional<std::string>& sourceApplication);
  // An empty function means no sign-in waits.
  void setPendingSignIn(PendingSignIn pendingSignIn);

 private:
  RedirectURLHandler() = default;

  std::mutex mutex_;
  PendingSignIn pending_;
};

}  // namespace platform::identity
