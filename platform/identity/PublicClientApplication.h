#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/identity/AccountCache.h"

namespace platform::ui {
class UIViewController;
}

namespace platform::identity {

// The screen the interactive sign-in is shown over.
struct WebViewParameters {
  std::weak_ptr<ui::UIViewController> parentViewController;
};

enum class PromptType { selectAccount, login };

struct InteractiveTokenParameters {
  std::vector<std::string> scopes;
  WebViewParameters webViewParameters;
  PromptType promptType = PromptType::selectAccount;
};

struct SignoutParameters {
  WebViewParameters webViewParameters;
  // Off: the account only leaves this app's cache; the browser session stays.
  bool signoutFromBrowser = true;
};

struct TokenResult {
  std::string accessToken;
  Account account;
};

struct PublicClientConfiguration {
  std::string clientId;
  std::string redirectUri;
  // The provider's root for this tenant; "/oauth2/v2.0/authorize" and "/oauth2/v2.0/token" lie
  // below it.
  std::string authority;
};

// An OAuth 2.0 public client: authorization code with PKCE (S256) and a state check. The
// interactive step hands the authorize URL to the presenter (a person opens it in a browser) and
// waits for the redirect URL to come back through handle(); the code is then exchanged for a token
// on a thread of its own, where the completion is called.
class PublicClientApplication : public std::enable_shared_from_this<PublicClientApplication> {
 public:
  using TokenCompletion =
      std::function<void(const std::optional<TokenResult>&, const std::optional<Error>&)>;
  using AccountCompletion =
      std::function<void(const std::optional<Account>&, const std::optional<Error>&)>;
  using SignoutCompletion = std::function<void(bool, const std::optional<Error>&)>;
  using Presenter = std::function<void(const std::string& authorizeURL)>;

  // Fails when the authority is not an absolute http(s) URL or client id or redirect URI is empty.
  static std::variant<std::shared_ptr<PublicClientApplication>, Error> create(
      PublicClientConfiguration configuration);

  const PublicClientConfiguration& configuration() const { return configuration_; }

  std::variant<std::vector<Account>, Error> allAccounts() const;
  std::optional<Error> removeAccount(const Account& account);
  // The first cached account, if any; the completion runs on the main queue.
  void getCurrentAccount(AccountCompletion completion) const;
  // How long an interactive sign-in waits for its redirect before it fails with `timedOut`.
  static constexpr std::chrono::minutes redirectWaitLimit{10};
  // Starts an interactive sign-in; one at a time: a newer one fails the older with `superseded`.
  void acquireToken(const InteractiveTokenParameters& parameters, TokenCompletion completion);
  // Takes the account out of the cache; the completion runs on the main queue.
  void signOut(const Account& account, const SignoutParameters& parameters,
               SignoutCompletion completion);

  // The redirect URL that the app's URL handler received. True when it answered the pending
  // sign-in; false when it isn't ours or its state doesn't match (that sign-in then fails).
  static bool handle(std::string_view url);
  // Who shows the authorize URL; by default it is printed for a person to open.
  static void setPresenter(Presenter presenter);

 private:
  explicit PublicClientApplication(PublicClientConfiguration configuration);

  PublicClientConfiguration configuration_;
  AccountCache cache_;
};

}  // namespace platform::identity
