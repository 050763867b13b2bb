/*
 * Drives the manager's engine set-up and launch paths against the engine record kept by
 * FormManager. A set-up run hands over configuration and signs in, a language-change run quits the
 * process through the recorded exit handler, and a launch embeds the forms screens in a host. The
 * fixture adds a listener that counts "launchEquipmentHistory" posts for its whole lifetime.
 * Results are read from applied(), which is the configuration the engine received, from
 * engineCalls(), from failure popups, and from the exit statuses collected by the base fixture.
 */
#include "app/core/FormsLaunch.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/Presenters.h"
#include "platform/forms/FormManager.h"
#include "platform/forms/FormRepositoryConfiguration.h"
#include "platform/forms/QuillmoorEngineServerConfig.h"
#include "platform/forms/QuillmoorNavigationController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/frontend/Snapshot.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/core/FormsFixture.h"
#include "tests/support/PngPixels.h"

namespace tests {
namespace {

using nlohmann::json;
using platform::forms::FormManager;
using platform::forms::FormRepositoryConfiguration;
using platform::forms::QuillmoorEngineServerConfig;
using platform::forms::QuillmoorNavigationController;
using platform::ui::UIViewController;
namespace uitest = platform::ui::testing;

class FormsEngineRunTest : public FormsTest {
 protected:
  FormsEngineRunTest() {
    // Registered for the fixture's whole life and removed in the destructor; every post must come
    // without a sender.
    token = platform::NotificationCenter::defaultCenter().addObserver(
        "launchEquipmentHistory", [this](const platform::Notification& notification) {
          EXPECT_EQ(notification.sender, nullptr);
          ++equipmentHistoryPosts;
        });
  }
  ~FormsEngineRunTest() override {
    platform::NotificationCenter::defaultCenter().removeObserver(token);
  }

  // A screen inside a navigation controller, as the window's root, with two embedded children.
  std::shared_ptr<UIViewController> showHost() {
    auto host = std::make_shared<UIViewController>();
    hostNavigation = std::make_shared<platform::ui::UINavigationController>(host);
    window->setRootViewController(hostNavigation);
    for (int i = 0; i < 2; ++i) tallowmere::embedChild(host, std::make_shared<UIViewController>());
    uitest::drain();
    return host;
  }

  static std::vector<std::string> failurePopupTexts() { return popupTexts("SubmitFailureView"); }

  // Launch for unit U-100 from the given host; the host pointer is moved into the launch.
  tallowmere::FormsLaunch launchFrom(std::shared_ptr<UIViewController> host) {
    tallowmere::FormsLaunch launch;
    launch.unitNo = "U-100";
    launch.viewController = std::move(host);
    launch.launchType = 4;
    return launch;
  }

