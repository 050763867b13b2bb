/*
 * Drives the network speed screen end to end against a local NDT7 server and a demo server that
 * answers the connection check, with network path changes scripted by the test. The fixture
 * installs the scripted path source in NetMonitor, resets the shared configuration, stores
 * discovery settings for the local server and registers a Host as the user log delegate. open()
 * then takes the screen from the manager and pushes it onto a fresh navigation. Tests wait on the
 * main queue for the screen's state or for lines in the network and user journey logs. A last test
 * checks the Mbps figures and rounding helpers directly.
 */
#include <gmock/gmock.h>

#include <mutex>

#include "corvina/LogUtility/CorvinaConfiguration.h"
#include "corvina/LogUtility/CorvinaManager.h"
#include "corvina/NetworkSpeed/CorvinaNavigationController.h"
#include "corvina/NetworkSpeed/NetworkSpeedViewController.h"
#include "corvina/Utility/NetMonitor.h"
#include "corvina/Utility/ViewHelpers.h"
#include "devserver/ndt7/NDT7Server.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ndt7/NDT7Speed.h"
#include "platform/text/NumberText.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/corvina/LogFixture.h"
#include "tests/support/DemoDevServer.h"

namespace tests {
namespace {

namespace ndt7 = platform::ndt7;
namespace net = platform::net;
namespace ui = platform::ui;
using corvina::NetworkSpeedViewController;
using ::testing::HasSubstr;
using ::testing::Not;

// Paths as a test hands them over.
class ScriptedPaths : public net::NWPathSource {
 public:
  // Keeps the callback for send(); returning true reports the source as started.
  bool start(Deliver deliver) override {
    std::lock_guard lock(mutex_);
    deliver_ = std::move(deliver);
    return true;
  }
  void stop() override {}
  void send(net::NWPath::Status status, std::vector<net::InterfaceKind> interfaces = {}) {
    // The callback is copied under the lock and called outside it, so a callback that calls
    // start() or send() again does not block on mutex_, which is not recursive.
    Deliver deliver;
    {
      std::lock_guard lock(mutex_);
      deliver = deliver_;
    }
    // Before start() there is no callback and the path is dropped.
    if (deliver) deliver(net::NWPath{status, std::move(interfaces)});
  }

 private:
  std::mutex mutex_;
  Deliver deliver_;
};

// Counts the delegate calls the screen makes, so tests can check report and back requests.
class Host : public corvina::UserLogDelegate {
 public:
  void sendReportEmail() override { ++reports; }
  void didSelectBack() override { ++backs; }
  int reports = 0;
  int backs = 0;
};

class NetworkSpeedTest : public LogFixture {
 protected:
  NetworkSpeedTest() {
    // NetMonitor takes the source; paths keeps a raw pointer to it so tests can push paths through
    // it.
    auto source = std::make_unique<ScriptedPaths>();
    paths = source.get();
    corvina::NetMonitor::resetForTesting(std::move(source));
    tallowmere::devserver::NDT7ServerOptions options;
    // Each subtest runs 1.3 s, just past the first second that a figure needs (see the short-run
    // test).
    options.duration = std::chrono::milliseconds(1300);
    server = std::make_unique<tallowmere::devserver::NDT7Server>(options);
    auto& configuration = corvina::CorvinaConfiguration::sharedInstance();
    // The configuration is shared: it is reset to defaults so an earlier test leaves nothing
    // behind, then filled with what the run needs.
    configuration = corvina::CorvinaConfiguration{};
    // The server check goes to the demo server, which records requests so a test can count them.
    configuration.testNetworkUrl = demo.url("VarnholtAPI/api/Connection/Test");
    configuration.productName = "tallowmere";
    configuration.serverDateFormat = "yyyy-MM-dd'T'HH:mm:ss.SSSSSSS'Z'";
    // The destructor clears this delegate in its body, before the host member itself is destroyed.
    corvina::CorvinaManager::sharedInstance().setUserLogDelegate(host);
  }
  ~NetworkSpeedTest() override {
    corvina::CorvinaManager::sharedInstance().setUserLogDelegate(nullptr);
    // The UI and main queue are reset after the delegate is cleared, so work queued by this test
    // does not run in the next.
    ui::UIApplication::shared().resetForTesting();
    platform::dispatch::mainQueue().resetForTesting();
  }

