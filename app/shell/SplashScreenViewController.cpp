/*
 * The start-up screen. On load it reconciles the stored service URL and tenant code with the
 * app-wide values and records the installed version and build; then, on each appearance, it asks
 * the service which app version it supports. The answer is handled on the main queue, and only
 * while the screen still exists, through weak references. A matching active version, offline use
 * by a signed-in user, or a device never set up leads to decideFirstScreen, which either shows
 * sign-in or hands a stored user to the router. Rejections send the person to settings to reset
 * the setup, and a failure with no answer offers to try again. The configurator sets the router in
 * awakeFromNib, before any of this runs.
 */
#include "app/shell/SplashScreenViewController.h"

#include <any>
#include <mutex>

#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/DefaultsKeys.h"
#include "app/core/LogManager.h"
#include "app/model/AppVersionsDetails.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Localization_Data.h"
#include "app/model/Migration_Utility.h"
#include "app/procedures/GetAppVersionsAPIProcedure.h"
#include "app/settings/SettingsViewController.h"
#include "app/shell/ConfigurationSwitches.h"
#include "app/shell/LoginViewProcedure.h"
#include "app/shell/ScreenLogging.h"
#include "app/shell/ServiceUnreachablePopup.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/Presenters.h"
#include "corvina/LogUtility/LogManager.h"
#include "corvina/LogUtility/LogTracerManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/json/Json.h"
#include "platform/operations/ProcedureQueue.h"
#include "platform/text/Capitalized.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIStoryboard.h"

namespace tallowmere {
namespace {

namespace keys = defaults_keys;
using platform::UserDefaults;
using platform::json::Value;

// A defaults flag that, once the version check succeeds, is cleared and answered with a single
// trace of the running build.
constexpr const char* kAppUpdateRequestStarted = "APP_UPDATE_REQUEST_STARTED";
constexpr const char* kIncorrectSetupTitle = "Incorrect Setup";
constexpr const char* kIncorrectSetupMessage =
    "The Service URL and/OR Tenant Code entered is incorrect. Please contact your administrator "
    "for the correct data and reset the setup to proceed.";

std::string localized(const char* key, const char* defaultText) {
  return CoreDataManager::shared().localizedText(key, defaultText);
}

std::string storedText(const char* key) {
  return UserDefaults::standard().string(key).value_or("");
}

// A stored value fills an empty app-wide one; with nothing stored, the app-wide value (possibly
// empty) is stored.
void reconcile(const char* key, std::string (*current)(), void (*setCurrent)(std::string)) {
  auto& defaults = UserDefaults::standard();
  const std::string stored = storedText(key);
  // With stored "a" and app-wide "", the app-wide value becomes "a". With stored "a" and app-wide
  // "b", "b" stays and nothing is written. With stored "" and app-wide "b", "b" is stored.
  if (!stored.empty()) {
    if (current().empty()) setCurrent(stored);
    return;
  }
  defaults.setString(key, current());
  defaults.synchronize();
}

void replaceAll(std::string& text, std::string_view placeholder, const std::string& value) {
  // The next search starts after the inserted value, so a value that holds the placeholder is not
  // replaced again: replacing "<X>" with "<X>1" in "<X>" gives "<X>1" and stops.
  for (auto at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
}

std::string infoText(const char* key) {
  return platform::Bundle::main().infoValue(key).value_or("");
}

}  // namespace

// Registering first lets the storyboard build this class for the scene. If what it builds is not a
// SplashScreenViewController, a plain empty screen is returned, so callers always get some screen.
std::shared_ptr<platform::ui::UIViewController> SplashScreenViewController::instantiate() {
  registerScenes();
  auto screen = platform::ui::UIStoryboard::named("Onboarding")
                    ->instantiateViewController("SplashScreenViewController");
  if (std::dynamic_pointer_cast<SplashScreenViewController>(screen)) return screen;
  return std::make_shared<platform::ui::UIViewController>();
}

void SplashScreenViewController::registerScenes() {
  // call_once registers the scene a single time, however many screens are created.
  static std::once_flag registered;
  std::call_once(registered, [] {
    platform::ui::UIStoryboard::registerScene<SplashScreenViewController>(
        "Onboarding", "SplashScreenViewController");
  });
}

std::string SplashScreenViewController::appVersion() {
  return infoText("CFBundleShortVersionString");
}

std::string SplashScreenViewController::appBuild() { return infoText("CFBundleVersion"); }

std::weak_ptr<SplashScreenViewController> SplashScreenViewController::weakSelf() {
  // shared_from_this needs the screen to be owned by a shared_ptr already. The cast is unchecked
  // and relies on this object being a SplashScreenViewController.
  return std::static_pointer_cast<SplashScreenViewController>(shared_from_this());
}

void SplashScreenViewController::awakeFromNib() {
  UIViewController::awakeFromNib();
  // Gives the screen its router before viewDidLoad runs, so decideFirstScreen can find one.
  SplashScreenConfigurator::shared().configure(*this);
}

void SplashScreenViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  setTitle("Tallowmere");
  const auto bounds = view()->bounds();
  // A full-width label 44 high, centred vertically: in a view 800 high its top sits at 400 - 22 =
  // 378.
  auto name = std::make_shared<platform::ui::UILabel>(
      platform::ui::CGRect{{0, bounds.size.height / 2 - 22}, {bounds.size.width, 44}});
  name->setText("Tallowmere");
  name->setTextAlignment(platform::ui::NSTextAlignment::center);
  view()->addSubview(name);
  // The bar stays hidden on the splash; openSettingsForReset shows it again before pushing
  // settings.
  if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true);
  // Reconciling first means a new install records the reconciled URL and tenant.
  reconcileSettings();
  checkForAppUpdate();
}

void SplashScreenViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  // Runs on every appearance, so coming back from settings checks the version again with the new
  // setup.
  getAppVersions(false);
}

void SplashScreenViewController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  analyticsService().logScreenView("Splash");
  LogManager::shared().logUserEvent("Splash");
}

void SplashScreenViewController::didReceiveMemoryWarning() {
  UIViewController::didReceiveMemoryWarning();
  // Passes the source line of this call as the system line.
  logMemoryWarning(className(), std::to_string(__LINE__));
}

void SplashScreenViewController::reconcileSettings() {
  reconcile(keys::ServiceUrl, serviceUrl, setServiceUrl);
  reconcile(keys::TenantCode, tenantCode, setTenantCode);
}

void SplashScreenViewController::checkForAppUpdate() {
  const std::string version = appVersion();
  const std::string build = appBuild();
  auto& manager = AppManager::shared();
  // Cleared on every launch; decideFirstScreen clears it again before a silent password sign-in.
  manager.isAppAutoUpdated = false;
  auto& defaults = UserDefaults::standard();
  auto& context = CoreDataManager::shared().mainContext();
  const auto rows = Migration_Utility::fetchList(context);
  // A row means an earlier launch was recorded. Its version and build decide whether this launch
  // follows an update.
  if (!rows.empty()) {
    const auto& previous = rows.front();
    // Same version and same build: nothing has changed and nothing is written.
    if (previous.appVersion() == version && previous.buildVersion() == build) return;
    // Updated (or downgraded): the credentials were kept under the old URL, and the next
    // sign-in fetches configuration, roles and texts again.
    defaults.setString(keys::OldServiceUrl, storedText(keys::ServiceUrl));
    defaults.synchronize();
    Migration_Utility::updateAppVersion(false, version, build, context);
    manager.updateSyncDates();
    return;
  }
  // With no row, this launch is recorded as a new install. isAppUpdated is "true" only when
  // localisation texts are already stored.
  const bool hasTexts = !Localization_Data::fetchList(context).empty();
  // Set before the row is added, so the new row's properties win over a conflicting stored object.
  context.setMergePolicy(platform::store::MergePolicy::MergeByPropertyObjectTrump);
  // The URL and tenant come from the defaults and fall back to the app-wide values only when the
  // key is absent.
  Migration_Utility::add({.appVersion = version,
                          .buildVersion = build,
                          .isNewInstall = "true",
                          .isAppUpdated = hasTexts ? "true" : "false",
                          .isBaseUrlUpdated = "false",
                          .baseUrl = defaults.string(keys::ServiceUrl).value_or(serviceUrl()),
                          .tenantCode = defaults.string(keys::TenantCode).value_or(tenantCode()),
                          .isTenantCodeUpdated = "false"},
                         context);
}

