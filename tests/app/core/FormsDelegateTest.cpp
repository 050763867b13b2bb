/*
 * Exercises the forms manager's delegate behaviour against a local development server: fetching an
 * engine token, resending an email and showing its popups, leaving the forms screens, toggling the
 * menu, orientation, and logging. Each test builds on FormsTest. That base fixture resets the
 * engine and shows the container in a window. This fixture also points the service URL and tenant
 * code at the local server and forces the reachability probe to report a connection, and its
 * destructor undoes all three. Network answers are scripted per path with enqueueAnswer, and
 * requestsTo reads back what was sent so bodies and headers can be checked. UI results are checked
 * by finding popups by class and tapping their Ok button.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <mutex>

#include "app/core/BearerToken.h"
#include "app/core/FormsLaunch.h"
#include "app/core/InternetReachability.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/Presenters.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/forms/FormsAnalyticsRequest.h"
#include "platform/forms/QuillmoorFormsViewController.h"
#include "platform/forms/QuillmoorNavigationController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/DeviceOrientation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/core/FormsFixture.h"
#include "tests/support/LocalDevServer.h"
#include "tests/support/Signal.h"

namespace tests {
namespace {

using nlohmann::json;
using platform::forms::QuillmoorNavigationController;
using platform::ui::UIViewController;
using tallowmere::devserver::DevServer;
using tallowmere::devserver::ScriptedAnswer;
using ::testing::HasSubstr;
namespace uitest = platform::ui::testing;

// Path of the resend-email endpoint, used both to script the server's answers and to read back the
// requests it received.
constexpr std::string_view kResendPath = "Notification/ResendEmail";

// Adds the local server and the two-deep navigation stack that launchInHost builds. root, host and
// navigation are members so a test can inspect the stack after the forms leave it.
class FormsDelegateTest : public FormsTest {
 protected:
  FormsDelegateTest() {
    // Every request the manager makes then reaches the local server, where it can be scripted and
    // inspected.
    tallowmere::setServiceUrl(server.baseURL());
    tallowmere::setTenantCode("T01");
    // Online paths run whatever the machine's real network is. The offline test goes offline
    // through a user default instead of this probe.
    tallowmere::InternetReachability::setProbeForTesting(
        [] { return platform::net::ReachabilityStatus::reachableEthernetOrWiFi; });
  }
  ~FormsDelegateTest() override {
    // These settings are process-wide, so they are cleared here to keep them from leaking into
    // later tests.
    tallowmere::InternetReachability::setProbeForTesting({});
    tallowmere::setServiceUrl("");
    tallowmere::setTenantCode("");
  }

  // Looks up the named log's path through the log manager; a missing or unreadable file gives an
  // empty string, so substring checks fail rather than throw.
  static std::string readLog(std::string_view name) {
    return platform::readWholeFile(corvina::CorvinaLogManager::shared().logFilePath(name))
        .value_or("");
  }
  static std::string journey() { return readLog(corvina::CorvinaLogManager::userJourney); }

  // The title and message of the pop-up of that class, once it shows (real time, for answers
  // that come from the network).
  static std::vector<std::string> awaitPopup(std::string_view popupClass) {
    // Pumps the main queue until a popup of that class exists or ten seconds pass. On timeout
    // popupTexts returns an empty vector, so the caller's comparison fails instead of hanging.
    platform::dispatch::mainQueue().runUntil(
        [popupClass] { return !uitest::findAllByClass(popupClass).empty(); },
        std::chrono::seconds(10));
    return popupTexts(popupClass);
  }

  // Forms launched for U-100 inside `host`, which sits on top of a navigation stack of two.
  std::shared_ptr<QuillmoorNavigationController> launchInHost() {
    // Launching needs a signed-in user and the configuration rows; without the rows the launch
    // shows the service-down popup instead.
    signIn();
    configure();
    root = std::make_shared<UIViewController>();
    host = std::make_shared<UIViewController>();
    navigation = std::make_shared<platform::ui::UINavigationController>(root);
    // Pushing host over root makes the stack two deep, so the exit test can tell a pop to the root
    // (size 1) from staying on host (size 2).
    navigation->pushViewController(host, false);
    window->setRootViewController(navigation);
    // Lets the window finish installing the stack before the launch looks at host.
    uitest::drain();
    tallowmere::FormsLaunch launch;
    launch.unitNo = "U-100";
    launch.viewController = host;
    launch.launchType = 4;
    manager.launchForms(launch);
    settle();
    // Gives null when the launch embedded nothing or its first child is not the forms navigation
    // controller; callers ASSERT on the result.
    return host->children().empty()
               ? nullptr
               : std::dynamic_pointer_cast<QuillmoorNavigationController>(host->children()[0]);
  }

  // Holds both arguments of the generateToken callback, so a test can check the token and the
  // error together.
  struct TokenAnswer {
    std::string token;
    std::optional<platform::Error> error;
  };
  TokenAnswer engineToken() {
    TokenAnswer answer;
    Signal answered;
    int calls = 0;
    // The callback captures locals by reference, which is sound because wait below blocks until it
    // raises the signal.
    manager.generateToken(
        [&](const std::string& token, const std::optional<platform::Error>& error) {
          answer = {token, error};
          ++calls;
          answered.raise();
        });
    // Fails the test if the signal is never raised. The count then shows the callback ran exactly
    // once, not once per failure path.
    EXPECT_TRUE(answered.wait());
    EXPECT_EQ(calls, 1);
    return answer;
  }

  LocalDevServer devServer;
  DevServer& server = devServer.server();
  std::shared_ptr<UIViewController> root;
  std::shared_ptr<UIViewController> host;
  std::shared_ptr<platform::ui::UINavigationController> navigation;
};

// A successful fetch stores the token as the bearer token and also hands it to the caller.
TEST_F(FormsDelegateTest, EngineTokenBetweenQuotesIsStoredAndHandedOver) {
  signIn();
  const auto answer = engineToken();
  EXPECT_FALSE(answer.error);
  EXPECT_FALSE(answer.token.empty());
  EXPECT_EQ(answer.token, server.currentToken());
  EXPECT_EQ(tallowmere::BearerToken::read(), answer.token);
  const auto requests = server.requestsTo(DevServer::kTokenPath);
  ASSERT_EQ(requests.size(), 1u);
  // The body combines the tenant code set in the fixture constructor with the sample user's name,
  // id and employee code.
  EXPECT_EQ(requests[0].json, (json{{"tenantCode", "T01"},
                                    {"userName", "jdoe"},
                                    {"userId", "4711"},
                                    {"EmployeeCode", "EMP-17"}}));
  EXPECT_FALSE(requests[0].header("Authorization")) << "sent without the bearer header";
}

TEST_F(FormsDelegateTest, EngineTokenFailuresGiveTheUnauthorizedError) {
  // Each answer is a different way for the token fetch to fail: a non-2xx status, JSON instead of
  // quoted text, a one-character body, HTML, a quoted value with an embedded CRLF header, a bare
  // number, empty quotes, and a 10 MiB quoted value. Every one must give the same error.
  const std::vector<ScriptedAnswer> failures = {
      {500, R"({"error":"Server fault"})"},
      {200, R"({"token":"abc"})"},   // not a text
      {200, "x", {}, "text/plain"},  // one character
      {401, R"({"ErrorDescription":"User is unauthorized."})"},
      // No token a header can carry.
      {200, "<html>\n<body>Sign in to the portal</body>\n</html>\n", {}, "text/html"},
      {200, "\"abc\r\nX-Injected: yes\"", {}, "text/plain"},
      {200, "12345", {}, "text/plain"},
      {200, "\"\"", {}, "text/plain"},
      {200, "\"" + std::string(10 * 1024 * 1024, 'a') + "\"", {}, "text/plain"},
  };
  // Signing in first gives the stored bearer token a known value, so the last check can prove that
  // no failure overwrote it.
  signIn();
  for (const auto& failure : failures) {
    // Only the first 40 characters go into the trace, so the 10 MiB case does not flood the
    // failure output.
    SCOPED_TRACE(failure.body.substr(0, 40));
    server.enqueueAnswer(DevServer::kTokenPath, failure);
    const auto answer = engineToken();
    EXPECT_EQ(answer.token, "");
    ASSERT_TRUE(answer.error);
    // Every failure collapses to one error shape: this domain, code 401, and a single "error"
    // entry in userInfo.
    EXPECT_EQ(answer.error->domain, "NSPOSIXErrorDomain");
    EXPECT_EQ(answer.error->code, 401);
    EXPECT_EQ(answer.error->userInfo,
              (std::map<std::string, std::string>{{"error", "User is unauthorized."}}));
    EXPECT_EQ(tallowmere::BearerToken::read(), sampleUser().jwtToken.value()) << "unchanged";
  }
}

TEST_F(FormsDelegateTest, ResendEmailAnswersTable) {
  const std::string sent = "Email has been sent successfully to member from the group.";
  const std::string notSent = "Email could not be sent to member from the group.";
  const std::string setupMissing =
      "Could not send notification due to setup is missing. Please contact Administrator.";
  struct Case {
    ScriptedAnswer answer;
    std::string_view popupClass;
    std::vector<std::string> texts;
  };
  // The table maps each answer to a popup. A 200 plain-text body containing success in any letter
  // case gives the success popup, and ReportNotFound wins even when success also appears. Either
  // setup-missing marker gives the setup message. Anything else gives the generic not-sent error:
  // another word, JSON, an empty body, a 201 or a 500.
  const std::vector<Case> cases = {
      {{200, "Success", {}, "text/plain"}, "SubmitSuccessView", {"Success", sent}},
      {{200, "Mail SUCCESSFUL", {}, "text/plain"}, "SubmitSuccessView", {"Success", sent}},
      {{200, "ReportNotFound, no success", {}, "text/plain"},
       "SubmitFailureView",
       {"", "Report is not available yet. Please try again after some time."}},
      {{200, "notifSetupMissing", {}, "text/plain"}, "SubmitFailureView", {"Error", setupMissing}},
      {{200, "EmailTemplateSetupMissing", {}, "text/plain"},
       "SubmitFailureView",
       {"Error", setupMissing}},
      {{200, "Queued", {}, "text/plain"}, "SubmitFailureView", {"Error", notSent}},
      {{200, R"({"status":"success"})"}, "SubmitFailureView", {"Error", notSent}},
      {{200, "", {}, "text/plain"}, "SubmitFailureView", {"Error", notSent}},
      {{201, "Success", {}, "text/plain"}, "SubmitFailureView", {"Error", notSent}},
      {{500, R"({"error":"boom"})"}, "SubmitFailureView", {"Error", notSent}},
  };
  // Signing in makes the Authorization header carry the sample user's token, which the last check
  // compares.
  signIn();
  const auto screen = std::make_shared<UIViewController>();
  window->setRootViewController(screen);
  uitest::drain();
  // All cases share one screen, so each round must dismiss its popup with Ok. Otherwise awaitPopup
  // would find the previous round's popup of the same class at once.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer.body + " / " + std::to_string(c.answer.status));
    server.enqueueAnswer(kResendPath, c.answer);
    manager.resendEmail(screen, "TX-1", "RC-1", "IDM-1");
    // This check runs before the main queue is pumped, so the loader must be added before the
    // request is answered.
    EXPECT_TRUE(screen->view()->viewWithTag(tallowmere::loaderViewTag)) << "loader while sent";
    EXPECT_EQ(awaitPopup(c.popupClass), c.texts);
    EXPECT_FALSE(screen->view()->viewWithTag(tallowmere::loaderViewTag)) << "loader hidden";
    uitest::tap(uitest::findByText("Ok"));
    EXPECT_TRUE(uitest::findAllByClass(c.popupClass).empty());
  }
  const auto requests = server.requestsTo(kResendPath);
  // One request per case shows that each call sent exactly once, with no retry and no skipped
  // send.
  ASSERT_EQ(requests.size(), cases.size());
  // Only the first body is compared, because every case passes the same three identifiers.
  EXPECT_EQ(requests[0].json, (json{{"TenantCode", "T01"},
                                    {"TransactionId", "TX-1"},
                                    {"EmployeeCode", "EMP-17"},
                                    {"RentalContractNo", "RC-1"},
                                    {"IDMSession", "IDM-1"}}));
  EXPECT_EQ(requests[0].header("Authorization"), "Bearer " + sampleUser().jwtToken.value());
}

// Offline mode is forced through the user default rather than the reachability probe. In that mode
// no loader appears, the No Internet popup shows, and nothing reaches the server.
TEST_F(FormsDelegateTest, ResendEmailOfflineSendsNothing) {
  platform::UserDefaults::standard().setBool("IsForceOfflineModeActive", true);
  const auto screen = std::make_shared<UIViewController>();
  window->setRootViewController(screen);
  uitest::drain();
  manager.resendEmail(screen, "TX-1", "", "");
  // Checked before draining, so the loader is not even briefly added before the offline popup.
  EXPECT_FALSE(screen->view()->viewWithTag(tallowmere::loaderViewTag));
  uitest::drain();
  EXPECT_EQ(awaitPopup("SubmitFailureView"),
            (std::vector<std::string>{
                "No Internet",
                "You appear to be offline. Please connect to the internet and try again or please "
                "make sure that your app is in online mode."}));
  EXPECT_TRUE(server.requestsTo(kResendPath).empty());
}

// Only a new serial number pops the navigation stack to its root; otherwise host stays on top. In
// both cases the exit restores the navigation bar, detaches the forms screens, resets the tab
// index to -1 and clears the active flag.
TEST_F(FormsDelegateTest, UserExitPopsToTheRootOnlyForANewSerialNumber) {
  for (const bool newSerialNumber : {false, true}) {
    SCOPED_TRACE(newSerialNumber);
    // launchInHost replaces root, host and navigation, so the second round starts from a fresh
    // two-deep stack.
    const auto screens = launchInHost();
    ASSERT_TRUE(screens);
    ASSERT_TRUE(navigation->isNavigationBarHidden());
    manager.isNewSerialNumber = newSerialNumber;
    // Set to a non-default value so the exit's reset to -1 is observable.
    manager.selectedTabIndex = 2;

    manager.didExitForms(screens);
    settle();

    EXPECT_EQ(navigation->viewControllers().size(), newSerialNumber ? 1u : 2u);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_TRUE(host->children().empty());
    EXPECT_FALSE(screens->view()->superview());
    EXPECT_EQ(manager.selectedTabIndex, -1);
    EXPECT_FALSE(manager.isQuillmoorActive);
  }
  // Checked once after both rounds, since each exit writes the same journey line.
  EXPECT_THAT(journey(), HasSubstr("User exit from Quillmoor"));
}

// Tapping the close button in the forms screens reaches the same exit path as didExitForms.
TEST_F(FormsDelegateTest, TheFormsScreensCloseButtonLeavesTheForms) {
  const auto screens = launchInHost();
  ASSERT_TRUE(screens);
  ASSERT_TRUE(
      uitest::tap(uitest::findByText(platform::forms::QuillmoorFormsViewController::closeTitle)));
  settle();
  EXPECT_TRUE(host->children().empty());
  EXPECT_FALSE(manager.isQuillmoorActive);
  EXPECT_FALSE(navigation->isNavigationBarHidden());
}

// The container's tab bar loses its selection even when the exiting controller was never launched
// as forms.
TEST_F(FormsDelegateTest, UserExitClearsTheContainersTabSelection) {
  uitest::drain();
  const auto bar = container->tabBar.get();
  ASSERT_TRUE(bar);
  auto item = std::make_shared<platform::ui::UITabBarItem>();
  bar->setItems({item});
  bar->setSelectedItem(item);
  manager.didExitForms(std::make_shared<UIViewController>());
  EXPECT_FALSE(bar->selectedItem());
}

// Two toggles log an open and then a close event and leave the container collapsed. Once the
// window's root is no longer the container, a toggle logs nothing and changes nothing.
TEST_F(FormsDelegateTest, MenuToggleReachesOnlyTheContainer) {
  manager.toggleMenu();
  manager.toggleMenu();
  EXPECT_EQ(eventNames(), (std::vector<std::string>{"OpenMenuClick", "CloseMenuClick"}));
  EXPECT_FALSE(container->isExpanded);

  window->setRootViewController(std::make_shared<UIViewController>());
  manager.toggleMenu();
  EXPECT_EQ(events.size(), 2u);
  EXPECT_FALSE(container->isExpanded);
}

TEST_F(FormsDelegateTest, UnitRefreshOrientationAndLogs) {
  int refreshes = 0;
  auto& center = platform::NotificationCenter::defaultCenter();
  // The observer requires a post with no sender and no payload. It is removed right after the
  // call, so later posts are not counted.
  const auto token =
      center.addObserver("UpdateUnitConfigInfo", [&](const platform::Notification& n) {
        EXPECT_EQ(n.sender, nullptr);
        EXPECT_TRUE(n.userInfo.is_null() || n.userInfo.empty());
        ++refreshes;
      });
  manager.updateUnitConfigInfo();
  center.removeObserver(token);
  EXPECT_EQ(refreshes, 1);

  manager.setOrientationLocked(false);
  EXPECT_FALSE(manager.isOrientationLocked);
  auto& device = platform::ui::DeviceOrientation::shared();
  // Supported orientations follow the manager's lock flag: portrait only when locked, and all
  // otherwise.
  device.setSupportedInterfaceOrientations([this] {
    return manager.isOrientationLocked ? platform::ui::UIInterfaceOrientationMask::portrait
                                       : platform::ui::UIInterfaceOrientationMask::all;
  });
  // Device landscapeLeft has UIKit raw value 3 and maps to interface landscapeRight, because the
  // device and interface orientations are mirrored.
  manager.setDeviceOrientation(static_cast<int>(platform::ui::UIDeviceOrientation::landscapeLeft));
  EXPECT_EQ(device.orientationValue(), 3);
  EXPECT_EQ(device.interfaceOrientation(), platform::ui::UIInterfaceOrientation::landscapeRight);
  manager.setOrientationLocked(true);
  // While locked, the landscapeRight request is refused, so the interface stays at the
  // landscapeRight set above instead of turning to landscapeLeft.
  manager.setDeviceOrientation(static_cast<int>(platform::ui::UIDeviceOrientation::landscapeRight));
  EXPECT_EQ(device.interfaceOrientation(), platform::ui::UIInterfaceOrientation::landscapeRight)
      << "locked: portrait only";

  // A screen view yields two analytics events, screen_view and the screen name with View appended,
  // and logEvent adds one more. Token renewal and error diagnosis add no events and go only to the
  // journey and error logs.
  manager.logScreenView("Inspection");
  manager.logEvent("SubmitClick", "Inspection");
  manager.tokenRenewed();
  manager.logErrorDiagnosis("FormsScreen", "Template missing", "42", "render()");
  EXPECT_EQ(eventNames(),
            (std::vector<std::string>{"screen_view", "InspectionView", "SubmitClick"}));
  EXPECT_THAT(journey(), HasSubstr("\tInspection\n"));
  EXPECT_THAT(journey(), HasSubstr("Token Renewed"));
  EXPECT_THAT(readLog(corvina::CorvinaLogManager::errorLog), HasSubstr("Template missing"));
}

TEST_F(FormsDelegateTest, TheEnginesOwnAnalyticsChangeNothing) {
  const auto screens = launchInHost();
  ASSERT_TRUE(screens);
  const auto journeyBefore = journey();
  const auto eventsBefore = events.size();
  for (const auto& signature : platform::forms::formsAnalyticsSignatures()) {
    // One value per field, chosen by the field's type, so each request matches its signature's
    // shape.
    json values = json::array();
    for (const auto& field : signature.fields) {
      switch (field.type) {
        case platform::forms::FormsValueType::integer:
          values.push_back(7);
          break;
        case platform::forms::FormsValueType::text:
          values.push_back("seven");
          break;
        case platform::forms::FormsValueType::flag:
          values.push_back(true);
          break;
      }
    }
    const platform::forms::FormsAnalyticsRequest request{signature.kind, values,
                                                         json{{"extra", 1}}};
    // The forms screens accept every signature, yet the event count and the journey log afterwards
    // show that nothing was recorded.
    EXPECT_TRUE(screens->reportAnalytics(request)) << signature.kind;
  }
  // The engine's lifecycle callbacks must also leave the analytics and the journey untouched.
  manager.formsDidLoad(json{{"template", 1}});
  manager.hostVersionRequested();
  manager.formsDidUnload(json::object());
  EXPECT_EQ(events.size(), eventsBefore);
  EXPECT_EQ(journey(), journeyBefore);
}

}  // namespace
}  // namespace tests
