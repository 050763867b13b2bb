#include "app/shell/SplashScreenRouter.h"

#include "app/core/AppManager.h"
#include "app/core/BearerToken.h"
#include "app/core/DefaultsKeys.h"
#include "app/core/LogManager.h"
#include "app/model/AppConfigDetails.h"
#include "app/model/App_Configuration.h"
#include "app/model/CoreDataManager.h"
#include "app/model/LoginDetails.h"
#include "app/model/MenuItem.h"
#include "app/model/Menu_Item.h"
#include "app/model/RoleAuthorizationItem.h"
#include "app/model/Role_Authorization.h"
#include "app/model/SOAuthorizationDetails.h"
#include "app/model/SO_Authorization.h"
#include "app/procedures/AzureLoginAPIProcedure.h"
#include "app/procedures/LoginAPIProcedure.h"
#include "app/shell/ConfigurationSwitches.h"
#include "app/shell/LoginViewProcedure.h"
#include "app/shell/ServiceUnreachablePopup.h"
#include "app/signin/AzureLoginHandler.h"
#include "app/signin/SignInTexts.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/FoundationExtensions.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/json/Json.h"
#include "platform/operations/ProcedureQueue.h"
#include "platform/ui/UINavigationController.h"

namespace tallowmere {
namespace {

namespace keys = defaults_keys;
using platform::UserDefaults;
using platform::json::Value;

std::string invalidCredentialsText() {
  return CoreDataManager::shared().localizedText("InvalidUsrPwd", "Invalid Username or Password");
}

std::string inactiveUserText() {
  return CoreDataManager::shared().localizedText("UserIsInactiveMessage",
                                                 "User is inactive. Please contact administrator.");
}

// Clears the session, then pushes the sign-in screen.
void showSignInScreen(const NavigationControllerPtr& navigationController, std::string text) {
  AppManager::shared().clearUserSession();
  queueSignInScreen(navigationController, std::move(text));
}

std::string syncDate(const char* key) {
  return UserDefaults::standard().string(key).value_or(AppManager::shared().defaultSyncValues);
}

// Now in UTC as "yyyy-MM-dd'T'HH:mm:ss" under `key`.
void stampSyncDate(const char* key) {
  auto& defaults = UserDefaults::standard();
  defaults.setString(key, utcString(platform::Clock::now(), "yyyy-MM-dd'T'HH:mm:ss"));
  defaults.synchronize();
}

// The member when it is a list with at least one element.
const Value* nonEmptyList(const Value& answer, const char* key) {
  const auto found = answer.find(key);
  if (found == answer.end() || !found->is_array() || found->empty()) return nullptr;
  return &*found;
}

template <class Item>
std::vector<Item> itemsOf(const Value& list) {
  std::vector<Item> items;
  for (const auto& element : list) items.emplace_back(element);
  return items;
}

// Replaces the stored menus, configuration rows and authorisations with the answer's non-empty
// lists, in tasks on the main queue; the sync dates follow the lists that came.
void storeSignInLists(const Value& answer) {
  auto& main = platform::dispatch::mainQueue();
  if (const Value* menus = nonEmptyList(answer, "appMenus")) {
    main.async([items = itemsOf<MenuItem>(*menus)] {
      Menu_Item::replaceList(items, CoreDataManager::shared().mainContext());
    });
  }
  if (const Value* configurations = nonEmptyList(answer, "applicationConfigurations")) {
    auto rows = AppConfigDetails::parseConfigurations(*configurations);
    stampSyncDate(keys::LastConfigSyncDate);
    main.async([rows = std::move(rows)] {
      App_Configuration::replaceList(rows, CoreDataManager::shared().mainContext());
    });
  }
  if (const Value* authorizations = nonEmptyList(answer, "soAuthorization")) {
    main.async([rows = SOAuthorizationDetails::parseAuthorizations(*authorizations)] {
      SO_Authorization::replaceList(rows, CoreDataManager::shared().mainContext());
    });
  }
  if (const Value* roles = nonEmptyList(answer, "roleAuthorizations")) {
    stampSyncDate(keys::LastRoleSyncDate);
    main.async([items = itemsOf<RoleAuthorizationItem>(*roles)] {
      Role_Authorization::replaceList(items, CoreDataManager::shared().mainContext());
    });
  }
}

// What both silent sign-ins send: the tenant, the user name and the sync dates.
Value signInBody(const std::string& userName) {
  return {{"TenantCode", tenantCode()},
          {"UserName", userName},
          {"LastConfigSyncDate", syncDate(keys::LastConfigSyncDate)},
          {"LastRoleSyncDate", syncDate(keys::LastRoleSyncDate)}};
}

// Each sign-in on a queue of its own; the queue may go, the procedure runs to its end. The
// router tells an outage itself.
void runOnNewQueue(std::shared_ptr<ServerProcedure> procedure) {
  procedure->showsOutageAlert = false;
  platform::operations::ProcedureQueue queue;
  queue.add(std::move(procedure));
}

bool isAnswerStatus(int statusCode) {
  return statusCode == 200 || statusCode == 201 || statusCode == 204;
}

}  // namespace

void SplashScreenRouter::routeToFirstScreen(NavigationControllerPtr navigationController) {
  auto& manager = AppManager::shared();
  if (!manager.isUserSignedIn(true)) {
    showSignInScreen(navigationController, "");
    return;
  }
  applyConfigurationSwitches();
  const auto credentials = manager.readKeychainItem();
  if (const auto* stored = std::get_if<KeychainCredentials>(&credentials)) {
    silentLogin(stored->account, stored->password, std::move(navigationController));
    return;
  }
  showSignInScreen(navigationController, invalidCredentialsText());
}

void SplashScreenRouter::silentLogin(const std::string& userName, const std::string& password,
                                     NavigationControllerPtr navigationController) {
  signInAgain({false, userName, password, std::move(navigationController)});
}

void SplashScreenRouter::silentAzureLogin(const std::string& userName,
                                          NavigationControllerPtr navigationController) {
  signInAgain({true, userName, "", std::move(navigationController)});
}

void SplashScreenRouter::signInAgain(SignIn signIn) {
  if (signIn.azure) {
    AzureLogin::Request request{signInBody(signIn.userName)};
    request.requestParameters["EmployeeCode"] = "";
    request.requestParameters["IsAzureAD"] = true;
    runOnNewQueue(
        std::make_shared<AzureLoginAPIProcedure>(std::move(request), answerHandler(signIn)));
    return;
  }
  Login::Request request{signInBody(signIn.userName)};
  request.requestParameters["Email"] = "";
  request.requestParameters["Password"] = signIn.password;
  runOnNewQueue(std::make_shared<LoginAPIProcedure>(std::move(request), answerHandler(signIn)));
}

// The session and its settings stay as they were: the person may try again.
void SplashScreenRouter::serviceUnreachable(const SignIn& signIn) {
  LogManager::shared().logUserEvent("Silent sign-in got no answer; the session is kept");
  platform::dispatch::mainQueue().async([self = shared_from_this(), signIn] {
    const auto& navigation = signIn.navigationController;
    const auto top = navigation ? navigation->topViewController() : nullptr;
    if (!top) return;
    showServiceUnreachablePopup(top, [self, signIn] { self->signInAgain(signIn); });
  });
}

std::function<void(const Value&, int)> SplashScreenRouter::answerHandler(SignIn signIn) {
  // Keeps the router, the credentials and the navigation controller until the answer is in.
  return [self = shared_from_this(), signIn = std::move(signIn)](
             const Value& json, int statusCode) { self->handleAnswer(signIn, json, statusCode); };
}

void SplashScreenRouter::handleAnswer(const SignIn& signIn, const Value& json, int statusCode) {
  const auto& log = LogManager::shared();
  if (!isAnswerStatus(statusCode)) {
    log.logUserEvent("User validate API failed with status code: " + std::to_string(statusCode));
    if (serviceGaveNoAnswer(statusCode)) {
      serviceUnreachable(signIn);
    } else {
      failLogin(signIn, statusCode, false);
    }
    return;
  }
  log.logUserEvent("User validate API success with : " + std::to_string(statusCode));
  // A success whose body is no object (a cut-off or foreign page), or whose token no header can
  // carry, is no answer; it signs nobody in and out.
  if (!json.is_object()) {
    serviceUnreachable(signIn);
    return;
  }
  const LoginDetails user(json);
  if (!BearerToken::isWellFormed(user.jwtToken.value_or(""))) {
    log.logUserEvent("JWT Token is unusable");
    serviceUnreachable(signIn);
    return;
  }
  if (!user.isActive.value_or(false)) {
    if (signIn.azure || statusCode != 204) log.logUserEvent("User is Inactive");
    failLogin(signIn, statusCode, true);
    return;
  }
  log.logUserEvent("User is active");
  storeSignInLists(json);
  completeLogin(signIn, user);
}

void SplashScreenRouter::completeLogin(const SignIn& signIn, const LoginDetails& user) {
  auto& manager = AppManager::shared();
  if (user.jwtToken.value_or("").empty()) {
    LogManager::shared().logUserEvent("JWT Token nil or empty");
    showSignInScreen(signIn.navigationController, invalidCredentialsText());
    return;
  }
  if (signIn.azure) {
    manager.saveUser(user, std::nullopt, "");
  } else {
    manager.saveUser(user, signIn.userName, signIn.password);
  }
  // Without its token no call of the session would be accepted.
  if (!BearerToken::isKept()) {
    showSignInScreen(signIn.navigationController, localized(texts::keystoreUnwritable));
    return;
  }
  manager.configureTraceLog(user.userId.value_or(0), user.defaultCompany.value_or(""),
                            user.defaultServCenter, trimmedServiceUrl());
  if (signIn.azure) manager.storeAzureUserName(signIn.userName);
  manager.sendDeviceTokenToServer();
  // Set before home is queued, so the home screen never reads the old value.
  manager.isSyncRequired = true;
  manager.showMainScreen();
}

std::string SplashScreenRouter::failureText(int statusCode, bool inactiveUser) {
  return statusCode == 200 && inactiveUser ? inactiveUserText() : invalidCredentialsText();
}

void SplashScreenRouter::failLogin(const SignIn& signIn, int statusCode, bool inactiveUser) {
  std::string text = failureText(statusCode, inactiveUser);
  auto& defaults = UserDefaults::standard();
  if (signIn.azure || !defaults.boolean(keys::IsAzureLogin)) {
    showSignInScreen(signIn.navigationController, std::move(text));
    return;
  }
  // A password session opened through Azure AD signs out of Azure AD first.
  AppManager::shared().clearUserSession();
  defaults.setBool(keys::IsForceOfflineModeActive, false);
  defaults.remove(keys::UserId);
  defaults.remove(keys::AzureUserName);
  auto& handler = AzureLoginHandler::shared();
  if (!handler.hasApplication() || !handler.currentAccount()) {
    showSignInScreen(signIn.navigationController, std::move(text));
    return;
  }
  // The handler finds the web view's parent among the screens: on the main queue.
  platform::dispatch::mainQueue().async(
      [navigationController = signIn.navigationController, text = std::move(text)] {
        AzureLoginHandler::shared().signOut(
            [navigationController, text](bool) { showSignInScreen(navigationController, text); });
      });
}

}  // namespace tallowmere