  platform::ObserverToken token;
  int equipmentHistoryPosts = 0;
  std::shared_ptr<platform::ui::UINavigationController> hostNavigation;
};

TEST_F(FormsEngineRunTest, SetUpHandsOverServiceUserAndSwitchesThenSignsIn) {
  signIn();
  // Two base URL rows: the first one fetched counts.
  configure({{"QuillmoorBaseUrl", "https://second.example.test/"},
             {"IsGoogleAnalytics", "false"},
             {"GoogleAnalyticServices", "screen"}});
  // Both flags are set so the run's effects are visible: mediaToGallery appears in the settings,
  // and isSyncRequired is cleared after sign-in.
  manager.exportMediaToGallery = true;
  manager.isSyncRequired = true;
  const auto childrenBefore = container->children().size();

  // Passing true gives a sign-in-only run, as the signInOnly setting checked below confirms.
  manager.setUpFormsEngine(true, container);
  settle();

  const auto settings = applied();
  EXPECT_EQ(settings["baseUrl"], "https://forms.example.test/");
  EXPECT_EQ(
      settings["clientCredentials"],
      (json{{"ClientId", "client-7"}, {"ClientSecretKey", "secret-7"}, {"TenantCode", "T01"}}));
  // The same credentials are also copied into the engine server config values.
  EXPECT_EQ(QuillmoorEngineServerConfig::CLIENT_ID.get(), "client-7");
  EXPECT_EQ(QuillmoorEngineServerConfig::CLIENT_TOKEN.get(), "secret-7");
  EXPECT_EQ(QuillmoorEngineServerConfig::TENANT_CODE.get(), "T01");
  EXPECT_EQ(settings["launchParameters"], (json{{"languageCode", "en-US"}}));
  EXPECT_EQ(settings["extraParameters"], json::object());
  EXPECT_EQ(settings["optionFlagA"], true);
  EXPECT_EQ(settings["optionFlagB"], true);
  EXPECT_EQ(settings["optionFlagC"], false);
  EXPECT_EQ(settings["mediaToGallery"], true);
  EXPECT_EQ(settings["signInOnly"], true);
  EXPECT_EQ(settings["exitAfterSignIn"], false);
  EXPECT_EQ(settings["setUpCode"], 2);
  EXPECT_EQ(settings["optionNumber"], 300.0);
  EXPECT_EQ(settings["userId"], "4711");
  EXPECT_EQ(settings["userEmail"], "jdoe@example.test");
  EXPECT_EQ(settings["employeeCode"], "EMP-17");
  EXPECT_EQ(settings["moduleCode"], "QLMR");
  // The "false" analytics row turns analytics off, and the services string is copied unchanged.
  EXPECT_FALSE(manager.isAnalyticsEnabled());
  EXPECT_EQ(manager.googleAnalyticServices.get(), "screen");

  EXPECT_TRUE(manager.QuillmoorUserAuthenticated);
  EXPECT_FALSE(manager.isSyncRequired);
  const auto calls = FormManager::sharedInstance().calls();
  // Set-up applies the configuration, starts the engine, then sends the sign-in follow-up, in that
  // order.
  ASSERT_EQ(engineCalls(),
            (std::vector<std::string>{"applyConfiguration", "startEngine", "signInFollowUp"}));
  EXPECT_EQ(calls.back().details, 7);
  EXPECT_EQ(container->children().size(), childrenBefore) << "a sign-in shows nothing";
  EXPECT_TRUE(failurePopupTexts().empty());
}

// With no sign-in and no configuration rows, the credentials still carry all three keys as empty
// strings and userId falls back to "-1".
TEST_F(FormsEngineRunTest, CredentialsAlwaysCarryAllThreeKeys) {
  manager.setUpFormsEngine(true, container);
  settle();
  EXPECT_EQ(applied()["clientCredentials"],
            (json{{"ClientId", ""}, {"ClientSecretKey", ""}, {"TenantCode", ""}}));
  EXPECT_EQ(applied()["userId"], "-1");
  EXPECT_TRUE(manager.QuillmoorUserAuthenticated) << "set whatever the engine answered";
}

TEST_F(FormsEngineRunTest, SignInOnlyRunAsksForTheWaitingEquipmentHistory) {
  struct Case {
    bool signedIn;
    const char* waitingUnit;
    int posts;
  };
  // A post is expected only when a user is signed in and a unit number is waiting; an empty unit
  // or a cleared session gives none.
  const std::vector<Case> cases = {{true, "U-5", 1}, {true, "", 0}, {false, "U-5", 0}};
  configure();
  for (const auto& c : cases) {
    if (c.signedIn) {
      signIn();
    } else {
      manager.clearUserSession();
    }
    manager.unitNumberForEquipmentHistory.set(c.waitingUnit);
    equipmentHistoryPosts = 0;
    // The engine record is reset each round so calls[2] refers to this round's run.
    FormManager::sharedInstance().resetForTesting();
    manager.setUpFormsEngine(true, container);
    settle();
    EXPECT_EQ(equipmentHistoryPosts, c.posts) << c.waitingUnit;
    // Home answers the post by launching the history, so the sign-in's own calls come first.
    const auto calls = engineCalls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[2], "signInFollowUp");
  }
}

// A language-change run that succeeds records exit status 0, hides the loader shown beforehand and
// leaves the user unauthenticated. Later direct results with a null screens argument each show the
// generic error and record no further exit.
TEST_F(FormsEngineRunTest, LanguageChangeRunQuitsOnlyOnSuccess) {
  signIn();
  configure();
  tallowmere::showLoader(*container, true);
  manager.setUpFormsEngine(false, container);
  settle();
  EXPECT_EQ(exits, std::vector<int>{0});
  EXPECT_FALSE(container->view()->viewWithTag(tallowmere::loaderViewTag)) << "loader hidden";
  EXPECT_FALSE(manager.QuillmoorUserAuthenticated);

  auto& configuration = FormRepositoryConfiguration::sharedInstance();
  for (const char* message : {"success", "SUCCESS", "Success ", ""}) {
    manager.customPopupDisplayed = false;
    manager.onFormsEngineResult(container, configuration, nullptr, message);
    settle();
    EXPECT_EQ(failurePopupTexts(), (std::vector<std::string>{"Error", "Something went wrong."}))
        << message;
    // Dismissing the popup lets the next round read its own popup, not this one.
    uitest::tap(uitest::findByText("Ok"));
  }
  EXPECT_EQ(exits, std::vector<int>{0});
}

// Without configuration rows the run shows the generic error and never exits.
TEST_F(FormsEngineRunTest, LanguageChangeRunWithoutAServiceShowsTheError) {
  signIn();
  manager.setUpFormsEngine(false, container);
  settle();
  EXPECT_TRUE(exits.empty());
  EXPECT_EQ(failurePopupTexts(), (std::vector<std::string>{"Error", "Something went wrong."}));
}

// A launch swaps the host's two children for the forms navigation controller, makes the manager
// its delegate, hides the host's navigation bar and marks the forms active.
TEST_F(FormsEngineRunTest, LaunchEmbedsTheFormsScreensInPlaceOfTheHostsChildren) {
  signIn();
  configure();
  const auto host = showHost();
  ASSERT_EQ(host->children().size(), 2u);

  manager.launchForms(launchFrom(host));
  settle();

  ASSERT_EQ(host->children().size(), 1u);
  const auto screens =
      std::dynamic_pointer_cast<QuillmoorNavigationController>(host->children()[0]);
  ASSERT_TRUE(screens);
  EXPECT_TRUE(screens->view()->isDescendant(*host->view()));
  EXPECT_EQ(screens->quillmoorDelegate(), &manager);
  // The screens fill the main screen with a clear background and are presented over the current
  // context.
  EXPECT_EQ(screens->view()->frame(), platform::ui::UIScreen::main().bounds());
  EXPECT_EQ(screens->view()->backgroundColor(), platform::ui::UIColor::clear());
  EXPECT_EQ(screens->modalPresentationStyle(),
            UIViewController::ModalPresentationStyle::overCurrentContext);
  EXPECT_TRUE(hostNavigation->isNavigationBarHidden());
  EXPECT_TRUE(manager.isQuillmoorActive);
  EXPECT_EQ(screens->topViewController()->title(), "Unit Forms");
  EXPECT_TRUE(uitest::findByText("Unit U-100"));
}

// The host is painted red, so any red pixel in the snapshot means the host shows through. That
// includes the safe-area strip above the forms bar.
TEST_F(FormsEngineRunTest, TheFormsScreensCoverTheStripAboveTheirBar) {
  signIn();
  configure();
  const auto host = showHost();
  // Red where the host shows through.
  const Rgb red{255, 0, 0};
  host->view()->setBackgroundColor(platform::ui::UIColor(1, 0, 0, 1));
  manager.launchForms(launchFrom(host));
  settle();
  window->layoutIfNeeded();
  const auto file = home.path() / "forms.png";
  const auto result = platform::ui::frontend::writeSnapshot(*window, file);
  ASSERT_TRUE(result.saved) << result.error;
  const Png png(file);
  // Converts points to snapshot pixels. For example, a 1170-pixel snapshot of a 390-point window
  // gives 3.0, so a 47-point top inset becomes a strip 141 pixels tall.
  const double scale = result.pixelWidth / window->bounds().size.width;
  const int strip =
      static_cast<int>(platform::ui::DeviceProfile::current().safeAreaInsets.top * scale);
  ASSERT_GT(strip, 0);
  EXPECT_EQ(png.countNear(red, 0, 0, png.width(), strip, 40), 0) << "the host above the bar";
  EXPECT_EQ(png.countNear(red, 0, 0, png.width(), png.height(), 40), 0) << "the host anywhere";
}

// Without configuration rows, the launch leaves both children in place, keeps the navigation bar,
// and shows the service-down popup.
TEST_F(FormsEngineRunTest, LaunchWithoutTheServiceShowsServiceDownAndLeavesTheHost) {
  signIn();
  const auto host = showHost();
  manager.launchForms(launchFrom(host));
  settle();
  EXPECT_EQ(host->children().size(), 2u);
  EXPECT_FALSE(manager.isQuillmoorActive);
  EXPECT_FALSE(hostNavigation->isNavigationBarHidden());
  EXPECT_EQ(failurePopupTexts(),
            (std::vector<std::string>{"Error",
                                      "Quillmoor services are not available, please try again "
                                      "later."}));
}

// With the configuration set to sign-in-only and no exit, a Success result is taken as a sign-in,
// so nothing is embedded and the screens never receive the manager as delegate.
TEST_F(FormsEngineRunTest, ASignInThatOverwroteTheLaunchShowsNothing) {
  const auto host = showHost();
  auto& configuration = FormRepositoryConfiguration::sharedInstance();
  configuration.signInOnly = true;
  configuration.exitAfterSignIn = false;
  auto screens =
      std::make_shared<QuillmoorNavigationController>(std::make_shared<UIViewController>());
  manager.showFormsEngineResult(host, configuration, "Success", screens);
  settle();
  EXPECT_EQ(host->children().size(), 2u);
  EXPECT_FALSE(manager.isQuillmoorActive);
  EXPECT_EQ(screens->quillmoorDelegate(), nullptr);
}

}  // namespace
}  // namespace tests