void SplashScreenViewController::getAppVersions(bool forceUpdate) {
  (void)forceUpdate;
  GetAppVersions::Request request;
  // The tenant is read at call time, so a retry after a reset asks about the new tenant.
  request.requestParameters = {
      {"IsActive", "true"}, {"AppPlatform", "TallowmereiOS"}, {"TenantCode", tenantCode()}};
  auto procedure = std::make_shared<GetAppVersionsAPIProcedure>(
      std::move(request), [screen = weakSelf()](const Value& json, int statusCode) {
        platform::dispatch::mainQueue().async([screen, json, statusCode] {
          if (const auto shown = screen.lock()) shown->handleAppVersions(json, statusCode);
        });
      });
  // The splash says an outage in its own words, with a way to try again.
  procedure->showsOutageAlert = false;
  platform::operations::ProcedureQueue queue;
  queue.add(procedure);
}

void SplashScreenViewController::handleAppVersions(const Value& json, int statusCode) {
  const auto& log = LogManager::shared();
  // Only 200 and 201 count as answers here; a 204 falls through to the failure branches below.
  if (statusCode == 200 || statusCode == 201) {
    // A body with no object, an empty version list, or an inactive first version all count as a
    // wrong setup.
    if (!json.is_object()) {
      log.logUserEvent("App version check: Dictionary object not created.");
      showIncorrectSetupPopup();
      return;
    }
    const AppVersionsDetails details(json);
    if (details.appVersions.empty()) {
      showIncorrectSetupPopup();
      return;
    }
    const auto& supported = details.appVersions.front();
    if (!supported.isActive) {
      log.logUserEvent("App version check: Version is not active.");
      showIncorrectSetupPopup();
      return;
    }
    // Only the first listed version is compared, as text, with the bundle's short version, so
    // "2.1" against "2.1.0" is a mismatch.
    if (supported.versionId != appVersion()) {
      showVersionMismatch(supported.versionId);
      return;
    }
    auto& defaults = UserDefaults::standard();
    if (defaults.boolean(kAppUpdateRequestStarted)) {
      defaults.setBool(kAppUpdateRequestStarted, false);
      defaults.synchronize();
      corvina::LogTracerManager::traceInfo(
          corvina::LOG_TRACE_TYPE::UI, "SplashScreenViewController", "getAppVersions(forceUpdate:)",
          corvina::SEVERITY_TYPE::LOW, __LINE__, std::string(),
          "App updated successfully to build number: " + supported.buildNo,
          AppManager::shared().TallowmereModuleCode, corvina::ERROR_MESSAGE::INFO, "",
          std::any(std::string()), [](bool) {});
    }
    decideFirstScreen();
    return;
  }
  // Offline mode is for when the service can't be reached: a signed-in user goes on whatever
  // the check answered.
  auto& manager = AppManager::shared();
  if (manager.isOfflineMode() && manager.isUserSignedIn(false)) {
    decideFirstScreen();
    return;
  }
  // A 404 is taken as a wrong URL or tenant, even on a device that was never set up.
  if (statusCode == 404) {
    showIncorrectSetupPopup();
    return;
  }
  // Offline and server failures: a device that was never set up goes on to sign in.
  if (!storedText(keys::ServiceUrl).empty() || !storedText(keys::TenantCode).empty()) {
    // Reached only when a URL or tenant is stored. For example, a 503 offers to try again and a
    // 401 asks for a reset.
    log.logUserEvent("App version check: Invalid status: " + std::to_string(statusCode));
    // Only what the service rejects speaks of the setup; no answer says nothing of it.
    if (serviceGaveNoAnswer(statusCode)) {
      showServiceUnreachable();
    } else {
      showIncorrectSetupPopup();
    }
    return;
  }
  // Nothing stored: any failure, such as a 503 on first launch, still goes on to
  // decideFirstScreen, where a signed-out user reaches sign-in.
  decideFirstScreen();
}

void SplashScreenViewController::showServiceUnreachable() {
  // "Try Again" and closing both rerun the version check, but only while the screen still exists.
  showServiceUnreachablePopup(weakSelf().lock(), [screen = weakSelf()] {
    if (const auto shown = screen.lock()) shown->getAppVersions(false);
  });
}

