#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/model/AzureConfiguration.h"
#include "app/signin/AzureLoginDelegate.h"
#include "platform/identity/PublicClientApplication.h"

namespace platform::ui {
class UIViewController;
}

namespace tallowmere {

// Signs a technician in through Azure AD: an interactive token for "user.read" (always with the
// login prompt), the user's principal name from Graph, both handed to the delegate. Also signs
// the account out of the app (not of the browser) for logout. The token lives in memory only.
class AzureLoginHandler {
 public:
  using WebViewParameters = platform::identity::WebViewParameters;
  using Account = platform::identity::Account;

  static AzureLoginHandler& shared();

  // The server's settings for this tenant; nothing changes while they are absent.
  void setAzureConfigDetails(std::optional<AzureConfiguration> details);
  std::optional<AzureConfiguration> azureConfigDetails() const;
  void applyAzureConfiguration();
  void createApplicationContext(std::shared_ptr<platform::ui::UIViewController> presenting);
  void setAzureLoginDelegate(std::shared_ptr<AzureLoginDelegate> delegate);
  void signIn();
  // true: signed out, or nothing to sign out.
  void signOut(std::function<void(bool)> completion);
  void updateWebViewParent();

  std::string clientId() const;
  std::string redirectUri() const;
  std::string authority() const;
  std::string graphEndpoint() const;
  // Where Graph lives ("https://graph.example/"); the deployment setting unless set here.
  void setGraphEndpoint(std::string endpoint);

  bool hasApplication() const;
  std::optional<Account> currentAccount() const;
  std::optional<WebViewParameters> webViewParameters() const;
  std::string accessToken() const;

  // Tests: a signed-in account without a provider; the next sign-out fails with `error`.
  void setSignedInForTesting(std::string userName, std::string accessToken);
  void failNextSignOutForTesting(std::string error);
  void resetForTesting();

 private:
  AzureLoginHandler();

  void queryCurrentAccount();
  void requestToken();
  void tokenCompleted(const std::optional<platform::identity::TokenResult>& result,
                      const std::optional<platform::Error>& error);
  void requestProfile();
  void reportFailure(const std::string& message);
  void showOfflinePopup();
  void removeAllCachedAccounts();

  mutable std::mutex mutex_;
  std::string kClientID;
  std::string kRedirectUri;
  std::string kAuthority;
  std::string kGraphEndpoint;
  const std::vector<std::string> kScopes{"user.read"};
  std::string accessToken_;
  std::shared_ptr<platform::identity::PublicClientApplication> applicationContext_;
  std::optional<WebViewParameters> webViewParameters_;
  std::optional<Account> currentAccount_;
  std::shared_ptr<AzureLoginDelegate> azureLoginDelegate_;
  std::optional<AzureConfiguration> azureConfigDetails_;
  std::optional<std::string> nextSignOutError_;
};

}  // namespace tallowmere
