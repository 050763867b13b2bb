/*
 * Launches a simulated application through testing::launch with an ApplicationSetup, either with a
 * scene manifest or without one, and checks which delegate hears each lifecycle, URL, notification
 * and background event. AppDelegate and SceneDelegate each build a navigation-wrapped Splash
 * window. Both append prefixed entries to one shared log, so the tests can assert the exact order
 * of calls across objects. The fixture's setup keeps the delegates it creates, so tests can
 * inspect their windows and stored completions after launch. With scenes, lifecycle and URL events
 * go to the scene delegate, while tokens, memory warnings, background work and termination stay
 * with the app delegate. Without scenes the app delegate takes everything.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIApplicationMain.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/AppEvents.h"
#include "platform/ui/testing/UITesting.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using Log = std::shared_ptr<std::vector<std::string>>;

class Splash : public UIViewController {
 public:
  explicit Splash(Log log) : log_(std::move(log)) {}
  std::string_view className() const override { return "Tallowmere.Splash"; }
  // The "splash.load" entries count how many splash screens actually loaded their views.
  void viewDidLoad() override { log_->push_back("splash.load"); }
  void didReceiveMemoryWarning() override { log_->push_back("splash.memoryWarning"); }

 private:
  Log log_;
};

// As the app's delegate does: a window of its own at launch with a splash screen at its root.
class AppDelegate : public UIApplicationDelegate {
 public:
  explicit AppDelegate(Log log) : log_(std::move(log)) {}

  // Builds and shows its own window before asking for a push token. With scenes, this window stays
  // off screen and its splash never loads, as the first test expects.
  bool didFinishLaunching(UIApplication& application) override {
    note("didFinishLaunching");
    window = std::make_shared<UIWindow>();
    window->makeKeyAndVisible();
    window->setRootViewController(
        std::make_shared<UINavigationController>(std::make_shared<Splash>(log_)));
    application.registerForRemoteNotifications();
    return true;
  }
  void applicationDidBecomeActive(UIApplication&) override { note("didBecomeActive"); }
  void applicationWillEnterForeground(UIApplication&) override { note("willEnterForeground"); }
  void applicationDidEnterBackground(UIApplication&) override { note("didEnterBackground"); }
  // Reports the URL as handled only if it starts with "msauth". A missing source application is
  // logged as "?".
  bool openURL(UIApplication&, const std::string& url, const OpenURLOptions& options) override {
    note("open " + url + " from " + options.sourceApplication.value_or("?"));
    return url.starts_with("msauth");
  }
  void didRegisterForRemoteNotifications(UIApplication&,
                                         const std::vector<std::uint8_t>& token) override {
    note("token of " + std::to_string(token.size()) + " bytes");
  }
  void didFailToRegisterForRemoteNotifications(UIApplication&, const std::string& error) override {
    note("token failed: " + error);
  }
  void applicationDidReceiveMemoryWarning(UIApplication&) override { note("memoryWarning"); }
  void applicationWillTerminate(UIApplication&) override { note("willTerminate"); }
  void performFetch(UIApplication&,
                    std::function<void(UIBackgroundFetchResult)> completion) override {
    // Answers at once with newData, which the test reads back through the completion it passed in.
    completion(UIBackgroundFetchResult::newData);
  }
  void handleEventsForBackgroundURLSession(UIApplication&, const std::string& identifier,
                                           std::function<void()> completion) override {
    note("session events of " + identifier);
    // The completion is kept rather than called, so a test can call it later and see the closure
    // it supplied run.
    sessionCompletion = std::move(completion);
  }
  UISceneConfiguration configurationForConnecting(UIApplication&, UISceneSession& session,
                                                  const UISceneConnectionOptions&) override {
    note("configure " + session.role());
    // Returns the same name the fixture's setup registers in the scene manifest, and keeps the
    // session's role.
    return {"Default Configuration", session.role(), {}};
  }

  std::shared_ptr<UIWindow> window;
  std::function<void()> sessionCompletion;

 private:
  void note(const std::string& entry) { log_->push_back("app." + entry); }
  Log log_;
};

// As the scene delegate does: the window the user sees, in the scene, with its own splash.
class SceneDelegate : public UISceneDelegate {
 public:
  explicit SceneDelegate(Log log) : log_(std::move(log)) {}

  void sceneWillConnect(UIScene& scene, UISceneSession&,
                        const UISceneConnectionOptions& options) override {
    std::string urls;
    // Each URL handed over at connection is appended after a space, so the log shows the launch
    // URL.
    for (const auto& context : options.urlContexts) urls += " " + context.url;
    note("willConnect" + urls);
    // Only a window scene gets a window; any other scene just logs and returns.
    auto windowScene = std::dynamic_pointer_cast<UIWindowScene>(scene.shared_from_this());
    if (!windowScene) return;
    // This window is the one the first test expects as the key window and as the application's
    // only listed window.
    window = std::make_shared<UIWindow>(windowScene);
    window->makeKeyAndVisible();
    window->setRootViewController(
        std::make_shared<UINavigationController>(std::make_shared<Splash>(log_)));
  }
  void sceneDidBecomeActive(UIScene&) override { note("didBecomeActive"); }
  void sceneWillResignActive(UIScene&) override { note("willResignActive"); }
  void sceneWillEnterForeground(UIScene&) override { note("willEnterForeground"); }
  void sceneDidEnterBackground(UIScene&) override { note("didEnterBackground"); }
  void sceneOpenURLContexts(UIScene&, const std::vector<UIOpenURLContext>& contexts) override {
    // Logs the first URL together with the number of contexts delivered in the same call.
    note("open " + contexts.front().url + " of " + std::to_string(contexts.size()));
  }

  std::shared_ptr<UIWindow> window;

 private:
  void note(const std::string& entry) { log_->push_back("scene." + entry); }
  Log log_;
};

class ApplicationLaunchTest : public ::testing::Test {
 protected:
  ApplicationSetup setup(bool withScenes) {
    ApplicationSetup setup;
    // The lambdas capture this, so the delegates they create land in the fixture's members for
    // later inspection.
    setup.makeDelegate = [this] {
      appDelegate_ = std::make_shared<AppDelegate>(log_);
      return appDelegate_;
    };
    if (withScenes) {
      // Registering a factory under the configuration name is what enables scenes. When withScenes
      // is false the manifest stays empty.
      setup.sceneManifest["Default Configuration"] = [this] {
        sceneDelegate_ = std::make_shared<SceneDelegate>(log_);
        return sceneDelegate_;
      };
    }
    return setup;
  }

  testing::UITestEnvironment environment_;
  Log log_ = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<AppDelegate> appDelegate_;
  std::shared_ptr<SceneDelegate> sceneDelegate_;
};

TEST_F(ApplicationLaunchTest, OnlyTheScenesWindowStartsTheApp) {
  // The launch carries one URL context with a source set, and that URL reaches the scene delegate
  // at connection.
  ASSERT_TRUE(testing::launch(setup(true), {{{"msauth.tallowmere://auth?code=1", {"Safari"}}}}));
  // App launch and configuration come before the scene connects. The splash loads once, from the
  // scene's window, before the foreground and active calls.
  EXPECT_THAT(*log_, ElementsAre("app.didFinishLaunching",
                                 "app.configure UIWindowSceneSessionRoleApplication",
                                 "scene.willConnect msauth.tallowmere://auth?code=1", "splash.load",
                                 "scene.willEnterForeground", "scene.didBecomeActive"));
  EXPECT_EQ(std::count(log_->begin(), log_->end(), "splash.load"), 1);
  // The app delegate's window exists, but its root never loaded a view.
  EXPECT_FALSE(appDelegate_->window->rootViewController()->isViewLoaded())
      << "the launch window is off screen";
  EXPECT_EQ(UIApplication::shared().keyWindow(), sceneDelegate_->window);
  EXPECT_EQ(UIApplication::shared().windows(),
            std::vector<std::shared_ptr<UIWindow>>{sceneDelegate_->window});
  EXPECT_EQ(UIApplication::shared().delegate(), appDelegate_);
  ASSERT_EQ(UIApplication::shared().connectedScenes().size(), 1u);
  auto scene = UIApplication::shared().connectedScenes().front();
  EXPECT_EQ(scene->session()->configuration()->name, "Default Configuration");
  EXPECT_EQ(scene->activationState(), UIScene::ActivationState::foregroundActive);
  EXPECT_EQ(UIApplication::shared().applicationState(), UIApplication::State::active);
  // The registerForRemoteNotifications call in didFinishLaunching leaves the app registered.
  EXPECT_TRUE(UIApplication::shared().isRegisteredForRemoteNotifications());
}

TEST_F(ApplicationLaunchTest, WithScenesTheSceneDelegateTakesForegroundBackgroundAndURLs) {
  testing::launch(setup(true));
  std::vector<std::string> posted;
  // An observer on the default center shows that the background notification is still posted when
  // the scene delegate handles the event.
  auto token = NotificationCenter::defaultCenter().addObserver(
      ApplicationNotification::didEnterBackground,
      [&](const Notification& note) { posted.push_back(note.name); });
  // Clearing drops the launch entries, so only the events fired next are compared.
  log_->clear();

  for (auto kind : {AppEvent::Kind::willResignActive, AppEvent::Kind::didEnterBackground,
                    AppEvent::Kind::willEnterForeground, AppEvent::Kind::didBecomeActive}) {
    EXPECT_TRUE(testing::fireAppEvent(AppEvent::of(kind)));
  }
  // Two URLs in one event reach the scene delegate as a single call carrying both contexts.
  EXPECT_TRUE(testing::fireAppEvent(AppEvent::openURL({{"msauth://a", {}}, {"msauth://b", {}}})));
  EXPECT_THAT(*log_, ElementsAre("scene.willResignActive", "scene.didEnterBackground",
                                 "scene.willEnterForeground", "scene.didBecomeActive",
                                 "scene.open msauth://a of 2"));
  EXPECT_THAT(posted, ElementsAre(ApplicationNotification::didEnterBackground));
  // Removing the observer stops its captured reference to posted from outliving the test.
  NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(ApplicationLaunchTest, TheAppDelegateTakesTokensWarningsTerminationAndBackgroundWork) {
  testing::launch(setup(true));
  log_->clear();
  // Only the token's length is logged, here 3 bytes.
  testing::fireAppEvent(AppEvent::registered({0x00, 0x1F, 0xA0}));
  testing::fireAppEvent(AppEvent::registrationFailed("no entitlement"));
  testing::fireAppEvent(AppEvent::of(AppEvent::Kind::memoryWarning));
  std::optional<UIBackgroundFetchResult> fetched;
  testing::fireAppEvent(
      AppEvent::backgroundFetch([&](UIBackgroundFetchResult result) { fetched = result; }));
  bool handled = false;
  testing::fireAppEvent(AppEvent::backgroundURLSession("Procedure-1", [&] { handled = true; }));
  testing::fireAppEvent(AppEvent::of(AppEvent::Kind::willTerminate));

  // The memory warning reaches the app delegate and then the splash screen. The background fetch
  // logs nothing; its result is checked through fetched.
  EXPECT_THAT(*log_, ElementsAre("app.token of 3 bytes", "app.token failed: no entitlement",
                                 "app.memoryWarning", "splash.memoryWarning",
                                 "app.session events of Procedure-1", "app.willTerminate"));
  EXPECT_EQ(fetched, UIBackgroundFetchResult::newData);
  ASSERT_TRUE(appDelegate_->sessionCompletion);
  // Calling the stored completion runs the closure that was given with the event.
  appDelegate_->sessionCompletion();
  EXPECT_TRUE(handled);
}

TEST_F(ApplicationLaunchTest, WithoutScenesTheAppDelegateTakesEverythingAndItsWindowShows) {
  ASSERT_TRUE(testing::launch(setup(false)));
  // Without scenes the app delegate's own window shows, so its splash loads and the app delegate
  // hears didBecomeActive directly.
  EXPECT_THAT(*log_, ElementsAre("app.didFinishLaunching", "splash.load", "app.didBecomeActive"));
  EXPECT_TRUE(UIApplication::shared().connectedScenes().empty());
  log_->clear();
  testing::fireAppEvent(AppEvent::of(AppEvent::Kind::didEnterBackground));
  EXPECT_TRUE(testing::fireAppEvent(AppEvent::openURL({{"msauth://x", {"Safari"}}})));
  // fireAppEvent passes back the delegate's openURL answer. Here it is false, because the URL does
  // not start with "msauth".
  EXPECT_FALSE(testing::fireAppEvent(AppEvent::openURL({{"https://other", {}}})));
  EXPECT_THAT(*log_, ElementsAre("app.didEnterBackground", "app.open msauth://x from Safari",
                                 "app.open https://other from ?"));
  // After the background event the application's state is background.
  EXPECT_EQ(UIApplication::shared().applicationState(), UIApplication::State::background);
}

TEST_F(ApplicationLaunchTest, NothingIsToldBeforeLaunch) {
  // Before launch there is no delegate to tell, so firing an event returns false.
  EXPECT_FALSE(testing::fireAppEvent(AppEvent::of(AppEvent::Kind::didBecomeActive)));
  EXPECT_EQ(UIApplication::shared().delegate(), nullptr);
  // showInWindow works before launch too, and the splash loads.
  auto window = testing::showInWindow(std::make_shared<Splash>(log_));
  EXPECT_THAT(*log_, ElementsAre("splash.load")) << "windows show in an app without scenes";
}

}  // namespace
}  // namespace platform::ui