void SplashScreenViewController::showVersionMismatch(const std::string& serverVersion) {
  std::string message = localized(
      "VersionMismatchMessage",
      "The mobile application version <APP_VERSION> does not appear to be compatible with the "
      "backend services <API_VERSION>. Please contact your administrator for further "
      "assistance.");
  // Both placeholders are filled after localisation, so a translated text must keep them. With app
  // 2.1 and service 2.3, the text names 2.1 and then 2.3.
  replaceAll(message, "<APP_VERSION>", appVersion());
  replaceAll(message, "<API_VERSION>", serverVersion);
  showVersionMismatchPopup(std::static_pointer_cast<SplashScreenViewController>(shared_from_this()),
                           localized("VersionMismatchTitle", "Version Mismatch"),
                           std::move(message), "", "Reset Service URL", true, false,
                           [screen = weakSelf()](std::optional<bool> answer) {
                             // Only a true answer opens settings; false or no answer leaves the
                             // person on the splash.
                             if (answer != true) return;
                             if (const auto shown = screen.lock()) shown->openSettingsForReset();
                           });
}

void SplashScreenViewController::decideFirstScreen() {
  auto& manager = AppManager::shared();
  // A signed-out user goes to sign-in before any switch is applied. Offline mode is decided before
  // the router, so an offline user makes no sign-in call.
  if (!manager.isUserSignedIn(false)) {
    showSignIn();
    return;
  }
  applyConfigurationSwitches();
  auto& defaults = UserDefaults::standard();
  if (manager.isOfflineMode()) {
    // A stored offline sign-out sends the user to sign in even though a session exists.
    if (defaults.boolean(keys::OfflineLogout)) {
      showSignIn();
      return;
    }
    // Set before the main screen is shown, so that screen reads the new value.
    manager.isSyncRequired = true;
    manager.showMainScreen();
    return;
  }
  // Every creator gives the screen a router; without one the user signs in by hand.
  if (!router) {
    showSignIn();
    return;
  }
  const auto navigation = navigationController();
  const auto credentials = manager.readKeychainItem();
  // Keychain credentials win over a stored Azure AD user name. With neither, the router tries the
  // keychain once more before showing sign-in.
  if (const auto* stored = std::get_if<KeychainCredentials>(&credentials)) {
    manager.isAppAutoUpdated = false;
    router->silentLogin(stored->account, stored->password, navigation);
  } else if (const auto azureUser = defaults.string(keys::AzureUserName)) {
    router->silentAzureLogin(*azureUser, navigation);
  } else {
    router->routeToFirstScreen(navigation);
  }
}

void SplashScreenViewController::showSignIn() {
  // The session is cleared only when no offline user id is stored as an integer.
  if (!UserDefaults::standard().holdsInteger(keys::OfflineUserId)) {
    AppManager::shared().clearUserSession();
  }
  queueSignInScreen(navigationController(), "");
}

void SplashScreenViewController::showIncorrectSetupPopup() {
  analyticsService().logScreenView("ServiceUrlPopup");
  LogManager::shared().logUserEvent("ServiceUrlPopup");
  presentSetupFailurePopup(kIncorrectSetupTitle, kIncorrectSetupMessage,
                           [screen = weakSelf()](std::optional<bool>) {
                             // Any answer, even closing without one, opens settings for a reset.
                             if (const auto shown = screen.lock()) shown->openSettingsForReset();
                           });
}

void SplashScreenViewController::presentSetupFailurePopup(
    std::string title, std::string message, std::function<void(std::optional<bool>)> handler) {
  // The button shows the localised "Reset Service URL", capitalized.
  showSubmitFailurePopup(
      std::static_pointer_cast<SplashScreenViewController>(shared_from_this()), std::move(title),
      std::move(message),
      platform::text::capitalized(localized("Reset Service URL", "Reset Service URL")),
      std::move(handler));
}

void SplashScreenViewController::openSettingsForReset() {
  const auto navigation = navigationController();
  // Without a navigation controller, or with a settings screen of another class, nothing is shown.
  if (!navigation) return;
  const auto screen = SettingsViewController::instantiate();
  const auto settings = std::dynamic_pointer_cast<SettingsViewController>(screen);
  if (!settings) return;
  // Set before the push, so settings sees the flag from its first load.
  settings->isTroubleSigningIn = true;
  navigation->setNavigationBarHidden(false);
  navigation->pushViewController(settings, true);
}

SplashScreenConfigurator& SplashScreenConfigurator::shared() {
  // A function-local static, built once on first use.
  static SplashScreenConfigurator configurator;
  return configurator;
}

void SplashScreenConfigurator::configure(SplashScreenViewController& viewController) {
  // Each configured screen gets a new router made with make_shared, which the router's
  // shared_from_this needs.
  viewController.router = std::make_shared<SplashScreenRouter>();
}

}  // namespace tallowmere
