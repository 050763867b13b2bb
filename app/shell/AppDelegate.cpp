/*
 * Handles the application's lifecycle. At launch it sets up analytics and log cleanup, then builds
 * the key window with the splash screen inside a navigation controller. It also starts
 * reachability and keyboard handling, then asks for notification permission. When permission is
 * granted, the app registers for remote pushes. The token reaches the handler set in the
 * constructor and is stored as hex text in user defaults. Other parts answer foreground
 * notifications, the orientation lock and sign-in redirects, and keep a store container that is
 * created on first use under a mutex.
 */
#include "app/shell/AppDelegate.h"

#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/DefaultsKeys.h"
#include "app/core/LogManager.h"
#include "app/core/ReachabilityManager.h"
#include "app/model/TallowmereModel.h"
#include "app/shell/SplashScreenViewController.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/identity/PublicClientApplication.h"
#include "platform/notifications/RemoteNotifications.h"
#include "platform/store/PersistentContainer.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/KeyboardAvoidanceManager.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIApplicationMain.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"

namespace tallowmere {
namespace {

namespace notifications = platform::notifications;
using platform::ui::UIApplication;

// Every message goes out as an error diagnosis with "N/A" in the last two fields, including plain
// events such as "App Launched".
void logError(const std::string& description) {
  corvina::CorvinaLogManager::shared().logErrorDiagnosis("AppDelegate", description, "N/A", "N/A");
}

// A store failure of the delegate's own container. Nothing is kept in that container, so the
// app goes on without it instead of stopping.
void reportStoreFailure(const std::string& what, const platform::store::StoreError& error) {
  logError(what + error.description);
  platform::console::print("Unresolved error " + error.description);
}

}  // namespace

// The handler is set in the constructor, before launch. This way a token that arrives at any time
// is forwarded as a registered app event.
AppDelegate::AppDelegate() {
  // The push service hands its token to whichever application runs, as the platform does.
  notifications::RemoteNotifications::shared().setTokenHandler(
      [](const std::vector<std::uint8_t>& deviceToken) {
        platform::ui::sendAppEvent(platform::ui::AppEvent::registered(deviceToken));
      });
}

AppDelegate::~AppDelegate() = default;

bool AppDelegate::didFinishLaunching(UIApplication& application) {
  (void)application;
  auto& analytics = platform::analytics::AnalyticsClient::shared();
  analytics.configure();
  analytics.setAnalyticsCollectionEnabled(true);
  corvina::CorvinaLogManager::shared().cleanUpLogs();
  auto& manager = AppManager::shared();
  // The network change counter starts again at zero on each launch.
  manager.networkChangeCount = 0;
  logError("App Launched");

  window = std::make_shared<platform::ui::UIWindow>(platform::ui::UIScreen::main().bounds());
  window->makeKeyAndVisible();
  manager.window.set(window);
  window->makeKeyAndVisible();
  window->setRootViewController(std::make_shared<platform::ui::UINavigationController>(
      SplashScreenViewController::instantiate()));
  manager.configurePageControlAppearance();

  auto& reachability = ReachabilityManager::shared();
  reachability.startListening();
  auto& keyboard = platform::ui::KeyboardAvoidanceManager::shared();
  keyboard.setEnabled(true);
  keyboard.setToolbarDoneButtonText("Done");
  platform::ui::DropDown::startListeningToKeyboard();

  auto& center = notifications::UserNotificationCenter::current();
  const unsigned options = notifications::AuthorizationOptions::badge |
                           notifications::AuthorizationOptions::sound |
                           notifications::AuthorizationOptions::alert;
  // shared_from_this needs the delegate to be owned by a shared_ptr before launch. The permission
  // callback holds it weakly, so an answer that comes after the delegate is destroyed does
  // nothing.
  std::weak_ptr<AppDelegate> weakSelf = shared_from_this();
  center.requestAuthorization(options, [weakSelf](bool granted, const auto&) {
    if (const auto self = weakSelf.lock()) self->handleNotificationPermission(granted);
  });
  center.setDelegate(weakSelf);
  // Registers a single category under notificationCategoryIdentifier, with no actions.
  center.setNotificationCategories({{notificationCategoryIdentifier, {}, {}, 0}});

  LogManager::shared().logUserEvent("Application Launched");
  reachability.startListening();
  // Makes the forms engine's sample-report folder; the location itself is not needed here.
  manager.applicationSupportDirectory();
  return true;
}

void AppDelegate::handleNotificationPermission(bool granted) {
  auto& manager = AppManager::shared();
  if (!granted) {
    manager.pushNotificationEnabled = false;
    LogManager::shared().logUserEvent("Push notification permission denied");
    analyticsService().logEvent("PermissionNotificationDenied", "NotificationPermissionPopup");
    return;
  }
  // Remote registration is queued on the main queue; the answer comes back in
  // didRegisterForRemoteNotifications or didFailToRegisterForRemoteNotifications.
  platform::dispatch::mainQueue().async(
      [] { notifications::RemoteNotifications::shared().registerForRemoteNotifications(); });
  manager.pushNotificationEnabled = true;
  LogManager::shared().logUserEvent("Push notification permission granted");
  analyticsService().logEvent("PermissionNotificationGranted", "NotificationPermissionPopup");
}

std::uint32_t AppDelegate::supportedInterfaceOrientations(UIApplication& application,
                                                          platform::ui::UIWindow* shownWindow) {
  (void)application, (void)shownWindow;
  using Mask = platform::ui::UIInterfaceOrientationMask;
  // When the app manager locks orientation, only portrait is allowed; otherwise every orientation
  // is.
  return AppManager::shared().isOrientationLocked ? Mask::portrait : Mask::all;
}

void AppDelegate::applicationWillEnterForeground(UIApplication& application) {
  // Returning to the foreground clears the badge and reads the notification authorization again.
  application.setApplicationIconBadgeNumber(0);
  AppManager::shared().refreshNotificationAuthorization();
}

bool AppDelegate::openURL(UIApplication& application, const std::string& url,
                          const platform::ui::OpenURLOptions& options) {
  (void)application;
  return openSignInRedirect(url, options);
}

bool AppDelegate::openSignInRedirect(const std::string& url,
                                     const platform::ui::OpenURLOptions& options) {
  // The library knows its own redirect URL; where it came from does not matter to it.
  (void)options;
  // The result says whether the sign-in library took the URL; openURL returns that result
  // unchanged.
  return platform::identity::PublicClientApplication::handle(url);
}

void AppDelegate::performFetch(
    UIApplication& application,
    std::function<void(platform::ui::UIBackgroundFetchResult)> completion) {
  (void)application;
  // Reports newData at once without fetching anything.
  completion(platform::ui::UIBackgroundFetchResult::newData);
}

platform::ui::UISceneConfiguration AppDelegate::configurationForConnecting(
    UIApplication& application, platform::ui::UISceneSession& session,
    const platform::ui::UISceneConnectionOptions& options) {
  (void)application, (void)options;
  // Uses the default configuration name with the connecting session's role.
  return {platform::ui::UISceneConfiguration::defaultName, session.role(), {}};
}

// Turns each byte into two lowercase hex digits, high nibble first. For example, bytes {0x0A,
// 0xF3} give "0af3", and an empty token gives an empty string.
std::string AppDelegate::deviceTokenText(const std::vector<std::uint8_t>& deviceToken) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(deviceToken.size() * 2);
  for (const std::uint8_t byte : deviceToken) {
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0x0F]);
  }
  return text;
}

