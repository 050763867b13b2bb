/*
 * Builds the cycle-count test world: a demo dev server signed in as jmorgan, a fake camera with
 * authorization granted, a reachability probe driven by the fixture's online flag, and the app's
 * home container shown in a window. Tests open the cycle count screen on the dashboard's
 * navigation stack and feed it serials, either typed or shown to the camera as Code128 images.
 * They then settle, which repeatedly waits for loaders to go and advances virtual time. Helpers
 * break and restore the service, change role rights and read back what the server recorded. The
 * destructor stops the camera and settles before tearing down, so requests still in flight finish
 * first.
 */
#include "tests/app/cyclecount/CycleCountFixture.h"

#include <algorithm>
#include <chrono>
#include <fstream>

#include "app/core/DefaultsKeys.h"
#include "app/core/InternetReachability.h"
#include "app/model/CoreDataManager.h"
#include "app/model/LoginDetails.h"
#include "app/model/Role_Authorization.h"
#include "app/shell/ContainerViewController.h"
#include "app/shell/DashboardNavigationController.h"
#include "app/signin/SignInLists.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/RoundedSegmentedControl.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/forms/FormManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/AVCaptureDevice.h"
#include "platform/media/CameraFrames.h"
#include "platform/media/CameraSettings.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/support/AppWindow.h"
#include "tests/support/CodeImages.h"
#include "tests/support/JourneyLog.h"

