#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "app/model/AzureConfiguration.h"

namespace platform::ui {
class UIViewController;
}

namespace tallowmere {

// The Azure AD sign-in handler, as far as sign-out needs it: whether the identity library's
// application object exists, the signed-in account, the web-view parameters and the access
// token, and the account's sign-out without the browser. Sign-in itself comes with the Azure AD
// sign-in screens, which replace the local sign-out below with the identity library's.
class AzureLoginHandler {
 public:
  struct WebViewParameters {
    std::weak_ptr<platform::ui::UIViewController> parentViewController;
  };
  // The identity library's answer to a sign-out: nothing on success, else its error text.
  using SignOutResult = std::optional<std::string>;

  static AzureLoginHandler& shared();

  bool hasApplication() const;
  std::optional<std::string> currentAccount() const;
  std::optional<WebViewParameters> webViewParameters() const;
  std::string accessToken() const;
  // A signed-in account: the application object, the account, its token and web-view parameters.
  void setSignedIn(std::string account, std::string accessToken);

  // Points the web-view parameters at the top-most presented screen of the key window.
  void updateWebViewParent();
  // Signs the current account out without the browser; the answer arrives on the main queue.
  void signOut(std::function<void(SignOutResult)> completion);
  // On an error reports false; on success forgets the token and the account and reports true.
  void signOutCompletion(const SignOutResult& error, const std::function<void(bool)>& continuation);

  // The tenant's Azure AD settings from the sign-in environment; nothing until an answer
  // brought them.
  std::optional<AzureConfiguration> azureConfigDetails() const;
  void setAzureConfigDetails(std::optional<AzureConfiguration> details);

  // The next sign-out fails with this error (tests).
  void failNextSignOutForTesting(std::string error);
  void resetForTesting();

 private:
  AzureLoginHandler() = default;

  mutable std::mutex mutex_;
  bool hasApplication_ = false;
  std::optional<std::string> currentAccount_;
  std::optional<WebViewParameters> webViewParameters_;
  std::string accessToken_;
  std::optional<std::string> nextSignOutError_;
  std::optional<AzureConfiguration> azureConfigDetails_;
};

}  // namespace tallowmere
