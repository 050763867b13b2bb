/*
 * Implements the sign-in test fixture. The constructor resets the shared store, app manager,
 * keychain server and login handler, and blanks the in-memory service URL and tenant code. It then
 * writes the demo server's URL and tenant into user defaults and hooks up the online switch. A
 * test shows the login screen, types credentials and taps sign in, then pumps the main queue with
 * waitFor or finishServerCalls before reading pop-ups, the home check or the requests the dev
 * server recorded. The destructor first waits out server calls and then resets the same
 * singletons, so no test inherits another's shared state.
 */
#include "tests/app/signin/SignInFixture.h"

#include <chrono>

#include "app/core/DefaultsKeys.h"
#include "app/core/InternetReachability.h"
#include "app/model/CoreDataManager.h"
#include "app/shell/ContainerViewController.h"
#include "app/signin/AzureLoginHandler.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/SubmitFailureView.h"
#include "app/ui/SubmitSuccessView.h"
#include "app/ui/ValidationErrorView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/operations/ProceduresInFlight.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/support/AppWindow.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
using platform::ui::UIWindow;

// Returns the first view of the class that is in a window and not hidden, cast to Popup. It
// returns nullptr if no view qualifies, and also if that first view fails the cast, since
// dynamic_pointer_cast then yields null.
template <class Popup>
std::shared_ptr<Popup> visiblePopup(std::string_view className) {
  for (const auto& view : uitest::findAllByClass(className)) {
    if (view->window() && !view->isHidden()) return std::dynamic_pointer_cast<Popup>(view);
  }
  return nullptr;
}

// A null label and a label with no text both give "", so a missing label reads the same as an
// empty one.
std::string textOf(const std::shared_ptr<platform::ui::UILabel>& label) {
  return label ? label->text().value_or("") : "";
}

}  // namespace

SignInTest::SignInTest() {
  // These singletons outlive each test, so they are reset before the fixture writes any settings.
  tallowmere::CoreDataManager::shared().resetForTesting();
  manager.resetForTesting();
  manager.resetKeychainServerForTesting();
  tallowmere::AzureLoginHandler::shared().resetForTesting();
  // The in-memory values are blanked, so only the defaults written below carry the demo server's
  // URL and tenant.
  tallowmere::setServiceUrl("");
  tallowmere::setTenantCode("");
  auto& defaults = platform::UserDefaults::standard();
  defaults.setString(tallowmere::defaults_keys::ServiceUrl, devServer.server().baseURL());
  defaults.setString(tallowmere::defaults_keys::TenantCode, DemoDevServer::tenantCode());
  defaults.synchronize();
  // The destructor clears the reachability probe again with setProbeForTesting({}).
  followOnlineSwitch(online);
}

SignInTest::~SignInTest() {
  // What a test started ends before the next one resets what it would touch.
  finishServerCalls();
  tallowmere::InternetReachability::setProbeForTesting({});
  tallowmere::setServiceUrl("");
  tallowmere::setTenantCode("");
  // Dropping the manager's window makes isHome false until a later test installs a root again.
  manager.window.set(nullptr);
  tallowmere::AzureLoginHandler::shared().resetForTesting();
  tallowmere::CoreDataManager::shared().resetForTesting();
}

// If the storyboard instance is not a LoginViewController, this fails an expectation and returns
// nullptr. Otherwise it waits up to 10 s for the loader to disappear, which marks the end of the
// environment step, and drains pending work.
std::shared_ptr<tallowmere::LoginViewController> SignInTest::showLoginScreen() {
  screen = std::dynamic_pointer_cast<tallowmere::LoginViewController>(
      tallowmere::LoginViewController::instantiate());
  EXPECT_TRUE(screen) << "the storyboard makes a sign-in screen";
  if (!screen) return nullptr;
  auto window = showInAppWindow(std::make_shared<platform::ui::UINavigationController>(screen));
  EXPECT_TRUE(waitFor([] { return !loaderShown(); })) << "the environment step ends";
  uitest::drain();
  return screen;
}