  void SetUp() override {
    // The server must be running before its URL and certificate can be stored; a failed ASSERT
    // ends SetUp early.
    ASSERT_TRUE(server->start()) << server->startError();
    const auto caFile = home_.path() / "ndt7-ca.pem";
    ASSERT_TRUE(server->writeAuthorityCertificate(caFile));
    // Stored discovery settings make the speed test locate this local server and accept its
    // certificate.
    ASSERT_TRUE((ndt7::NDT7DiscoverySettings{server->locateURL(), caFile.string()}.store()));
  }

  // The screen as the host gets it, shown at the top of a navigation with a screen below it.
  std::shared_ptr<NetworkSpeedViewController> open() {
    // shown is read right after the call, so the callback is expected to run during it.
    std::shared_ptr<ui::UIViewController> shown;
    corvina::CorvinaManager::sharedInstance().getRootViewController(
        [&](auto, auto screen, auto) { shown = screen; });
    auto screen = std::dynamic_pointer_cast<NetworkSpeedViewController>(shown);
    // Anything other than the speed screen yields nullptr, which each test asserts against.
    if (!screen) return nullptr;
    // If the manager placed the screen in a navigation of its own, that stack is emptied so the
    // screen can be pushed onto the test's.
    if (auto parent = screen->parent()) {
      if (auto navigation = std::dynamic_pointer_cast<ui::UINavigationController>(parent))
        navigation->setViewControllers({});
    }
    // A plain controller at the root gives back and cancel something to pop to; after leaving, the
    // stack holds only it.
    navigation =
        std::make_shared<ui::UINavigationController>(std::make_shared<ui::UIViewController>());
    window = ui::testing::showInWindow(navigation);
    navigation->pushViewController(screen, false);
    // Runs what the push left queued before the screen is handed back.
    ui::testing::drain();
    return screen;
  }

  static bool waitFor(const std::function<bool()>& done) {
    // Runs main-queue work until done returns true or 30 seconds pass; false means the timeout.
    return platform::dispatch::mainQueue().runUntil(done, std::chrono::seconds(30));
  }
  static bool resultsShown(const NetworkSpeedViewController& screen) {
    // The results view stays hidden until the run has an outcome.
    return !screen.viewSpeedTest->isHidden();
  }
  // A run ends with the check of the firm's server, whose answer is logged last.
  bool waitForTheServerCheck() const {
    return waitFor(
        [this] { return networkLog().find("ResponseMessage : Status Code") != std::string::npos; });
  }
  // The run's completion, its last word, has been handled once the journey says it was
  // cancelled for the `count`th time; then what the completion queued runs.
  bool waitForCancellations(std::size_t count) const {
    // The journey log keeps every cancellation of the test, so matches are counted, not just
    // found; searching from at + 1 steps past each match.
    const bool cancelled = waitFor([this, count] {
      const auto journey = readFile(logs() / "UserJourneyLog_5-Mar-2024.txt");
      std::size_t found = 0;
      for (auto at = journey.find(kCancelled); at != std::string::npos;
           at = journey.find(kCancelled, at + 1)) {
        ++found;
      }
      return found >= count;
    });
    // Once the count is reached, work the completion queued is drained before the test looks at
    // the screen.
    ui::testing::drain();
    return cancelled;
  }
  static constexpr const char* kCancelled = "Network Speed test cancelled.";

  std::string networkLog() const { return readFile(logs() / "NetworkLog_5-Mar-2024.txt"); }

