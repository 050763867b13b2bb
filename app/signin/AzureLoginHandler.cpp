#include "app/signin/AzureLoginHandler.h"

#include <utility>

#include "app/ui/Presenters.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Console.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"

namespace tallowmere {

AzureLoginHandler& AzureLoginHandler::shared() {
  static AzureLoginHandler handler;
  return handler;
}

bool AzureLoginHandler::hasApplication() const {
  std::lock_guard lock(mutex_);
  return hasApplication_;
}

std::optional<std::string> AzureLoginHandler::currentAccount() const {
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

void AzureLoginHandler::setSignedIn(std::string account, std::string accessToken) {
  std::lock_guard lock(mutex_);
  hasApplication_ = true;
  currentAccount_ = std::move(account);
  accessToken_ = std::move(accessToken);
  if (!webViewParameters_) webViewParameters_ = WebViewParameters{};
}

void AzureLoginHandler::updateWebViewParent() {
  const auto window = platform::ui::UIApplication::shared().keyWindow();
  const auto top = topViewController(window ? window->rootViewController() : nullptr);
  std::lock_guard lock(mutex_);
  if (webViewParameters_) webViewParameters_->parentViewController = top;
}

void AzureLoginHandler::signOut(std::function<void(SignOutResult)> completion) {
  SignOutResult error;
  {
    std::lock_guard lock(mutex_);
    error = std::exchange(nextSignOutError_, std::nullopt);
  }
  platform::dispatch::mainQueue().async(
      [completion = std::move(completion), error] { completion(error); });
}

void AzureLoginHandler::signOutCompletion(const SignOutResult& error,
                                          const std::function<void(bool)>& continuation) {
  if (error) {
    platform::console::print("Couldn't sign out account with error: " + *error);
    continuation(false);
    return;
  }
  platform::console::print("Sign out completed successfully");
  {
    std::lock_guard lock(mutex_);
    accessToken_.clear();
    currentAccount_.reset();
  }
  continuation(true);
}

std::optional<AzureConfiguration> AzureLoginHandler::azureConfigDetails() const {
  std::lock_guard lock(mutex_);
  return azureConfigDetails_;
}

void AzureLoginHandler::setAzureConfigDetails(std::optional<AzureConfiguration> details) {
  std::lock_guard lock(mutex_);
  azureConfigDetails_ = std::move(details);
}

void AzureLoginHandler::failNextSignOutForTesting(std::string error) {
  std::lock_guard lock(mutex_);
  nextSignOutError_ = std::move(error);
}

void AzureLoginHandler::resetForTesting() {
  std::lock_guard lock(mutex_);
  hasApplication_ = false;
  currentAccount_.reset();
  webViewParameters_.reset();
  accessToken_.clear();
  nextSignOutError_.reset();
  azureConfigDetails_.reset();
}

}  // namespace tallowmere