// Sets all three effects of a drop together: the switch, the manager's connected flag and the
// offline-mode flag in defaults.
void SignInTest::goOffline() {
  *online = false;
  manager.setConnected(false);
  platform::UserDefaults::standard().setBool(tallowmere::defaults_keys::IsNetworkOfflineModeActive,
                                             true);
}

// An empty string skips typing into that field, so a test can leave a field blank. The fatal
// assertion ends the test if the tap does not land. screen is used unchecked, so showLoginScreen
// must have succeeded first.
void SignInTest::typeAndSignIn(const std::string& userName, const std::string& password) {
  if (!userName.empty()) uitest::typeText(screen->userNameTxtFld.get(), userName);
  if (!password.empty()) uitest::typeText(screen->passwordTxtFld.get(), password);
  ASSERT_TRUE(uitest::tap(screen->logInButton.get()));
}

// Because runUntil is bounded at 10 s, a condition that never holds returns false rather than
// hanging the test.
bool SignInTest::waitFor(const std::function<bool()>& done) {
  return platform::dispatch::mainQueue().runUntil(done, std::chrono::seconds(10));
}

bool SignInTest::finishServerCalls() {
  // After no procedure is in flight, one more drain runs the handlers the last call queued. The
  // drain runs even when the wait times out.
  const bool done = waitFor([] { return platform::operations::proceduresInFlight() == 0; });
  uitest::drain();
  return done;
}

// Home means the app window's root is a ContainerViewController; with no window the result is
// false.
bool SignInTest::isHome() {
  const auto window = tallowmere::AppManager::shared().window.get();
  return window && std::dynamic_pointer_cast<tallowmere::ContainerViewController>(
                       window->rootViewController());
}

// The overlay is found by its tag, wherever it sits in the view tree.
bool SignInTest::loaderShown() { return uitest::findByTag(tallowmere::loaderViewTag) != nullptr; }

std::optional<PopupTexts> SignInTest::failurePopup() {
  const auto popup = visiblePopup<tallowmere::SubmitFailureView>("SubmitFailureView");
  if (!popup) return std::nullopt;
  // A missing label gives an empty title or message, not a missing popup.
  return PopupTexts{textOf(popup->labelSubmitTitle.get()), textOf(popup->labelSubmitMessage.get())};
}

std::optional<PopupTexts> SignInTest::successPopup() {
  const auto popup = visiblePopup<tallowmere::SubmitSuccessView>("SubmitSuccessView");
  if (!popup) return std::nullopt;
  return PopupTexts{textOf(popup->labelSubmitTitle.get()), textOf(popup->labelSubmitMessage.get())};
}

std::optional<std::string> SignInTest::validationPopup() {
  const auto popup = visiblePopup<tallowmere::ValidationErrorView>("ValidationErrorView");
  if (!popup) return std::nullopt;
  return textOf(popup->labelValidationMessage.get());
}

bool SignInTest::closeFailurePopup() {
  const auto popup = visiblePopup<tallowmere::SubmitFailureView>("SubmitFailureView");
  // Taps the popup's buttonRetry; false when no failure popup is visible or the tap does not land.
  return popup && uitest::tap(std::shared_ptr<platform::ui::UIView>(popup->buttonRetry.get()));
}

std::vector<tallowmere::devserver::RecordedRequest> SignInTest::requestsTo(std::string_view path) {
  return devServer.server().requestsTo(path);
}

nlohmann::json SignInTest::demoAnswer(const std::string& userName) {
  // A non-200 reply fails the check but still returns, with an empty JSON object when the body is
  // absent.
  auto reply = devServer.passwordSignIn(userName, DemoDevServer::demoPassword(userName));
  EXPECT_EQ(reply.status, 200);
  return reply.json.value_or(nlohmann::json::object());
}

}  // namespace tests