  DemoDevServer demo;
  ScriptedPaths* paths = nullptr;
  std::unique_ptr<tallowmere::devserver::NDT7Server> server;
  std::shared_ptr<Host> host = std::make_shared<Host>();
  std::shared_ptr<ui::UINavigationController> navigation;
  std::shared_ptr<ui::UIWindow> window;
};

TEST_F(NetworkSpeedTest, AFullRunShowsBothFiguresLogsTheRunAndTheCheckAndOffersTheReport) {
  auto screen = open();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->title(), "Test Network Speed");
  // While the run is going, the loader is shown and spinning.
  EXPECT_FALSE(screen->imageViewLoader->isHidden());
  EXPECT_TRUE(corvina::isRotating(*screen->imageViewLoader));
  EXPECT_EQ(screen->buttonCancelTest->title(), "CANCEL TEST");
  ASSERT_TRUE(waitFor([&] { return resultsShown(*screen); }));
  ASSERT_TRUE(waitForTheServerCheck());

  // Both figures must exist before their labels can be compared with the text swiftDouble makes of
  // them.
  ASSERT_TRUE(screen->downloadSpeed && screen->uploadSpeed);
  EXPECT_EQ(screen->labelDownloadSpeed->text(),
            platform::text::swiftDouble(*screen->downloadSpeed));
  EXPECT_EQ(screen->labelUploadSpeed->text(), platform::text::swiftDouble(*screen->uploadSpeed));
  EXPECT_TRUE(screen->imageViewLoader->isHidden());
  EXPECT_TRUE(screen->viewGatheringDiagnosticInfo->isHidden());
  EXPECT_EQ(screen->serverAddress(), "ndt7-local");

  const auto log = networkLog();
  EXPECT_THAT(log, HasSubstr("Description : Conducted Speed Test\n"));
  EXPECT_THAT(log, HasSubstr("Download_Speed : " +
                             platform::text::swiftDouble(*screen->downloadSpeed) + " Mbps\n"));
  EXPECT_THAT(log, HasSubstr("Upload_Speed : " + platform::text::swiftDouble(*screen->uploadSpeed) +
                             " Mbps\n"));
  EXPECT_THAT(log, HasSubstr("Device_Location : N/A\n"));
  EXPECT_THAT(log, HasSubstr("Line_No : 550\n"));
  EXPECT_THAT(log, HasSubstr("ISP Server_Address : ndt7-local\n"));
  EXPECT_THAT(log, HasSubstr("ResponseMessage : Status Code: 200\n"));
  EXPECT_THAT(log, HasSubstr("ApiPassedProduct : tallowmere\n"));
  EXPECT_THAT(log, HasSubstr("Mobile Execution API Response : "));
  EXPECT_THAT(log, HasSubstr("Description : Web service\n"));
  // The speed-test entry comes before the check's.
  EXPECT_LT(log.find("ISP speed test : "), log.find("Mobile Execution API Details : "));
  // Exactly one check request reaches the demo server for the run.
  EXPECT_EQ(demo.server().requestsTo("VarnholtAPI/api/Connection/Test").size(), 1u);