namespace tests {
namespace {

namespace media = platform::media;
namespace uitest = platform::ui::testing;

platform::store::ManagedObjectContext& mainContext() {
  return *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
}

}  // namespace

CycleCountTest::CycleCountTest() {
  tallowmere::CoreDataManager::shared().resetForTesting();
  manager.resetForTesting();
  manager.resetKeychainServerForTesting();
  media::CameraFrames::shared().resetForTesting();
  media::AVCaptureDevice::resetForTesting();
  // The camera settings file is written so the scanner sees camera access as authorized.
  std::ofstream(media::CameraSettings::file()) << R"({"authorization": "authorized"})";
  tallowmere::setServiceUrl(devServer.server().baseURL());
  tallowmere::setTenantCode(DemoDevServer::tenantCode());
  // The probe captures the online pointer, so goOffline flipping *online changes what every later
  // probe reports.
  tallowmere::InternetReachability::setProbeForTesting(
      [online = online]() -> std::optional<platform::net::ReachabilityStatus> {
        return *online ? platform::net::ReachabilityStatus::reachableEthernetOrWiFi
                       : platform::net::ReachabilityStatus::notReachable;
      });
  // The reply's JSON feeds both the saved user and the queued sign-in list tasks; the drain below
  // lets those tasks run.
  const auto reply = devServer.passwordSignIn("jmorgan", DemoDevServer::demoPassword("jmorgan"));
  EXPECT_EQ(reply.status, 200);
  manager.saveUser(tallowmere::LoginDetails(*reply.json), std::nullopt, "");
  tallowmere::queueSignInListTasks(*reply.json);
  manager.company.set("100");
  manager.serviceCenter.set("SC101");
  uitest::drain();
  // The form engine is reset after the drain, once the queued sign-in work has run.
  platform::forms::FormManager::sharedInstance().resetForTesting();
  mountHome();
}

void CycleCountTest::mountHome() {
  // Home as the app shows it: the container with the dashboard's navigation stack.
  container = std::dynamic_pointer_cast<tallowmere::ContainerViewController>(
      tallowmere::ContainerViewController::instantiate());
  EXPECT_TRUE(container) << "the storyboard gives the container";
  window = showInAppWindow(container);
  uitest::drain();
  // Null checks turn a missing container or navigation into failed expectations instead of a
  // crash.
  navigation = container ? container->dashboardNavigation() : nullptr;
  EXPECT_TRUE(navigation) << "the container holds the dashboard's navigation";
  first = navigation ? navigation->topViewController() : nullptr;
}

CycleCountTest::~CycleCountTest() {
  // The capture session is stopped before settling so no camera frames arrive during teardown.
  if (screen && screen->barcodeScannerView && screen->barcodeScannerView->captureSession) {
    screen->barcodeScannerView->captureSession->stopRunning();
  }
  // Requests on their way finish before the server and the home go.
  settle();
  media::CameraFrames::shared().resetForTesting();
  tallowmere::InternetReachability::setProbeForTesting({});
  tallowmere::setServiceUrl("");
  tallowmere::setTenantCode("");
  manager.multiscanDataArray.set({});
  // Clearing the root drops the screens before the manager's window is unset.
  if (window) window->setRootViewController(nullptr);
  manager.window.set(nullptr);
  platform::forms::FormManager::sharedInstance().resetForTesting();
  tallowmere::CoreDataManager::shared().resetForTesting();
}

std::shared_ptr<tallowmere::CycleCountScannerViewController> CycleCountTest::openCycleCount() {
  screen = std::dynamic_pointer_cast<tallowmere::CycleCountScannerViewController>(
      tallowmere::CycleCountScannerViewController::instantiate());
  EXPECT_TRUE(screen) << "the storyboard gives the cycle count screen";
  // Returns null without showing anything if either the screen or the container is missing.
  if (!screen || !container) return nullptr;
  container->show(screen);
  // The screen counts as ready once it has asked the dev server for kOfficePath; waitFor gives up
  // after 10 seconds.
  EXPECT_TRUE(waitFor([this] { return !requestsTo(kOfficePath).empty(); }));
  settle();
  return screen;
}

void CycleCountTest::settle(double seconds) {
  // Three rounds, because finishing one request can start another. Each round waits for the
  // loaderViewTag view to go, drains, advances virtual time by seconds, then drains what that
  // released.
  for (int round = 0; round < 3; ++round) {
    waitFor([] { return !uitest::findByTag(tallowmere::loaderViewTag); });
    uitest::drain();
    uitest::advance(seconds);
    uitest::drain();
  }
}

bool CycleCountTest::cameraRunning() {
  return waitFor([this] {
    return screen && screen->barcodeScannerView && screen->barcodeScannerView->captureSession &&
           screen->barcodeScannerView->captureSession->isRunning();
  });
}

void CycleCountTest::showCode(const std::string& text) {
  ASSERT_TRUE(cameraRunning()) << "the camera runs before a code is shown";
  // Each shown code overwrites the same code.png in the test's home.
  const auto image = home.path() / "code.png";
  ASSERT_TRUE(writeCodeImage(image, "Code128", text));
  media::CameraFrames::shared().show(image);
  uitest::drain();
}

void CycleCountTest::typeSerial(const std::string& text) {
  ASSERT_TRUE(uitest::typeText(screen->textFieldSerialNumber.get(), text));
  ASSERT_TRUE(uitest::tap(screen->btnGo.get()));
  uitest::drain();
}

void CycleCountTest::switchToMultipleScan() {
  auto control = screen->segmentControl.get();
  ASSERT_TRUE(control);
  ASSERT_EQ(control->buttons().size(), 2u);
  ASSERT_TRUE(uitest::tap(control->buttons()[1]));
  settle();
}

bool CycleCountTest::answerPopup(const std::string& title) {
  for (const auto& view : uitest::allViews()) {
    auto button = std::dynamic_pointer_cast<platform::ui::UIButton>(view);
    if (button && button->window() && !button->isHidden() &&
        button->title(platform::ui::UIControl::normal) == title) {
      // A button that refuses the tap is skipped and the search goes on; if no on-screen button
      // matches, the title is tried as an alert action.
      if (!uitest::tap(button)) continue;
      uitest::drain();
      return true;
    }
  }
  return uitest::tapAlertAction(title);
}

void CycleCountTest::grantRole(const std::string& code, bool authorize) {
  for (auto& row : tallowmere::Role_Authorization::fetchList(mainContext())) {
    // Every role row with that menu code is changed, then the main context is saved once.
    if (row.roleMenuCode() == code) row.setAuthorize(authorize);
  }
  mainContext().save();
}

void CycleCountTest::breakService(Outage outage, std::string_view path) {
  switch (outage) {
    case Outage::json503:
      // json503 queues a 503 with a JSON error body for that path on the dev server.
      devServer.server().enqueueAnswer(std::string(path), {503, R"({"ErrorDescription":"down"})"});
      return;
    case Outage::noAnswer:
      // noAnswer points the app at a local port that refuses connections; path plays no part here.
      tallowmere::setServiceUrl("http://127.0.0.1:" +
                                std::to_string(RawSocketServer::refusedPort()) + "/");
      return;
    case Outage::dropped:
      // dropped starts a raw server that closes the connection without answering and points the
      // app at it.
      faultyService.emplace(RawSocketServer::Fault::closeWithoutAnswer);
      tallowmere::setServiceUrl(faultyService->url());
      return;
  }
}

void CycleCountTest::restoreService() {
  tallowmere::setServiceUrl(devServer.server().baseURL());
  // Both kinds of outage are undone: the URL goes back to the dev server and any raw server is
  // destroyed.
  faultyService.reset();
}

std::shared_ptr<platform::ui::UIAlertController> CycleCountTest::outageAlert() {
  auto alert = std::dynamic_pointer_cast<platform::ui::UIAlertController>(uitest::topScreen());
  // Only an alert on top with exactly the service-unavailable message counts; any other top screen
  // gives null.
  if (!alert || alert->message() != "Tallowmere+ services are currently unavailable. Kindly try "
                                    "after sometime") {
    return nullptr;
  }
  return alert;
}

long CycleCountTest::outageAlertsShown() {
  const auto texts = journeyTexts();
  // Counts ServiceNotAvailablePopup entries in the journey log, so a popup shown twice counts
  // twice.
  return std::count(texts.begin(), texts.end(), "ServiceNotAvailablePopup");
}

void CycleCountTest::goOffline() {
  *online = false;
  manager.setConnected(false);
}

std::vector<tallowmere::devserver::RecordedRequest> CycleCountTest::requestsTo(
    std::string_view path) {
  return devServer.server().requestsTo(path);
}

std::vector<std::string> CycleCountTest::countedUnits() {
  std::vector<std::string> units;
  for (const auto& count : devServer.server().cycleCounts()) units.push_back(count.unitNo);
  return units;
}

bool CycleCountTest::waitFor(const std::function<bool()>& done) {
  // Runs the main queue until done returns true, giving up after 10 seconds.
  return platform::dispatch::mainQueue().runUntil(done, std::chrono::seconds(10));
}

bool CycleCountTest::shows(const std::string& text) {
  for (const auto& view : uitest::allViews()) {
    auto label = std::dynamic_pointer_cast<platform::ui::UILabel>(view);
    if (!label || !label->window() || label->text() != text) continue;
    // A label counts only if it is in a window and neither it nor any ancestor is hidden.
    bool visible = true;
    for (auto at = std::static_pointer_cast<platform::ui::UIView>(label); at;
         at = at->superview()) {
      if (at->isHidden()) visible = false;
    }
    if (visible) return true;
  }
  return false;
}

std::shared_ptr<platform::ui::UIViewController> CycleCountTest::top() const {
  return navigation->topViewController();
}

std::vector<std::string> CycleCountTest::stackClasses() const {
  std::vector<std::string> classes;
  // Class names run from the bottom of the navigation stack to its top.
  for (const auto& controller : navigation->viewControllers()) {
    classes.emplace_back(controller->className());
  }
  return classes;
}

}  // namespace tests
