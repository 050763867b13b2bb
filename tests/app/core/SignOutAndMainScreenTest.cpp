/*
 * Checks the fixture manager's sign-out, its switch to the main screen, its removal of the
 * blocking overlay and its delayed main-queue closures, all against a real container shown in a
 * test window. The fixture resets the shared Azure handler and points the service URL at a test
 * host. It also forces the reachability probe to report no network and registers the window with
 * the manager. Each test then calls the manager and inspects the window's root, the user defaults,
 * the stored bearer token and the keychain. Some effects land on the calling queue and others only
 * after the main queue drains, and several tests assert both sides of that drain.
 */
#include "app/core/BearerToken.h"
#include "app/core/InternetReachability.h"
#include "app/core/PageControlAppearance.h"
#include "app/shell/ContainerViewController.h"
#include "app/shell/DashboardNavigationController.h"
#include "app/shell/SplashScreenViewController.h"
#include "app/signin/AzureLoginHandler.h"
#include "app/signin/LoginViewController.h"
#include "app/ui/AppWideValues.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/CAAnimation.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/app/core/AppStateFixture.h"

namespace {

namespace ui = platform::ui;
namespace uitest = platform::ui::testing;
using platform::UserDefaults;
using tallowmere::AzureLoginHandler;
using tallowmere::BearerToken;
using tallowmere::KeychainCredentials;

class SignOutTest : public tests::AppStateTest {
 protected:
  SignOutTest() {
    // Clears any account left by an earlier test; the destructor clears it again so nothing signed
    // in here reaches the next fixture.
    AzureLoginHandler::shared().resetForTesting();
    tallowmere::setServiceUrl("https://erp.example.test/api/");
    // A splash screen shown here asks for the app versions: offline, it asks no host.
    tallowmere::InternetReachability::setProbeForTesting(
        [] { return platform::net::ReachabilityStatus::notReachable; });
    // The container is the root before any sign-out, which lets the window-less test tell that
    // nothing replaced it.
    window = uitest::showInWindow(tallowmere::ContainerViewController::instantiate());
    // Without a registered window the manager has nowhere to put sign-in or splash screens; the
    // window-less test sets it back to null.
    manager.window.set(window);
  }
  ~SignOutTest() override {
    // An empty probe removes the not-reachable override installed in the constructor.
    tallowmere::InternetReachability::setProbeForTesting({});
    AzureLoginHandler::shared().resetForTesting();
  }

  // A password sign-in keeps the user name jdoe; an Azure sign-in saves none and instead records
  // the Azure user name in defaults, with isAzureLogin set to match.
  void signIn(bool azure) {
    manager.saveUser(tests::sampleUser(), azure ? std::nullopt : std::optional<std::string>("jdoe"),
                     "s3cret");
    defaults.setBool("isAzureLogin", azure);
    if (azure) defaults.setString("AzureUserName", "jane.doe@example.test");
  }
  // The screen inside the navigation controller at the window's root.
  std::shared_ptr<ui::UIViewController> rootScreen() {
    auto navigation =
        std::dynamic_pointer_cast<ui::UINavigationController>(window->rootViewController());
    // Null when the root is not a navigation controller, as with the container set up in the
    // constructor, so rootShows then reports false for every screen type.
    return navigation ? navigation->topViewController() : nullptr;
  }
  template <class Screen>
  bool rootShows() {
    return std::dynamic_pointer_cast<Screen>(rootScreen()) != nullptr;
  }
  bool keychainHoldsItem() {
    // The keychain read returns a variant, and only its KeychainCredentials alternative counts as
    // a stored item.
    return std::holds_alternative<KeychainCredentials>(manager.readKeychainItem());
  }

