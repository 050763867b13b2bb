/*
 * Sets up and tears down the shared state that shell tests run against, and gives them helpers to
 * drive and observe start-up. The constructor resets the app-wide singletons and clears the
 * app-wide URL and tenant, then records every analytics event name under a mutex. The destructor
 * first lets request threads finish, then removes the observer and resets the singletons again. A
 * test stores settings or a user first, then calls showSplash, then pumps with waitFor until
 * showsSignIn, showsHome or a pop-up holds. The end state is read from the top screen, the
 * manager's window, defaults, the keychain and the demo server's request log.
 */
#include "tests/app/shell/ShellFixture.h"

#include <chrono>
#include <sstream>
#include <thread>

#include "app/core/InternetReachability.h"
#include "app/model/CoreDataManager.h"
#include "app/shell/ContainerViewController.h"
#include "app/shell/SplashScreenViewController.h"
#include "app/signin/AzureLoginHandler.h"
#include "app/signin/LoginViewController.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/LoaderOverlay.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/notifications/UserNotificationCenter.h"
#include "platform/operations/ExclusivityLedger.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/support/AppWindow.h"

namespace tests {

namespace ui = platform::ui;

ShellTest::ShellTest() {
  // A sign-in screen push that an earlier test left waiting would hold back every later one.
  platform::operations::ExclusivityLedger::shared().resetForTesting();
  tallowmere::CoreDataManager::shared().resetForTesting();
  manager.resetForTesting();
  tallowmere::AzureLoginHandler::shared().resetForTesting();
  // Both values start empty, so a test has no service configured until it calls configureService.
  tallowmere::setServiceUrl("");
  tallowmere::setTenantCode("");
  followOnlineSwitch(online);
  auto& client = platform::analytics::AnalyticsClient::shared();
  client.setAnalyticsCollectionEnabled(true);
  // The observer may be called from request threads, so each append takes eventsMutex_, the same
  // lock that eventNames takes.
  client.setObserverForTesting([this](const platform::analytics::AnalyticsEvent& event) {
    std::lock_guard lock(eventsMutex_);
    eventNames_.push_back(event.name);
  });
}

ShellTest::~ShellTest() {
  // Request threads can still post answers that touch the observer and the singletons, so they are
  // settled before anything is removed.
  settleRequestThreads();
  // The observer lambda captures this, so it is cleared before the fixture is destroyed.
  platform::analytics::AnalyticsClient::shared().setObserverForTesting({});
  platform::notifications::UserNotificationCenter::current().waitForCompletionsForTesting();
  tallowmere::InternetReachability::setProbeForTesting({});
  tallowmere::AzureLoginHandler::shared().resetForTesting();
  tallowmere::CoreDataManager::shared().resetForTesting();
}

void ShellTest::configureService() {
  // The same values go to defaults and to the app-wide setters, so the splash screen finds stored
  // and app-wide settings in agreement.
  defaults.setString("ServiceUrl", demo.server().baseURL());
  defaults.setString("TenantCode", DemoDevServer::tenantCode());
  tallowmere::setServiceUrl(demo.server().baseURL());
  tallowmere::setTenantCode(DemoDevServer::tenantCode());
}

void ShellTest::storeSignedInUser(std::int64_t userId, const std::string& userName,
                                  const std::optional<std::string>& password) {
  tallowmere::LoginDetails user;
  user.userId = userId;
  user.userName = userName;
  // The code comes from the id, so userId 1001 gives "E1001".
  user.employeeCode = "E" + std::to_string(userId);
  user.jwtToken = "earlier-token";
  // With a password, the user name and password are saved with the session; without one, the name
  // is nullopt and the password is empty.
  if (password) {
    manager.saveUser(user, userName, *password);
  } else {
    manager.saveUser(user, std::nullopt, "");
  }
}

std::shared_ptr<ui::UINavigationController> ShellTest::showSplash() {
  auto navigation = std::make_shared<ui::UINavigationController>(
      tallowmere::SplashScreenViewController::instantiate());
  // The window is kept in the fixture so the screen stays shown for the rest of the test.
  window = showInAppWindow(navigation);
  return navigation;
}

bool ShellTest::waitFor(const std::function<bool()>& predicate) {
  // Returns false if the predicate still fails after 10 seconds of real time, which is why tests
  // wrap it in ASSERT_TRUE.
  return platform::dispatch::mainQueue().runUntil(predicate, std::chrono::seconds(10));
}

bool ShellTest::showsSignIn() {
  // Once the sign-in screen's own environment request has been answered.
  return std::dynamic_pointer_cast<tallowmere::LoginViewController>(ui::testing::topScreen()) &&
         !ui::testing::findByTag(tallowmere::loaderViewTag);
}

void ShellTest::settleRequestThreads() {
  // Request threads hand their answers to the main queue and then end; a test that ends first
  // would pull the process's state from under them.
  for (int round = 0; round < 5; ++round) {
    // Five 20 ms sleeps, each followed by a drain, give about 100 ms for threads to post their
    // answers and for those answers to run.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ui::testing::drain();
  }
}

bool ShellTest::showsHome() {
  const auto shown = manager.window.get();
  // Home counts only when the manager's own window has a container view controller as its root,
  // not when the test window does.
  return shown && std::dynamic_pointer_cast<tallowmere::ContainerViewController>(
                      shown->rootViewController()) != nullptr;
}

bool ShellTest::isSignedOut() {
  // Both conditions are required: UserId must be gone from defaults and the keychain read must
  // return an error.
  return !defaults.contains("UserId") &&
         std::holds_alternative<tallowmere::KeychainError>(manager.readKeychainItem());
}

std::vector<std::string> ShellTest::eventNames() const {
  std::lock_guard lock(eventsMutex_);
  // Returns a copy taken under the lock, so callers can read it while events keep arriving.
  return eventNames_;
}

std::size_t ShellTest::versionChecks() {
  // Each request the demo server received on the version endpoint counts as one check, so a retry
  // shows up as 2.
  return demo.server().requestsTo("AppConfig/GetAppVersions").size();
}

}  // namespace tests