void AppDelegate::didRegisterForRemoteNotifications(UIApplication& application,
                                                    const std::vector<std::uint8_t>& deviceToken) {
  (void)application;
  // Sent to the server after a sign-in, not here.
  auto& defaults = platform::UserDefaults::standard();
  // The hex text is stored under the DeviceToken key, and synchronize asks for it to be written
  // right away.
  defaults.setString(defaults_keys::DeviceToken, deviceTokenText(deviceToken));
  defaults.synchronize();
}

void AppDelegate::didFailToRegisterForRemoteNotifications(UIApplication& application,
                                                          const std::string& error) {
  (void)application, (void)error;
  const std::string description = "Push notification registration failed";
  logError(description);
  LogManager::shared().logUserEvent(description);
}

void AppDelegate::handleEventsForBackgroundURLSession(UIApplication& application,
                                                      const std::string& identifier,
                                                      std::function<void()> completion) {
  (void)application, (void)identifier;
  // The completion is kept for later; a second call replaces the first, and the first is never
  // called.
  backgroundSessionCompletionHandler = std::move(completion);
}

void AppDelegate::applicationWillTerminate(UIApplication& application) {
  (void)application;
  const std::string description = "App is about to be terminated";
  logError(description);
  corvina::CorvinaLogManager::shared().logSystemDiagnosis(
      "AppDelegate", description, std::to_string(__LINE__), "applicationWillTerminate");
  LogManager::shared().logUserEvent(description);
}

void AppDelegate::willPresent(const notifications::NotificationRequest& notification,
                              std::function<void(unsigned)> completion) {
  (void)notification;
  // A notification that arrives while the app is in front sets the badge to 1 and is shown with
  // sound and an alert.
  UIApplication::shared().setApplicationIconBadgeNumber(1);
  completion(notifications::PresentationOptions::sound | notifications::PresentationOptions::alert);
}

void AppDelegate::didReceive(const notifications::NotificationResponse& response,
                             std::function<void()> completion) {
  // The action and its payload are not acted on.
  (void)response;
  // Answering a notification clears the badge before completion is called.
  UIApplication::shared().setApplicationIconBadgeNumber(0);
  completion();
}

platform::store::PersistentContainer& AppDelegate::persistentContainer() {
  // The mutex makes sure that two threads calling for the first time create a single container.
  std::lock_guard lock(containerMutex_);
  if (!persistentContainer_) {
    persistentContainer_ =
        std::make_unique<platform::store::PersistentContainer>("Tallowmere", tallowmereModel());
    // A load failure is only reported; the container is still kept and returned.
    if (auto error = persistentContainer_->loadPersistentStores())
      reportStoreFailure("Error in loading coredata : ", *error);
  }
  return *persistentContainer_;
}

void AppDelegate::saveContext() {
  auto& context = *persistentContainer().viewContext();
  if (!context.hasChanges()) return;
  // A save runs only when the context has changes. A failure is reported and not thrown to the
  // caller.
  if (auto error = context.save()) reportStoreFailure("Error in saving context : ", *error);
}

}  // namespace tallowmere
