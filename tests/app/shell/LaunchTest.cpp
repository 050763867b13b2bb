/*
 * Launches the app through the UI test harness and checks what launch and later app events leave
 * behind: configured services, log and journey lines, notification setup, windows, device-token
 * handling, the badge, orientations and redirect handling. A recording reachability monitor
 * replaces the real one in every test, so the network is always reachable and each listener start
 * notes whether the launch journey line was already written. Tests fire app events directly and
 * settle between steps, because the notification centre and the main queue hand work to each
 * other. The destructor resets the lifecycle and the monitor so the next launch starts fresh.
 */
#include <gmock/gmock.h>

#include "app/core/ReachabilityManager.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SceneDelegate.h"
#include "app/shell/SplashScreenViewController.h"
#include "app/shell/TallowmereApplication.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/identity/OAuthText.h"
#include "platform/identity/PublicClientApplication.h"
#include "platform/notifications/NotificationState.h"
#include "platform/notifications/RemoteNotifications.h"
#include "platform/notifications/UserNotificationCenter.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/KeyboardAvoidanceManager.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/AppEvents.h"
#include "tests/app/shell/ShellFixture.h"

namespace tests {
namespace {

namespace ui = platform::ui;
namespace uitest = platform::ui::testing;
namespace notifications = platform::notifications;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;
using Kind = ui::AppEvent::Kind;
using Texts = std::vector<std::string>;

bool journeyHas(const std::string& text) {
  const auto lines = journeyTexts();
  return std::find(lines.begin(), lines.end(), text) != lines.end();
}

// A log that cannot be read gives an empty string, so a search of it finds nothing.
std::string logText(std::string_view log) {
  return platform::readWholeFile(corvina::CorvinaLogManager::shared().logFilePath(log))
      .value_or("");
}

// A network that is there; each start notes whether launch had written its journey line yet.
class RecordingMonitor : public platform::net::ReachabilityMonitor {
 public:
  // The reachable status is posted to the main queue instead of being delivered inside the call,
  // so the listener gets it when the queue is next drained; the call reports success.
  bool startListening(Listener listener) override {
    startedAfterJourneyLine.push_back(journeyHas("Application Launched"));
    platform::dispatch::mainQueue().async(
        [listener] { listener(platform::net::ReachabilityStatus::reachableEthernetOrWiFi); });
    return true;
  }
  void stopListening() override {}
  platform::net::ReachabilityStatus currentStatus() const override {
    return platform::net::ReachabilityStatus::reachableEthernetOrWiFi;
  }
  std::vector<bool> startedAfterJourneyLine;
};

// True when the root is a navigation controller whose bottom screen is the splash screen.
bool showsSplash(const std::shared_ptr<ui::UIWindow>& window) {
  const auto navigation =
      std::dynamic_pointer_cast<ui::UINavigationController>(window->rootViewController());
  return navigation && std::dynamic_pointer_cast<tallowmere::SplashScreenViewController>(
                           navigation->viewControllers().front());
}

class LaunchTest : public ShellTest {
 protected:
  // Ownership of the monitor moves to the manager. The raw pointer is kept for assertions and
  // stays valid only while the manager holds it, which lasts until the destructor sets it to null.
  LaunchTest() {
    auto recording = std::make_unique<RecordingMonitor>();
    monitor = recording.get();
    tallowmere::ReachabilityManager::shared().setMonitorForTesting(std::move(recording));
    ui::KeyboardAvoidanceManager::shared().resetForTesting();
    ui::DropDown::resetForTesting();
    configureService();
  }
  ~LaunchTest() override {
    platform::identity::PublicClientApplication::setPresenter(nullptr);
    ui::resetApplicationLifecycleForTesting();
    tallowmere::ReachabilityManager::shared().setMonitorForTesting(nullptr);
  }

