/*
 * Runs Azure AD sign-in for the sign-in screen through one process-wide handler. The identifiers
 * start from the app manager's values and may be replaced by a server configuration through
 * setAzureConfigDetails and applyAzureConfiguration; they must be in place before
 * createApplicationContext builds the public client application and its web-view parameters.
 * signIn then clears cached accounts, signs out first if the user left while offline, checks that
 * the current-account query works, and asks for an interactive token with a login prompt. The
 * token fetches the user's Graph profile, and the profile's user principal name goes to the
 * delegate with the token; each failure along the way goes to the delegate's failure method
 * instead. All shared state sits behind one mutex, and values are copied out before any outside
 * call, so no outside call is made while it is held.
 */
#include "app/signin/AzureLoginHandler.h"

#include <utility>

#include "app/core/AppManager.h"
#include "app/model/CoreDataManager.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/Presenters.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/json/Json.h"
#include "platform/net/DataTask.h"
#include "platform/net/RequestURL.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

namespace tallowmere {
namespace {

using platform::console::print;
using platform::identity::PublicClientApplication;

// A bad test hook configuration never reaches a provider: nothing answers on ".invalid".
constexpr const char* kTestAuthority = "https://login.invalid/test";

}  // namespace

AzureLoginHandler& AzureLoginHandler::shared() {
  // Never destroyed: sign-in answers may still arrive on other threads while the process exits.
  static auto* handler = new AzureLoginHandler;
  return *handler;
}

// The deployment's identifiers (empty unless its settings file gives them) until the server's
// configuration arrives.
AzureLoginHandler::AzureLoginHandler() {
  // Read once at construction; later changes to the app manager's values do not reach the handler.
  const auto& manager = AppManager::shared();
  kClientID = manager.kClientID;
  kRedirectUri = manager.kRedirectUri;
  kAuthority = manager.kAuthority;
  kGraphEndpoint = manager.kGraphEndpoint;
}

void AzureLoginHandler::setAzureConfigDetails(std::optional<AzureConfiguration> details) {
  std::lock_guard lock(mutex_);
  azureConfigDetails_ = std::move(details);
}

// Does nothing until setAzureConfigDetails has stored details, and leaves the graph endpoint
// alone; it must run before createApplicationContext for the new values to be used.
void AzureLoginHandler::applyAzureConfiguration() {
  std::lock_guard lock(mutex_);
  if (!azureConfigDetails_) return;
  const auto& details = *azureConfigDetails_;
  kClientID = details.clientId.value_or("");
  kRedirectUri = details.redirectURI.value_or("");
  // The instance URL carries its own trailing "/".
  kAuthority = details.instanceUrl.value_or("") + details.tenantId.value_or("");
}

void AzureLoginHandler::createApplicationContext(
    std::shared_ptr<platform::ui::UIViewController> presenting) {
  platform::identity::PublicClientConfiguration configuration;
  {
    std::lock_guard lock(mutex_);
    // Copied under the lock so create runs without holding it.
    configuration = {kClientID, kRedirectUri, kAuthority};
  }
  // An authority that is not a sendable URL leaves no application context, so a later sign-in
  // reports that Azure AD is not set up.
  if (!platform::net::isSendableURL(configuration.authority)) {
    print("Unable to create authority URL");
    return;
  }
  auto created = PublicClientApplication::create(std::move(configuration));
  if (const auto* error = std::get_if<platform::Error>(&created)) {
    print("Unable to create Application Context " + error->localizedDescription);
    return;
  }
  std::lock_guard lock(mutex_);
  // The context and the presenting controller are replaced together and only on success; a failure
  // keeps any earlier context.
  applicationContext_ = std::get<std::shared_ptr<PublicClientApplication>>(std::move(created));
  webViewParameters_ = WebViewParameters{presenting};
}

void AzureLoginHandler::setAzureLoginDelegate(std::shared_ptr<AzureLoginDelegate> delegate) {
  std::lock_guard lock(mutex_);
  azureLoginDelegate_ = std::move(delegate);
}

void AzureLoginHandler::signIn() {
  // The offline check comes before anything else, so the cached accounts stay untouched when
  // offline.
  if (!AppManager::shared().isConnected()) {
    showOfflinePopup();
    return;
  }
  removeAllCachedAccounts();
  const auto pending = platform::UserDefaults::standard().object("offlineLogout");
  // Only a stored boolean true triggers the sign-out, and a missing key or another type is
  // ignored; the sign-out's result is ignored and the query follows either way.
  if (pending && pending->is_boolean() && pending->get<bool>()) {
    // The user left offline, so the account was never signed out.
    signOut([this](bool) { queryCurrentAccount(); });
    return;
  }
  queryCurrentAccount();
}

void AzureLoginHandler::queryCurrentAccount() {
  std::shared_ptr<PublicClientApplication> application;
  {
    std::lock_guard lock(mutex_);
    application = applicationContext_;
  }
  // Both ends would otherwise leave the screen's loader up with nothing left to take it down.
  if (!application) {
    reportFailure(CoreDataManager::shared().localizedText(
        "AzureADNotConfigured", "Azure AD sign-in is not set up for this tenant."));
    return;
  }
  // The account it returns is not used; only an error stops the sign-in.
  application->getCurrentAccount([this](const auto&, const std::optional<platform::Error>& error) {
    if (error) {
      const auto message =
          "Couldn't query current account with error: " + error->localizedDescription;
      print(message);
      reportFailure(message);
      return;
    }
    // Whatever account is cached, every sign-in asks for credentials.
    {
      std::lock_guard lock(mutex_);
      accessToken_.clear();
      currentAccount_.reset();
    }
    requestToken();
  });
}

void AzureLoginHandler::requestToken() {
  std::shared_ptr<PublicClientApplication> application;
  platform::identity::InteractiveTokenParameters parameters;
  {
    std::lock_guard lock(mutex_);
    if (!applicationContext_ || !webViewParameters_) return;
    application = applicationContext_;
    // The login prompt asks for credentials even when an account is cached.
    parameters = {kScopes, *webViewParameters_, platform::identity::PromptType::login};
  }
  application->acquireToken(
      parameters, [this](const auto& result, const auto& error) { tokenCompleted(result, error); });
}

// An error or an empty result each end in a failure report; only a result stores its token and
// account and goes on to the profile request.
void AzureLoginHandler::tokenCompleted(const std::optional<platform::identity::TokenResult>& result,
                                       const std::optional<platform::Error>& error) {
  if (error) {
    print("Could not acquire token: " + error->localizedDescription);
    reportFailure(error->localizedDescription);
    return;
  }
  if (!result) {
    const std::string message = "Could not acquire token: No result returned";
    print(message);
    reportFailure(message);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    accessToken_ = result->accessToken;
    currentAccount_ = result->account;
  }
  requestProfile();
}

void AzureLoginHandler::requestProfile() {
  platform::net::HTTPRequest request;
  std::string token;
  {
    std::lock_guard lock(mutex_);
    // The endpoint must end in "/", because "v1.0/me/" is appended directly.
    request.url = kGraphEndpoint + "v1.0/me/";
    token = accessToken_;
  }
  // The bearer token goes with the request: never in the clear.
  if (!platform::net::isPrivateURL(request.url)) {
    return reportFailure("Couldn't get graph result: the Graph address is not an https URL");
  }
  request.headers = {{"Authorization", "Bearer " + token}};
  request.timeout = std::chrono::seconds(60);
  const bool started = platform::net::startDataTask(
      std::move(request), [this, token](const platform::net::TransferResult& transfer) {
        // A transport error and a missing HTTP status both fail; "no answer" covers the case with
        // no error to describe.
        if (transfer.transferError || !transfer.httpStatus) {
          const auto description =
              transfer.transferError ? transfer.transferError->localizedDescription : "no answer";
          print("Couldn't get graph result: " + description);
          return reportFailure("Couldn't get graph result: " + description);
        }
        // A missing body is treated as empty text.
        const auto parsed = platform::json::parse(transfer.body.value_or(""));
        if (!parsed) {
          print("Couldn't deserialize result JSON");
          return reportFailure("Couldn't deserialize result JSON");
        }
        const auto& body = *parsed;
        // Only a profile names the user: an error answer is a failed sign-in, never an empty
        // user name for the server to look up.
        const auto name = body.is_object() ? body.find("userPrincipalName") : body.end();
        // A 401 with an error object and a 200 whose name is empty both end here, as "status 401"
        // and "status 200".
        if (*transfer.httpStatus != 200 || name == body.end() || !name->is_string() ||
            name->get<std::string>().empty()) {
          const auto message =
              "Couldn't get graph result: status " + std::to_string(*transfer.httpStatus);
          print(message);
          return reportFailure(message);
        }
        std::shared_ptr<AzureLoginDelegate> delegate;
        {
          std::lock_guard lock(mutex_);
          delegate = azureLoginDelegate_;
        }
        // With no delegate set, the result goes nowhere.
        if (delegate) delegate->azureLoginSucceeded(name->get<std::string>(), token);
      });
  // A task that does not start is reported here.
  if (!started) reportFailure("Couldn't get graph result: the request could not start");
}

// The delegate is copied out under the lock, so its method runs unlocked and may call back into
// the handler.
void AzureLoginHandler::reportFailure(const std::string& message) {
  std::shared_ptr<AzureLoginDelegate> delegate;
  {
    std::lock_guard lock(mutex_);
    delegate = azureLoginDelegate_;
  }
  if (delegate) delegate->azureLoginFailed(message);
}

void AzureLoginHandler::removeAllCachedAccounts() {
  std::shared_ptr<PublicClientApplication> application;
  {
    std::lock_guard lock(mutex_);
    application = applicationContext_;
  }
  // No context yet means no cache to clear.
  if (!application) return;
  auto listed = application->allAccounts();
  if (const auto* error = std::get_if<platform::Error>(&listed)) {
    print("Error description : " + error->localizedDescription);
    return;
  }
  for (const auto& account : std::get<std::vector<Account>>(listed)) {
    // Stops at the first account that cannot be removed, leaving the rest cached.
    if (const auto error = application->removeAccount(account)) {
      print("Error description : " + error->localizedDescription);
      return;
    }
  }
}

void AzureLoginHandler::showOfflinePopup() {
  auto& texts = CoreDataManager::shared();
  const auto title = texts.localizedText("ATNoInternet", "No Internet");
  const auto message =
      texts.localizedText("AzureADNoInternet", "This feature is not allowed in offline.");
  // Runs on the main queue because the pop-up and loader are UI work; the texts are captured by
  // value.
  platform::dispatch::mainQueue().async([this, title, message] {
    const auto parameters = webViewParameters();
    // The parent is held weakly in the parameters, so it may already be gone.
    const auto parent = parameters ? parameters->parentViewController.lock() : nullptr;
    // Without a parent the pop-up has nowhere to go; the delegate still hears of the failure,
    // so its loader goes.
    if (!parent) return reportFailure(message);
    showLoader(*parent, false);
    // "No Internet" goes in the pop-up's message label, the explanation in its title label.
    showSubmitFailurePopup(parent, message, title, [](std::optional<bool>) {});
  });
}

void AzureLoginHandler::signOut(std::function<void(bool)> completion) {
  auto& defaults = platform::UserDefaults::standard();
  // These keys are removed first, even when there is no account to sign out.
  defaults.remove("UserId");
  defaults.remove("AzureUserName");
  std::shared_ptr<PublicClientApplication> application;
  std::optional<Account> account;
  std::optional<std::string> injected;
  {
    std::lock_guard lock(mutex_);
    application = applicationContext_;
    account = currentAccount_;
  }
  // With no context or no account there is nothing to end, and the completion reports success at
  // once.
  if (!application || !account) {
    completion(true);
    return;
  }
  // The sign-out web view is shown over whichever screen is on top now, not the one the context
  // was made with.
  updateWebViewParent();
  platform::identity::SignoutParameters parameters;
  {
    std::lock_guard lock(mutex_);
    parameters = {webViewParameters_.value_or(WebViewParameters{}), false};
    // An injected error is used up here, so only the next sign-out fails.
    injected = std::exchange(nextSignOutError_, std::nullopt);
  }
  const auto finish = [this, completion = std::move(completion)](
                          bool ok, const std::optional<std::string>& error) {
    // On failure the token and account are kept.
    if (!ok) {
      print("Couldn't sign out account with error: " + error.value_or(""));
      completion(false);
      return;
    }
    print("Sign out completed successfully");
    {
      std::lock_guard lock(mutex_);
      accessToken_.clear();
      currentAccount_.reset();
    }
    completion(true);
  };
  if (injected) {
    // The injected failure is queued, so the completion is never called from inside signOut
    // itself.
    platform::dispatch::mainQueue().async([finish, injected] { finish(false, injected); });
    return;
  }
  application->signOut(
      *account, parameters, [finish](bool ok, const std::optional<platform::Error>& error) {
        finish(ok, error ? std::optional(error->localizedDescription) : std::nullopt);
      });
}

void AzureLoginHandler::updateWebViewParent() {
  const auto window = platform::ui::UIApplication::shared().keyWindow();
  const auto root = window ? window->rootViewController() : nullptr;
  if (!root) return;
  auto top = root;
  while (auto presented = top->presentedViewController()) top = presented;
  std::lock_guard lock(mutex_);
  // Parameters are never created here, only repointed.
  if (webViewParameters_) webViewParameters_->parentViewController = top;
}

std::string AzureLoginHandler::clientId() const {
  std::lock_guard lock(mutex_);
  return kClientID;
}

std::string AzureLoginHandler::redirectUri() const {
  std::lock_guard lock(mutex_);
  return kRedirectUri;
}

std::string AzureLoginHandler::authority() const {
  std::lock_guard lock(mutex_);
  return kAuthority;
}

std::string AzureLoginHandler::graphEndpoint() const {
  std::lock_guard lock(mutex_);
  return kGraphEndpoint;
}

void AzureLoginHandler::setGraphEndpoint(std::string endpoint) {
  std::lock_guard lock(mutex_);
  kGraphEndpoint = std::move(endpoint);
}

bool AzureLoginHandler::hasApplication() const {
  std::lock_guard lock(mutex_);
  return applicationContext_ != nullptr;
}

std::optional<AzureLoginHandler::Account> AzureLoginHandler::currentAccount() const {
  std::lock_guard lock(mutex_);
  return currentAccount_;
}

std::optional<AzureLoginHandler::WebViewParameters> AzureLoginHandler::webViewParameters() const {
  std::lock_guard lock(mutex_);
  return webViewParameters_;
}

std::string AzureLoginHandler::accessToken() const {
  std::lock_guard lock(mutex_);
  return accessToken_;
}

void AzureLoginHandler::setSignedInForTesting(std::string userName, std::string accessToken) {
  // Sets context, parameters, account and token together, so tests start signed in without any
  // prompt.
  auto created = PublicClientApplication::create({"test-client", "test://auth", kTestAuthority});
  std::lock_guard lock(mutex_);
  applicationContext_ = std::get<std::shared_ptr<PublicClientApplication>>(std::move(created));
  webViewParameters_ = WebViewParameters{};
  currentAccount_ = Account{"test-account", std::move(userName)};
  accessToken_ = std::move(accessToken);
}

std::optional<AzureConfiguration> AzureLoginHandler::azureConfigDetails() const {
  std::lock_guard lock(mutex_);
  return azureConfigDetails_;
}

// Takes effect only when signOut finds a context and an account; until then the error stays
// stored.
void AzureLoginHandler::failNextSignOutForTesting(std::string error) {
  std::lock_guard lock(mutex_);
  nextSignOutError_ = std::move(error);
}

// The graph endpoint is left as it is, unlike the other identifiers.
void AzureLoginHandler::resetForTesting() {
  std::lock_guard lock(mutex_);
  kClientID.clear();
  kRedirectUri.clear();
  kAuthority.clear();
  accessToken_.clear();
  applicationContext_.reset();
  webViewParameters_.reset();
  currentAccount_.reset();
  azureLoginDelegate_.reset();
  azureConfigDetails_.reset();
  nextSignOutError_.reset();
}

}  // namespace tallowmere