  ui::testing::UITestEnvironment ui;
  // The shared standard defaults; the Azure outcomes test wipes them between its own cases with
  // removePersistentDomain.
  UserDefaults& defaults = UserDefaults::standard();
  std::shared_ptr<ui::UIWindow> window;
};

TEST_F(SignOutTest, OnlineWithoutAzureClearsAndShowsSignInAtOnce) {
  signIn(false);
  // With no splash and no Azure, the root already shows sign-in before any drain, and the user id,
  // token, keychain item and user model are all gone.
  manager.logout(false);
  EXPECT_TRUE(rootShows<tallowmere::LoginViewController>()) << "on the calling queue";
  EXPECT_FALSE(defaults.contains("UserId"));
  EXPECT_EQ(BearerToken::read(), "");
  EXPECT_FALSE(keychainHoldsItem());
  EXPECT_FALSE(manager.userModel.get());
}

TEST_F(SignOutTest, OnlineWithSplashRestartsAtTheSplashScreen) {
  signIn(false);
  // Empties the tutorial page-control look first, so the colours checked below can only have been
  // reapplied by logout(true).
  tallowmere::PageControlAppearance::setWhenContainedInTutorial({});
  manager.logout(true);
  EXPECT_TRUE(rootShows<tallowmere::SplashScreenViewController>());
  EXPECT_TRUE(window->isKeyWindow());
  EXPECT_FALSE(defaults.contains("UserId"));
  const auto appearance = tallowmere::PageControlAppearance::whenContainedInTutorial();
  // Channels are given out of 255, so 212 / 255 is about 0.831.
  EXPECT_EQ(appearance.pageIndicatorTintColor, ui::UIColor(212 / 255.0, 210 / 255.0, 212 / 255.0));
  EXPECT_EQ(appearance.currentPageIndicatorTintColor,
            ui::UIColor(70 / 255.0, 125 / 255.0, 171 / 255.0));
  EXPECT_EQ(appearance.backgroundColor, ui::UIColor::clear());
}

TEST_F(SignOutTest, OfflineWithoutAzureKeepsTheSessionForTheOfflineSignIn) {
  signIn(false);
  // With the network offline flag set, logout keeps user id 4711, the JWT and the keychain item,
  // and shows sign-in even though a splash was asked for.
  defaults.setBool("IsNetworkOfflineModeActive", true);
  manager.logout(true);
  EXPECT_TRUE(rootShows<tallowmere::LoginViewController>()) << "sign-in, splash or not";
  EXPECT_EQ(defaults.integer("UserId"), 4711);
  EXPECT_EQ(BearerToken::read(), *tests::sampleUser().jwtToken);
  EXPECT_TRUE(keychainHoldsItem());
}

TEST_F(SignOutTest, AzureWithoutAnAccountClearsAtOnceAndShowsSignInOnTheMainQueue) {
  signIn(true);
  // No account is set on the Azure handler here: defaults are cleared at once, but the root switch
  // is queued, so the check before the drain still sees the container.
  defaults.setBool("IsForceOfflineModeActive", false);
  manager.logout(false);
  EXPECT_FALSE(defaults.contains("UserId"));
  EXPECT_FALSE(defaults.contains("AzureUserName"));
  EXPECT_FALSE(defaults.contains("UserName"));
  EXPECT_FALSE(rootShows<tallowmere::LoginViewController>()) << "the root changes on main";
  uitest::drain();
  EXPECT_TRUE(rootShows<tallowmere::LoginViewController>());
}

TEST_F(SignOutTest, AzureSignOutOutcomes) {
  struct Case {
    const char* name;
    bool offline;
    bool libraryFails;
    bool cleared;  // session cleared and sign-in shown
  };
  // Online, a failed library sign-out leaves UserName and the account in place and shows no
  // sign-in; offline, the failure is ignored and the session is cleared as on success.
  const std::vector<Case> cases = {
      {"online, library signs out", false, false, true},
      {"online, library fails", false, true, false},
      {"offline, library fails: result ignored", true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from empty defaults and a fresh container, so the previous case's sign-in
    // screen or stored names cannot pass its checks.
    defaults.removePersistentDomain();
    window->setRootViewController(tallowmere::ContainerViewController::instantiate());
    signIn(true);
    defaults.setBool("IsNetworkOfflineModeActive", c.offline);
    defaults.setBool("IsForceOfflineModeActive", false);
    auto& handler = AzureLoginHandler::shared();
    // Giving the handler an account and token makes logout go through the library's sign-out,
    // whose outcome the case then controls.
    handler.setSignedInForTesting("jane.doe@example.test", "azure-access-token");
    if (c.libraryFails) handler.failNextSignOutForTesting("network error");

    manager.logout(false);
    // UserId and AzureUserName go before the library answers, whatever the outcome; only UserName
    // and the root depend on the answer.
    EXPECT_FALSE(defaults.contains("UserId"));
    EXPECT_FALSE(defaults.contains("AzureUserName"));
    uitest::drain();

    EXPECT_EQ(rootShows<tallowmere::LoginViewController>(), c.cleared);
    EXPECT_EQ(defaults.contains("UserName"), !c.cleared);
    // The account survives exactly when the library failed, including offline, where the session
    // is cleared anyway.
    EXPECT_EQ(handler.currentAccount().has_value(), c.libraryFails);
    if (!c.libraryFails) {
      EXPECT_EQ(handler.accessToken(), "");
    }
  }
}

TEST_F(SignOutTest, WithoutAWindowSignOutShowsNothing) {
  // With no window registered, logout still clears the defaults, but the container stays the root
  // even after a drain.
  manager.window.set(nullptr);
  signIn(false);
  manager.logout(false);
  uitest::drain();
  EXPECT_FALSE(defaults.contains("UserId"));
  EXPECT_TRUE(
      std::dynamic_pointer_cast<tallowmere::ContainerViewController>(window->rootViewController()));
}

TEST_F(SignOutTest, MainScreenFadesInTheContainerAndDropsTheOfflineMarkOnline) {
  // Starts from a navigation-wrapped sign-in screen so the switch to the container can be
  // observed.
  window->setRootViewController(
      std::make_shared<ui::UINavigationController>(tallowmere::LoginViewController::instantiate()));
  uitest::drain();
  defaults.setInteger("OfflineUserId", 4711);
  // With no offline flag set, OfflineUserId is removed immediately, while the root swap waits for
  // the main queue and comes with a 0.4 second fade on the window's layer.
  manager.showMainScreen();
  EXPECT_FALSE(defaults.contains("OfflineUserId")) << "at once, on the calling queue";
  EXPECT_FALSE(
      std::dynamic_pointer_cast<tallowmere::ContainerViewController>(window->rootViewController()));
  uitest::drain();
  EXPECT_TRUE(
      std::dynamic_pointer_cast<tallowmere::ContainerViewController>(window->rootViewController()));
  EXPECT_TRUE(window->isKeyWindow());
  const auto fade =
      std::dynamic_pointer_cast<const ui::CATransition>(window->layer()->animation("transition"));
  ASSERT_TRUE(fade);
  EXPECT_EQ(fade->type, ui::CATransition::fade);
  EXPECT_DOUBLE_EQ(fade->duration, 0.4);
}

TEST_F(SignOutTest, MainScreenOfflineKeepsTheOfflineMark) {
  // With forced offline mode on, offline user id 4711 survives the switch to the main screen.
  defaults.setBool("IsForceOfflineModeActive", true);
  defaults.setInteger("OfflineUserId", 4711);
  manager.showMainScreen();
  uitest::drain();
  EXPECT_EQ(defaults.integer("OfflineUserId"), 4711);
}

TEST_F(SignOutTest, BlockingOverlayLeavesOnlyTheContainer) {
  const auto container =
      std::dynamic_pointer_cast<tallowmere::ContainerViewController>(window->rootViewController());
  auto overlay = std::make_shared<ui::UIView>();
  // The overlay is recognised by this tag, not by its class; the loader nested in the dashboard
  // screen carries the same tag.
  overlay->setTag(789456123);
  container->view()->addSubview(overlay);
  container->view()->setUserInteractionEnabled(false);
  // A screen in the dashboard's navigation still loading: its loader is its own to hide.
  auto screen = std::make_shared<ui::UIView>();
  container->dashboardNavigation()->view()->addSubview(screen);
  auto screensLoader = std::make_shared<ui::UIView>();
  screensLoader->setTag(789456123);
  screen->addSubview(screensLoader);
  // Only a tagged view sitting directly on the container's view is removed, and the container's
  // touches come back; a second call finds nothing and still leaves the nested loader.
  manager.hideBlockingOverlay();
  EXPECT_FALSE(overlay->superview());
  EXPECT_TRUE(container->view()->isUserInteractionEnabled());
  EXPECT_TRUE(screensLoader->superview()) << "another screen's loader stays";
  manager.hideBlockingOverlay();
  EXPECT_TRUE(screensLoader->superview());

  // Another root: nothing changes, not even on the container left behind.
  auto login = tallowmere::LoginViewController::instantiate();
  // Once the container is no longer the root, hideBlockingOverlay touches neither the new root's
  // tagged view nor its disabled interaction.
  window->setRootViewController(login);
  auto otherOverlay = std::make_shared<ui::UIView>();
  otherOverlay->setTag(789456123);
  login->view()->addSubview(otherOverlay);
  login->view()->setUserInteractionEnabled(false);
  manager.hideBlockingOverlay();
  EXPECT_TRUE(otherOverlay->superview());
  EXPECT_FALSE(login->view()->isUserInteractionEnabled());
}

TEST_F(SignOutTest, DelayedClosuresRunLaterOnTheMainQueue) {
  std::vector<std::string> ran;
  // Even a zero delay is posted rather than run inline, so drain runs it. The 1.5 second closure
  // needs virtual time: 1.4 s is not enough, and 1.4 + 0.1 = 1.5 s is.
  manager.runOnMainAfterDelay([&] { ran.push_back("zero"); }, 0);
  manager.runOnMainAfterDelay([&] { ran.push_back("one and a half"); }, 1.5);
  EXPECT_TRUE(ran.empty()) << "never inside the call";
  uitest::drain();
  EXPECT_EQ(ran, std::vector<std::string>{"zero"});
  uitest::advance(1.4);
  EXPECT_EQ(ran.size(), 1u);
  uitest::advance(0.1);
  EXPECT_EQ(ran, (std::vector<std::string>{"zero", "one and a half"}));
}

}  // namespace