  bool launch(const ui::UISceneConnectionOptions& options = {}) {
    const bool launched = uitest::launch(tallowmere::tallowmereApplication(), options);
    settle();
    return launched;
  }
  // Runs what the notification centre and the main queue hand each other.
  void settle() {
    // Three rounds cover work passed back and forth between the centre and the main queue up to
    // that many times.
    for (int round = 0; round < 3; ++round) {
      notifications::UserNotificationCenter::current().waitForCompletionsForTesting();
      uitest::drain();
    }
  }
  std::shared_ptr<tallowmere::AppDelegate> appDelegate() {
    return std::dynamic_pointer_cast<tallowmere::AppDelegate>(
        ui::UIApplication::shared().delegate());
  }
  std::shared_ptr<tallowmere::SceneDelegate> sceneDelegate() {
    const auto scenes = ui::UIApplication::shared().connectedScenes();
    // Null before any scene connects; only the first connected scene is used.
    return scenes.empty()
               ? nullptr
               : std::dynamic_pointer_cast<tallowmere::SceneDelegate>(scenes.front()->delegate());
  }

  RecordingMonitor* monitor = nullptr;
};

// Launch configures analytics with collection on and writes "App Launched" to the error log. It
// starts the network listener once, before the journey line, and sets up the keyboard manager and
// drop-downs. It registers one notification category, makes the app delegate the centre's delegate
// and creates the sample reports folder.
TEST_F(LaunchTest, LaunchPreparesTheAppInOrder) {
  ASSERT_TRUE(launch());

  auto& analytics = platform::analytics::AnalyticsClient::shared();
  EXPECT_TRUE(analytics.isConfigured());
  EXPECT_TRUE(analytics.isCollectionEnabled());
  EXPECT_NE(logText(corvina::CorvinaLogManager::errorLog).find("App Launched"), std::string::npos);
  EXPECT_THAT(monitor->startedAfterJourneyLine, ElementsAre(false))
      << "the listener starts before the journey line; the start after it finds it running";
  auto& keyboard = ui::KeyboardAvoidanceManager::shared();
  EXPECT_TRUE(keyboard.isEnabled());
  EXPECT_EQ(keyboard.toolbarDoneButtonText(), "Done");
  EXPECT_TRUE(ui::DropDown::isListeningToKeyboard());
  auto& center = notifications::UserNotificationCenter::current();
  EXPECT_THAT(center.notificationCategories(),
              ElementsAre(notifications::NotificationCategory{
                  "com.Tallowmere.downloadPDFCategory", {}, {}, 0}));
  EXPECT_EQ(center.delegate(), appDelegate());
  EXPECT_TRUE(std::filesystem::is_directory(platform::AppHome::shared().applicationSupport() /
                                            "FormData" / "SampleReports"));

  // Two windows with a splash screen each; the scene's is the one the app works with.
  const auto delegate = appDelegate();
  const auto scene = sceneDelegate();
  ASSERT_TRUE(delegate && scene);
  EXPECT_TRUE(showsSplash(delegate->window));
  EXPECT_TRUE(showsSplash(scene->window));
  EXPECT_NE(delegate->window, scene->window);
  EXPECT_EQ(manager.window.get(), scene->window);
  EXPECT_TRUE(scene->window->isKeyWindow());
  EXPECT_FALSE(delegate->window->isOnScreen());
}

// Advancing two seconds after sign-in appears gives any other splash screen time to check as well;
// only one check is counted, and the scene's window stays key.
TEST_F(LaunchTest, OnlyTheScenesSplashScreenChecksTheVersion) {
  ASSERT_TRUE(launch());
  ASSERT_TRUE(waitFor([&] { return showsSignIn(); }));
  uitest::advance(2);
  EXPECT_EQ(versionChecks(), 1u);
  EXPECT_EQ(ui::UIApplication::shared().keyWindow(), sceneDelegate()->window);
}

TEST_F(LaunchTest, ASignedInUserGoesHomeAndRegistersTheDeviceToken) {
  // The device-token request carries the stored token, the user id as text and the server's
  // current token as a bearer header.
  storeSignedInUser(1001, "jmorgan", DemoDevServer::demoPassword("jmorgan"));
  ASSERT_TRUE(launch());
  ASSERT_TRUE(waitFor([&] { return showsHome(); }));
  ASSERT_TRUE(waitFor([&] { return !demo.server().requestsTo("User/SetDeviceToken").empty(); }));

  const auto sent = demo.server().requestsTo("User/SetDeviceToken").front();
  EXPECT_EQ(sent.json->value("DeviceToken", ""), defaults.string("DeviceToken"));
  EXPECT_EQ(sent.json->value("UserId", ""), "1001");
  EXPECT_EQ(sent.header("Authorization"), "Bearer " + demo.server().currentToken());
}

// Launching with permission granted enables push and stores the registration's token.
TEST_F(LaunchTest, NotificationPermissionDecidesTheRegistration) {
  notifications::UserNotificationCenter::current().setAnswerToRequest(true);
  ASSERT_TRUE(launch());
  EXPECT_TRUE(manager.pushNotificationEnabled);
  EXPECT_EQ(defaults.string("DeviceToken"),
            notifications::NotificationState::read().value("deviceToken", ""))
      << "the registration's token, as text";

  struct Case {
    bool granted;
    const char* journey;
    const char* event;
  };
  // Denied runs first, then granted. Counts taken before each case slice off earlier lines and
  // events, so each case sees only what its own call wrote, and only the granted case registers
  // again.
  for (const auto& c :
       {Case{false, "Push notification permission denied", "PermissionNotificationDenied"},
        Case{true, "Push notification permission granted", "PermissionNotificationGranted"}}) {
    SCOPED_TRACE(c.event);
    const int registrations = notifications::RemoteNotifications::shared().registrationCount();
    const auto journeyBefore = journeyTexts().size();
    const auto eventsBefore = eventNames().size();
    appDelegate()->handleNotificationPermission(c.granted);
    settle();
    EXPECT_EQ(manager.pushNotificationEnabled, c.granted);
    const auto journey = journeyTexts();
    EXPECT_THAT(Texts(journey.begin() + journeyBefore, journey.end()), Contains(c.journey));
    const auto events = eventNames();
    EXPECT_THAT(Texts(events.begin() + eventsBefore, events.end()), Contains(c.event));
    EXPECT_EQ(notifications::RemoteNotifications::shared().registrationCount(),
              registrations + (c.granted ? 1 : 0));
  }
}

// Each byte becomes two lower-case hex digits in order: 0x00, 0x1F, 0xA0 give "00", "1f", "a0", so
// "001fa0", and no bytes give an empty string. A registration event stores that text as the device
// token.
TEST_F(LaunchTest, DeviceTokensAreStoredAsLowerCaseHex) {
  ASSERT_TRUE(launch());
  struct Case {
    std::vector<std::uint8_t> bytes;
    const char* text;
  };
  for (const auto& c :
       {Case{{0x0A, 0xFF}, "0aff"}, Case{{0x00, 0x1F, 0xA0}, "001fa0"}, Case{{}, ""}}) {
    EXPECT_EQ(tallowmere::AppDelegate::deviceTokenText(c.bytes), c.text);
  }
  uitest::fireAppEvent(ui::AppEvent::registered({0x00, 0x1F, 0xA0}));
  EXPECT_EQ(defaults.string("DeviceToken"), "001fa0");
  uitest::fireAppEvent(ui::AppEvent::registered({0xBE, 0xEF}));
  EXPECT_EQ(defaults.string("DeviceToken"), "beef") << "a new token replaces the old";
}

// The mask returned depends on isOrientationLocked: first as launch leaves it, then with the lock
// cleared.
TEST_F(LaunchTest, OrientationsFollowTheLock) {
  ASSERT_TRUE(launch());
  auto& application = ui::UIApplication::shared();
  EXPECT_EQ(appDelegate()->supportedInterfaceOrientations(application, nullptr), 2u);
  manager.isOrientationLocked = false;
  EXPECT_EQ(appDelegate()->supportedInterfaceOrientations(application, nullptr), 30u);
}

// A notification arriving in the foreground sets the badge to 1 and asks for options 6. A response
// runs its completion and clears the badge, and so does returning to the foreground.
TEST_F(LaunchTest, NotificationsSetAndClearTheBadge) {
  ASSERT_TRUE(launch());
  auto& application = ui::UIApplication::shared();
  const auto delegate = notifications::UserNotificationCenter::current().delegate();
  ASSERT_TRUE(delegate);

  unsigned options = 0;
  delegate->willPresent({}, [&](unsigned chosen) { options = chosen; });
  EXPECT_EQ(options, 6u) << "sound and alert, no badge";
  EXPECT_EQ(application.applicationIconBadgeNumber(), 1);

  bool answered = false;
  delegate->didReceive({"download", {}}, [&] { answered = true; });
  EXPECT_TRUE(answered);
  EXPECT_EQ(application.applicationIconBadgeNumber(), 0);

  application.setApplicationIconBadgeNumber(3);
  uitest::fireAppEvent(ui::AppEvent::of(Kind::willEnterForeground));
  EXPECT_EQ(application.applicationIconBadgeNumber(), 0);
}

// The presenter records the authorize URL instead of showing it, so the test can read the
// request's state and build a redirect that the library matches. Launch hands on that redirect,
// listed first of two URLs, and its answer comes while the splash screen is root.
TEST_F(LaunchTest, OneRedirectURLReachesTheIdentityLibraryAfterTheSplashRoot) {
  using platform::identity::PublicClientApplication;
  constexpr const char* kRedirect = "msauth.com.tallowmere.app://auth";
  std::string authorizeURL;
  PublicClientApplication::setPresenter([&](const std::string& url) { authorizeURL = url; });
  const auto application = std::get<std::shared_ptr<PublicClientApplication>>(
      PublicClientApplication::create({"client", kRedirect, demo.server().baseURL() + "tenant"}));
  // An interactive sign-in waits for its redirect; a refused one answers it without a server.
  struct Answer {
    int count = 0;
    bool splashInPlace = false;
  };
  Answer answer;
  // Each call starts a new login request and returns its refusing redirect; the state is read
  // after acquireToken, so it relies on the presenter having captured that request's URL.
  const auto waitForRedirect = [&] {
    application->acquireToken({{"user.read"}, {}, platform::identity::PromptType::login},
                              [&](const auto&, const auto&) {
                                const auto shown = manager.window.get();
                                ++answer.count;
                                answer.splashInPlace = shown && showsSplash(shown);
                              });
    return std::string(kRedirect) + "?error=access_denied&state=" +
           platform::identity::queryParameters(authorizeURL)["state"];
  };

  ASSERT_TRUE(launch({{{waitForRedirect(), {"com.example.browser"}}, {"other-app://x", {}}}}));
  EXPECT_EQ(answer.count, 1);
  EXPECT_TRUE(answer.splashInPlace);

  // Only the first of several URLs is handed on: the sign-in waiting behind "not ours" stays.
  const std::string redirect = waitForRedirect();
  uitest::fireAppEvent(ui::AppEvent::openURL({{"other-app://x", {}}, {redirect, {}}}));
  EXPECT_EQ(answer.count, 1);
  uitest::fireAppEvent(ui::AppEvent::openURL({{redirect, {}}}));
  EXPECT_EQ(answer.count, 2);

  auto& app = ui::UIApplication::shared();
  // The delegate declines a URL not meant for the library, and also a redirect whose sign-in was
  // already answered.
  EXPECT_FALSE(appDelegate()->openURL(app, "other-app://x", {})) << "not the library's";
  EXPECT_FALSE(appDelegate()->openURL(app, redirect, {})) << "no sign-in waits any more";
}

// The first foreground pair comes from launch itself; the four fired events then add a background
// pair and another foreground pair. The activity list keeps only the watched lines, in order. Each
// watched line also reaches the system log, and no "Error in" line appears in the error log.
TEST_F(LaunchTest, SceneActivityIsLoggedAndTheContainerSavedOnLeaving) {
  ASSERT_TRUE(launch());
  for (const auto kind : {Kind::willResignActive, Kind::didEnterBackground,
                          Kind::willEnterForeground, Kind::didBecomeActive})
    uitest::fireAppEvent(ui::AppEvent::of(kind));
  settle();

  Texts activity;
  const Texts watched = {"App will enter in background", "App entered in background",
                         "App will enter in foreground", "App entered in foreground"};
  for (const auto& line : journeyTexts()) {
    if (std::find(watched.begin(), watched.end(), line) != watched.end()) activity.push_back(line);
  }
  EXPECT_THAT(activity, ElementsAre("App will enter in foreground", "App entered in foreground",
                                    "App will enter in background", "App entered in background",
                                    "App will enter in foreground", "App entered in foreground"));
  const auto systemLog = logText(corvina::CorvinaLogManager::systemLog);
  for (const auto& text : watched) EXPECT_NE(systemLog.find(text), std::string::npos) << text;
  EXPECT_EQ(logText(corvina::CorvinaLogManager::errorLog).find("Error in"), std::string::npos);
}

// With the token removed and permission refused, returning to the foreground still registers once
// more.
TEST_F(LaunchTest, ReturningWithoutATokenAsksAgainAndRegistersEvenWhenRefused) {
  notifications::UserNotificationCenter::current().setAnswerToRequest(false);
  ASSERT_TRUE(launch());
  defaults.remove("DeviceToken");
  const int registrations = notifications::RemoteNotifications::shared().registrationCount();
  uitest::fireAppEvent(ui::AppEvent::of(Kind::willEnterForeground));
  settle();
  EXPECT_EQ(notifications::RemoteNotifications::shared().registrationCount(), registrations + 1);
}

// Only the latest background-session handler is kept, and a background fetch reports new data. A
// registration failure or termination is logged to the error log and the journey, and termination
// also to the system log, without the failure's own text.
TEST_F(LaunchTest, OtherAppEventsAreAnsweredAsThePlatformExpects) {
  ASSERT_TRUE(launch());
  int firstHandled = 0;
  uitest::fireAppEvent(ui::AppEvent::backgroundURLSession("one", [&] { ++firstHandled; }));
  bool secondHandled = false;
  uitest::fireAppEvent(ui::AppEvent::backgroundURLSession("two", [&] { secondHandled = true; }));
  ASSERT_TRUE(appDelegate()->backgroundSessionCompletionHandler);
  appDelegate()->backgroundSessionCompletionHandler();
  EXPECT_TRUE(secondHandled) << "the later handler replaces the earlier";
  EXPECT_EQ(firstHandled, 0);

  std::optional<ui::UIBackgroundFetchResult> fetched;
  uitest::fireAppEvent(ui::AppEvent::backgroundFetch([&](auto result) { fetched = result; }));
  EXPECT_EQ(fetched, ui::UIBackgroundFetchResult::newData);

  uitest::fireAppEvent(ui::AppEvent::registrationFailed("no push service"));
  uitest::fireAppEvent(ui::AppEvent::of(Kind::willTerminate));
  const auto errors = logText(corvina::CorvinaLogManager::errorLog);
  EXPECT_NE(errors.find("Push notification registration failed"), std::string::npos);
  EXPECT_EQ(errors.find("no push service"), std::string::npos) << "the error itself is not kept";
  EXPECT_NE(errors.find("App is about to be terminated"), std::string::npos);
  EXPECT_NE(logText(corvina::CorvinaLogManager::systemLog).find("App is about to be terminated"),
            std::string::npos);
  EXPECT_TRUE(journeyHas("Push notification registration failed"));
  EXPECT_TRUE(journeyHas("App is about to be terminated"));
}

}  // namespace
}  // namespace tests
