/*
 * Starts the session once the interactor hands over a signed-in user. Both sign-in kinds meet in
 * startSession, differing only in keychain credentials versus an Azure AD user name. It refuses an
 * empty token, saves the user and checks the bearer token was kept. It then sets up logging, the
 * device token, sync and the stored sign-in flags before showing the main screen.
 */
#include "app/signin/LoginViewPresenter.h"

#include "app/core/AppManager.h"
#include "app/core/BearerToken.h"
#include "app/core/DefaultsKeys.h"
#include "app/core/LogManager.h"
#include "app/model/LoginDetails.h"
#include "app/procedures/ServerProcedure.h"
#include "app/signin/SignInTexts.h"
#include "platform/foundation/UserDefaults.h"

namespace tallowmere {

void LoginViewPresenter::presentLoginSuccess(const LoginDetails& user, const std::string& userName,
                                             const std::string& password) {
  startSession(user, KeychainCredentials{userName, password}, std::nullopt);
}

void LoginViewPresenter::presentAzureLoginSuccess(const LoginDetails& user,
                                                  const std::string& userName) {
  startSession(user, std::nullopt, userName);
}

void LoginViewPresenter::startSession(const LoginDetails& user,
                                      const std::optional<KeychainCredentials>& credentials,
                                      const std::optional<std::string>& azureUserName) {
  // An absent or empty token stops everything before anything is stored.
  if (!user.jwtToken || user.jwtToken->empty()) {
    LogManager::shared().logUserEvent("JWT Token nil or empty");
    if (const auto screen = view()) {
      screen->showFailurePopup("Error", localized(texts::invalidCredentials), false);
    }
    return;
  }
  auto& manager = AppManager::shared();
  if (azureUserName) manager.storeAzureUserName(*azureUserName);
  if (credentials) {
    manager.saveUser(user, credentials->account, credentials->password);
  } else {
    // Azure AD sign-ins save no account and an empty password.
    manager.saveUser(user, std::nullopt, "");
  }
  // Without its token no call of the session would be accepted.
  if (!BearerToken::isKept()) {
    // The saved user is cleared again so no half-started session remains.
    manager.clearUserSession();
    if (const auto screen = view()) {
      screen->showFailurePopup("Error", localized(texts::keystoreUnwritable), false);
    }
    return;
  }
  // A missing user id goes as 0 and a missing default company as an empty string.
  manager.configureTraceLog(user.userId.value_or(0), user.defaultCompany.value_or(""),
                            user.defaultServCenter, trimmedServiceUrl());
  manager.sendDeviceTokenToServer();
  manager.isSyncRequired = true;
  auto& defaults = platform::UserDefaults::standard();
  defaults.setBool(defaults_keys::IsAzureLogin, azureUserName.has_value());
  // Only a sign-in that succeeded ends an offline sign-out (an Azure AD one already has).
  if (credentials) defaults.setBool(defaults_keys::OfflineLogout, false);
  // The flags are written out before the main screen shows.
  defaults.synchronize();
  if (const auto screen = view()) screen->hideLoader();
  // Shown last, after the loader hides.
  manager.showMainScreen();
}

}  // namespace tallowmere