  // Tapping the report button should forward to the delegate once.
  ASSERT_TRUE(ui::testing::tap(screen->buttonSendReport));
  EXPECT_EQ(host->reports, 1);
}

TEST_F(NetworkSpeedTest, AFailedRunShowsFailedInRedAndStillChecksTheServer) {
  // The server refuses the subprotocol, so neither subtest yields a figure.
  server->setFault(tallowmere::devserver::NDT7Fault::noSubprotocol);
  auto screen = open();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(waitFor([&] { return resultsShown(*screen); }));
  ASSERT_TRUE(waitForTheServerCheck());
  for (const auto& label : {screen->labelDownloadSpeed, screen->labelUploadSpeed}) {
    EXPECT_EQ(label->text(), "Failed");
    // The red used for a failed figure, given as components over 255.
    EXPECT_EQ(label->textColor(), ui::UIColor(167 / 255.0, 30 / 255.0, 35 / 255.0, 1));
  }
  const auto log = networkLog();
  // A failed run logs no speed-test entry, yet the server check still runs and is logged.
  EXPECT_THAT(log, Not(HasSubstr("ISP speed test")));
  EXPECT_THAT(log, HasSubstr("ResponseMessage : Status Code: 200\n"));
}

TEST_F(NetworkSpeedTest, AnUploadWithoutAFigureEndsAsAFailedRun) {
  // Subtests shorter than the first second give no figure at all.
  server->stop();
  // The fixture's server is replaced with one whose subtests last 300 ms; SetUp runs again so the
  // new server is started and its URL and certificate are stored.
  tallowmere::devserver::NDT7ServerOptions options;
  options.duration = std::chrono::milliseconds(300);
  server = std::make_unique<tallowmere::devserver::NDT7Server>(options);
  SetUp();
  auto screen = open();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(waitFor([&] { return resultsShown(*screen); }));
  ASSERT_TRUE(waitForTheServerCheck());
  // Without an upload figure the label reads Failed and the loader is hidden, as for any failed
  // run.
  EXPECT_FALSE(screen->uploadSpeed);
  EXPECT_EQ(screen->labelUploadSpeed->text(), "Failed");
  EXPECT_TRUE(screen->imageViewLoader->isHidden());
  EXPECT_THAT(networkLog(), HasSubstr("ResponseMessage : Status Code: 200\n"));
}

TEST_F(NetworkSpeedTest, LosingTheNetworkMidRunCancelsItAndShowsTheResultsWithoutLogging) {
  auto screen = open();
  ASSERT_TRUE(screen);
  // Waiting until the results view stops taking touches makes the path loss land while the run is
  // under way.
  ASSERT_TRUE(waitFor([&] { return !screen->viewSpeedTest->isUserInteractionEnabled(); }));
  // An unsatisfied path with no interfaces tells NetMonitor the network is gone.
  paths->send(net::NWPath::Status::unsatisfied);
  ASSERT_TRUE(waitFor([&] { return resultsShown(*screen); }));
  // The cancellation in the journey log marks the run's completion as handled.
  ASSERT_TRUE(waitForCancellations(1));
  EXPECT_FALSE(corvina::NetMonitor::shared().netOn());
  EXPECT_EQ(corvina::NetMonitor::shared().connType(), corvina::ConnectionType::unknown);
  // A cancelled run leaves the figure labels empty and the progress flag set, and logs neither the
  // speed test nor the server check.
  EXPECT_EQ(screen->labelDownloadSpeed->text(), "");
  EXPECT_TRUE(screen->imageViewLoader->isHidden());
  EXPECT_TRUE(screen->isNetworkTestInProgress);
  EXPECT_THAT(networkLog(), Not(HasSubstr("ISP speed test")));
  EXPECT_THAT(networkLog(), Not(HasSubstr("Mobile Execution API Details")));

  // Without a network a new run is refused with the alert.
  ASSERT_TRUE(ui::testing::tap(screen->buttonStartAgain));
  // Start Again is refused while NetMonitor reports no network; one second of UI time lets the
  // alert appear.
  ui::testing::advance(1);
  EXPECT_TRUE(ui::testing::findByText("No internet"));
}

TEST_F(NetworkSpeedTest, BackAndCancelStopTheRunTellTheHostAndLeave) {
  // Cancellations and host->backs both accumulate over the two passes, so the expected counts grow
  // with each one.
  std::size_t runs = 0;
  for (const bool viaCancel : {false, true}) {
    auto screen = open();
    ASSERT_TRUE(screen);
    if (viaCancel) {
      ASSERT_TRUE(ui::testing::tap(screen->buttonCancelTest));
    } else {
      // Back is fired straight through its action; cancel goes through a tap.
      screen->buttonBack->sendAction();
    }
    ui::testing::advance(1);
    ASSERT_TRUE(waitForCancellations(++runs));
    EXPECT_EQ(host->backs, viaCancel ? 2 : 1);
    // Leaving pops the screen, so only the placeholder root stays.
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << viaCancel;
    EXPECT_TRUE(screen->imageViewLoader->isHidden());
    // Nothing starts again on the screen that was left.
    EXPECT_FALSE(corvina::isRotating(*screen->imageViewLoader));
  }
  EXPECT_THAT(networkLog(), Not(HasSubstr("ISP speed test")));
}

TEST(NetworkSpeedFigures, MegabitsPerSecondComeFromTheRealElapsedTimeAndBytes) {
  using Origin = ndt7::NDT7MeasurementOrigin;
  using Kind = ndt7::NDT7TestKind;
  // Each case builds one measurement from the client's own figures or from the server's TCP
  // figures; a missing elapsed time or byte count must give no speed.
  struct Case {
    Origin origin;
    Kind kind;
    std::optional<std::int64_t> elapsed;
    std::optional<std::int64_t> bytes;
    std::optional<double> expected;
  } cases[] = {
      // The examples: 10 MB in 3.4 s is 23.5 Mbps (not 26.7); 124,999 bytes in 1,999,999 µs
      // is 0.5 (not 0.0).
      {Origin::client, Kind::download, 3'400'000, 10'000'000, 23.5},
      {Origin::client, Kind::upload, 1'999'999, 124'999, 0.5},
      {Origin::client, Kind::download, 999'999, 10'000'000, std::nullopt},
      {Origin::client, Kind::download, 1'000'000, 125'000, 1.0},
      {Origin::client, Kind::download, std::nullopt, 125'000, std::nullopt},
      {Origin::client, Kind::upload, 2'000'000, std::nullopt, std::nullopt},
      {Origin::server, Kind::upload, 2'000'000, 2'500'000, 10.0},
      {Origin::server, Kind::download, 4'000'000, 50'000'000, 100.0},
      {Origin::server, Kind::download, 500'000, 50'000'000, std::nullopt},
  };
  for (const auto& c : cases) {
    ndt7::NDT7Measurement measurement;
    if (c.origin == Origin::client) {
      measurement.appInfo = ndt7::NDT7AppInfo{c.elapsed, c.bytes};
    } else {
      // For the server, 2,500,000 bytes received over 2 s are 10.0 Mbps and 50,000,000 bytes sent
      // over 4 s are 100.0; 500,000 µs is too short.
      ndt7::NDT7TCPInfo tcp;
      tcp.elapsedTime = c.elapsed;
      // Received counts for an upload, sent for a download; the other figure is a decoy.
      (c.kind == Kind::upload ? tcp.bytesReceived : tcp.bytesSent) = c.bytes;
      (c.kind == Kind::upload ? tcp.bytesSent : tcp.bytesReceived) = 1;
      measurement.tcpInfo = tcp;
    }
    // All cases share one EXPECT, so the message names the failing case.
    EXPECT_EQ(ndt7::measuredSpeed(c.origin, c.kind, measurement), c.expected)
        << name(c.origin) << " " << name(c.kind) << " " << c.elapsed.value_or(-1);
  }
  // swiftDouble should keep one decimal for a whole number. rounded should give 1.0 for 1.005 at
  // two places, since the double holds slightly less than 1.005. It should round -2.5 away from
  // zero and round to tens for -1 places.
  EXPECT_EQ(platform::text::swiftDouble(100.0), "100.0");
  EXPECT_EQ(corvina::rounded(1.005, 2), 1.0);
  EXPECT_EQ(corvina::rounded(-2.5, 0), -3.0);
  EXPECT_EQ(corvina::rounded(123.456, -1), 120.0);
}

}  // namespace
}  // namespace tests
