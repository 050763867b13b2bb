/*
 * Exercises the network speed screen directly: tests open it on the home navigation stack and feed
 * it test starts, measurements and errors. They then read its labels, ring progress, pulse layers
 * and the error log. clientFigures fills only the app-side counts and serverFigures only the
 * TCP-side ones, so each case shows which source and which count the screen uses. The carrier stub
 * is shared and the fixture's destructor clears it. The last test replaces the discovery setting
 * with a local ndt7 server for a full run.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <optional>

#include "app/core/LocationManager.h"
#include "app/model/CoreDataManager.h"
#include "app/settings/HelpViewController.h"
#include "app/settings/HelpViewInteractor.h"
#include "app/settings/NetworkSpeedViewController.h"
#include "app/shell/ContainerViewController.h"
#include "app/shell/DashboardNavigationController.h"
#include "app/shell/MenuViewController.h"
#include "corvina/LogUtility/LogManager.h"
#include "corvina/Utility/PulseAnimation.h"
#include "devserver/ndt7/NDT7Server.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/location/DeviceLocationState.h"
#include "platform/ndt7/NDT7Settings.h"
#include "platform/net/TelephonyNetworkInfo.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "tests/app/shell/HomeFixture.h"

namespace {

namespace ui = platform::ui;
namespace uitest = platform::ui::testing;
namespace ndt7 = platform::ndt7;
using tallowmere::NetworkSpeedViewController;
using ::testing::HasSubstr;

// Returns the whole error log, or empty when it can't be read; tests take it before and after an
// action to isolate new entries.
std::string errorLog() {
  auto& logs = corvina::CorvinaLogManager::shared();
  return platform::readWholeFile(logs.logFilePath(corvina::CorvinaLogManager::errorLog))
      .value_or("");
}

// Counts only the view's direct sublayers that are pulse animations.
int pulseLayers(const ui::UIView& view) {
  int count = 0;
  for (const auto& layer : view.layer()->sublayers())
    count += std::dynamic_pointer_cast<corvina::PulseAnimation>(layer) != nullptr;
  return count;
}

// Sets only appInfo; going by the cases below, elapsed is in microseconds, since 1,000,000 is the
// "one second" case.
ndt7::NDT7Measurement clientFigures(std::int64_t elapsed, std::int64_t bytes) {
  ndt7::NDT7Measurement measurement;
  measurement.appInfo = ndt7::NDT7AppInfo{elapsed, bytes};
  return measurement;
}

// Sets only tcpInfo, and each byte count may be absent, so a case can show which count the screen
// reads.
ndt7::NDT7Measurement serverFigures(std::int64_t elapsed, std::optional<std::int64_t> received,
                                    std::optional<std::int64_t> acked,
                                    std::optional<std::int64_t> sent) {
  ndt7::NDT7Measurement measurement;
  measurement.tcpInfo.emplace();
  measurement.tcpInfo->elapsedTime = elapsed;
  measurement.tcpInfo->bytesReceived = received;
  measurement.tcpInfo->bytesAcked = acked;
  measurement.tcpInfo->bytesSent = sent;
  return measurement;
}

class NetworkSpeedScreenTest : public tests::HomeTest {
 protected:
  NetworkSpeedScreenTest() {
    showHome();
    // Nothing answers here: a test started by GO fails at once, without leaving the machine.
    EXPECT_TRUE(
        (ndt7::NDT7DiscoverySettings{"http://127.0.0.1:9/v2/nearest/ndt/ndt7", ""}.store()));
  }
  // The carrier stub lives on a shared object, so it must be cleared here or it would carry into
  // later tests.
  ~NetworkSpeedScreenTest() override {
    platform::net::TelephonyNetworkInfo::shared().setCarrierProviderForTesting({});
  }

  std::shared_ptr<NetworkSpeedViewController> open() {
    auto screen = std::dynamic_pointer_cast<NetworkSpeedViewController>(
        NetworkSpeedViewController::instantiate());
    // A failed cast gives nullptr, and every test checks for it before use.
    if (!screen) return nullptr;
    navigation()->pushViewController(screen, false);
    settle();
    return screen;
  }
  // GO, and the fade that follows it.
  void go(NetworkSpeedViewController& screen) {
    ASSERT_TRUE(uitest::tap(screen.buttonGO.get()));
    settle();
    // Once the fade has settled, GO is hidden and the speed panel is shown.
    ASSERT_TRUE(screen.buttonGO->isHidden());
    ASSERT_FALSE(screen.viewSpeedTest->isHidden());
  }
  // A test whose settings name a server, as the client sets them once Locate has answered.
  static void scriptServer(NetworkSpeedViewController& screen, std::optional<std::string> city,
                           std::optional<std::string> country) {
    ndt7::NDT7Settings settings;
    settings.currentServer =
        ndt7::NDT7Server{"ndt-mlab1-lhr09.example", ndt7::NDT7Location{city, country}, {}};
    // Replacing speedTest makes currentServer visible to the screen's next measurement without any
    // Locate request.
    screen.speedTest = std::make_shared<ndt7::NDT7Test>(settings);
  }
};

TEST_F(NetworkSpeedScreenTest, BeforeGoTheRoundButtonPulsesOverAHiddenPanel) {
  auto screen = open();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->buttonGO->currentTitle(), "GO");
  EXPECT_EQ(screen->buttonStartAgain->currentTitle(), "TEST AGAIN");
  EXPECT_EQ(screen->labelDownloadSpeedTitle->text(), "Download Mbps");
  EXPECT_EQ(screen->labelCarrierTitle->text(), "Carrier");
  EXPECT_TRUE(screen->viewSpeedTest->isHidden());
  EXPECT_TRUE(screen->viewServerAddress->isHidden());
  const auto& go = *screen->buttonGO;
  // A corner radius of half the height makes GO round.
  EXPECT_EQ(go.layer()->cornerRadius(), go.bounds().height() / 2);
  EXPECT_EQ(go.layer()->borderWidth(), 8);
  EXPECT_EQ(go.layer()->borderColor(), go.currentTitleColor());
  // The ring is a quarter of a phone's height, and GO covers it.
  EXPECT_NEAR(screen->slider->bounds().width(), 667 * 0.26, 0.5);
  EXPECT_EQ(go.bounds().size, screen->slider->bounds().size);

  ASSERT_EQ(pulseLayers(*screen->view()), 1);
  const auto pulse =
      std::dynamic_pointer_cast<corvina::PulseAnimation>(screen->view()->layer()->sublayers()[0]);
  ASSERT_TRUE(pulse) << "behind every other layer";
  // The pulse spreads to twice GO's corner radius, which is GO's full height.
  EXPECT_EQ(pulse->radius, go.layer()->cornerRadius() * 2);
  EXPECT_EQ(pulse->position(), (ui::CGPoint{go.frame().midX(), go.frame().midY()}));
  EXPECT_EQ(pulse->backgroundColor(), go.layer()->borderColor());
  ASSERT_TRUE(pulse->animation("pulse"));
  EXPECT_EQ(pulse->animation("pulse")->duration, 2);
  // Opening the screen records this journey text.
  EXPECT_EQ(tests::journeyTexts().back(), "CollectDiagnostics");

  // Every appearance adds a pulse.
  navigation()->pushViewController(std::make_shared<ui::UIViewController>(), false);
  settle();
  navigation()->popViewController(false);
  settle();
  // The pulse from the first appearance stays, so one push-and-pop round trip leaves two.
  EXPECT_EQ(pulseLayers(*screen->view()), 2);
}

// Speed is bytes × 8 over elapsed microseconds, which gives megabits per second shown to one
// decimal. Elapsed under 1,000,000 gives no speed, and the label stays at 0.
TEST_F(NetworkSpeedScreenTest, MeasurementsGiveMegabitsPerSecondFromRealTimeAndBytes) {
  using Origin = ndt7::NDT7MeasurementOrigin;
  using Kind = ndt7::NDT7TestKind;
  struct Case {
    const char* name;
    Origin origin;
    Kind kind;
    ndt7::NDT7Measurement measurement;
    std::optional<double> speed;
    const char* shown;
  } cases[] = {
      {"just under 2 s", Origin::client, Kind::download, clientFigures(1'999'999, 1'999'999), 8.0,
       "8.0"},
      {"under a second", Origin::client, Kind::download, clientFigures(999'999, 5'000'000),
       std::nullopt, "0"},
      {"one second", Origin::client, Kind::download, clientFigures(1'000'000, 1'250'000), 10.0,
       "10.0"},
      {"server, upload: bytes received", Origin::server, Kind::upload,
       serverFigures(2'000'000, 3'075'000, 1, 99'999'999), 12.3, "12.3"},
      {"server, download: bytes acknowledged", Origin::server, Kind::download,
       serverFigures(2'000'000, 1, 2'500'000, 99'999'999), 10.0, "10.0"},
      {"server, download without acknowledged bytes", Origin::server, Kind::download,
       serverFigures(2'000'000, 1, std::nullopt, 99'999'999), std::nullopt, "0"},
      {"no figures", Origin::client, Kind::upload, ndt7::NDT7Measurement{}, std::nullopt, "0"},
      {"150 Mbps", Origin::client, Kind::upload, clientFigures(1'000'000, 18'750'000), 150.0,
       "150.0"},
  };
  auto screen = open();
  ASSERT_TRUE(screen);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Resetting first means each case's stored speed, label and ring come from its own measurement
    // alone.
    screen->downloadSpeed.reset();
    screen->uploadSpeed.reset();
    screen->labelProgress->setText("0");
    screen->slider->setProgress(0);
    screen->measurement(c.origin, c.kind, c.measurement);
    settle();
    // The kind decides which stored speed the measurement fills.
    const auto& stored = c.kind == Kind::upload ? screen->uploadSpeed : screen->downloadSpeed;
    EXPECT_EQ(stored, c.speed);
    EXPECT_EQ(screen->labelProgress->text(), c.shown);
    // Ring progress is speed / 100 capped at 1, or 0 with no speed: 12.3 gives 0.123 and 150 gives
    // 1.
    EXPECT_DOUBLE_EQ(screen->slider->progress(), std::min(c.speed.value_or(0) / 100, 1.0));
  }
}

TEST_F(NetworkSpeedScreenTest, TheServerShowsOnceTheClientNamesIt) {
  auto screen = open();
  ASSERT_TRUE(screen);
  // Before any server is scripted, a measurement leaves the server box hidden.
  screen->measurement(ndt7::NDT7MeasurementOrigin::client, ndt7::NDT7TestKind::download, {});
  EXPECT_TRUE(screen->viewServerAddress->isHidden());

  scriptServer(*screen, "London", std::nullopt);
  // The label is primed so the city-without-country case can show it stays as it was.
  screen->labelServerName->setText(" - ");
  screen->measurement(ndt7::NDT7MeasurementOrigin::client, ndt7::NDT7TestKind::download, {});
  EXPECT_FALSE(screen->viewServerAddress->isHidden());
  EXPECT_EQ(screen->lableServerAddress->text(), "ndt-mlab1-lhr09.example");
  EXPECT_EQ(screen->labelServerName->text(), " - ") << "a city without a country";

  scriptServer(*screen, "London", "GB");
  screen->measurement(ndt7::NDT7MeasurementOrigin::server, ndt7::NDT7TestKind::upload, {});
  // City and country are joined by a comma with no space, and a server-origin upload measurement
  // updates them too.
  EXPECT_EQ(screen->labelServerName->text(), "London,GB");
}

// A missing provider and a provider with no name both give N/A. The location needs permission, and
// a placemark with no names gives " , N/A".
TEST_F(NetworkSpeedScreenTest, CarrierAndLocationOrNA) {
  using platform::location::CLAuthorizationStatus;
  using Carriers = platform::net::TelephonyNetworkInfo::CarrierMap;
  const platform::location::CLLocation here{{51.5072, -0.1276}, 30, {}};
  platform::location::CLPlacemark london;
  london.location = here;
  london.locality = "London";
  london.country = "United Kingdom";
  platform::location::CLPlacemark nameless;
  nameless.location = here;
  struct Case {
    const char* name;
    std::optional<Carriers> carriers;
    CLAuthorizationStatus authorization;
    std::vector<platform::location::CLPlacemark> places;
    const char* carrier;
    const char* location;
  } cases[] = {
      {"no provider, no permission",
       std::nullopt,
       CLAuthorizationStatus::denied,
       {london},
       "N/A",
       "N/A"},
      {"a provider without a name",
       Carriers{{"0000000100000001", {}}},
       CLAuthorizationStatus::notDetermined,
       {london},
       "N/A",
       "N/A"},
      {"a named provider, allowed",
       Carriers{{"0000000100000001", {"Vodafone UK"}}},
       CLAuthorizationStatus::authorizedWhenInUse,
       {london},
       "Vodafone UK",
       "London, United Kingdom"},
      {"a place without names",
       std::nullopt,
       CLAuthorizationStatus::authorizedAlways,
       {nameless},
       "N/A",
       " , N/A"},
  };
  // The shared location manager gets a location before the screen opens, and it is cleared at the
  // end so later tests don't see it.
  tallowmere::LocationManager::shared().location.set(here);
  auto screen = open();
  ASSERT_TRUE(screen);
  ASSERT_NO_FATAL_FAILURE(go(*screen));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::net::TelephonyNetworkInfo::shared().setCarrierProviderForTesting(
        [carriers = c.carriers] { return carriers; });
    platform::location::DeviceLocationState state;
    state.servicesEnabled = true;
    state.authorization = c.authorization;
    state.location = here;
    state.placemarks = c.places;
    ASSERT_TRUE(state.save());
    // TEST AGAIN reruns the lookups with this case's carrier stub and saved location state.
    ASSERT_TRUE(uitest::tap(screen->buttonStartAgain.get()));
    // The carrier is checked right after the tap, while the location is polled, since it may fill
    // in later.
    EXPECT_EQ(screen->labelCarrier->text(), c.carrier);
    ASSERT_TRUE(waitFor([&] { return screen->labelLocation->text() == c.location; }))
        << screen->labelLocation->text().value_or("");
    // Each restart records this journey text.
    EXPECT_EQ(tests::journeyTexts().back(), "Network speed test restarted");
  }
  tallowmere::LocationManager::shared().location.set(std::nullopt);
}

TEST_F(NetworkSpeedScreenTest, AFinishedTestShowsBothSpeedsAndWritesOneEntry) {
  auto screen = open();
  ASSERT_TRUE(screen);
  scriptServer(*screen, "London", "GB");
  // Carrier and location are set directly so that the values in the log entry are known.
  screen->labelCarrier->setText("N/A");
  screen->labelLocation->setText("London, United Kingdom");
  const auto before = errorLog();

  screen->test(ndt7::NDT7TestKind::download, true);
  // The panel takes no input while a subtest runs.
  EXPECT_FALSE(screen->viewSpeedTest->isUserInteractionEnabled());
  screen->measurement(ndt7::NDT7MeasurementOrigin::client, ndt7::NDT7TestKind::download,
                      clientFigures(2'000'000, 3'075'000));
  screen->test(ndt7::NDT7TestKind::download, false);
  settle();
  EXPECT_TRUE(screen->viewSpeedTest->isUserInteractionEnabled());
  EXPECT_EQ(screen->labelDownloadSpeed->text(), "12.3");
  // " - " is the placeholder for a speed not yet measured.
  EXPECT_EQ(screen->labelUploadSpeed->text(), " - ");
  EXPECT_EQ(screen->labelProgress->text(), "0");
  EXPECT_EQ(screen->slider->progress(), 0);
  // Only the download has a speed so far, so nothing is logged yet.
  EXPECT_EQ(errorLog(), before) << "no entry without an upload speed";

  screen->test(ndt7::NDT7TestKind::upload, true);
  screen->measurement(ndt7::NDT7MeasurementOrigin::server, ndt7::NDT7TestKind::upload,
                      serverFigures(1'000'000, 625'000, std::nullopt, std::nullopt));
  screen->test(ndt7::NDT7TestKind::upload, false);
  settle();
  EXPECT_EQ(screen->labelUploadSpeed->text(), "5.0");
  const auto log = errorLog();
  // The new entry is whatever follows the log's earlier contents.
  const auto entry = log.substr(before.size());
  for (const char* pair :
       {R"("Screen" : "Test Network Speed")", R"("Description" : "Conducted Speed Test")",
        R"("Line_No" : "275")", R"x("Function" : "test()")x", R"("Download_Speed" : "12.3 Mbps")",
        R"("Upload_Speed" : "5.0 Mbps")", R"("Server_Address" : "ndt-mlab1-lhr09.example")",
        R"("Server_Location" : "London,GB")", R"("Device_Location" : "London, United Kingdom")",
        R"("Device_Carrier" : "N\/A")"})
    EXPECT_THAT(entry, HasSubstr(pair));
  // The entry also holds a key of 61 asterisks; with the ten pairs above that makes eleven, the
  // count speedTestEntry must return.
  EXPECT_THAT(entry, HasSubstr("\"" + std::string(61, '*') + "\" : \""));
  const auto entries = screen->speedTestEntry();
  EXPECT_EQ(entries.size(), 11u);
}

// The measurement comes before the download starts and the error follows it. The panel is
// re-enabled, no alert appears, the screen stays on top, and the figure already shown (3,075,000 ×
// 8 / 2,000,000 = 12.3) remains.
TEST_F(NetworkSpeedScreenTest, AnErrorFreesThePanelWithoutAMessage) {
  auto screen = open();
  ASSERT_TRUE(screen);
  scriptServer(*screen, "London", "GB");
  screen->measurement(ndt7::NDT7MeasurementOrigin::client, ndt7::NDT7TestKind::download,
                      clientFigures(2'000'000, 3'075'000));
  screen->test(ndt7::NDT7TestKind::download, true);
  screen->error(ndt7::NDT7TestKind::download,
                ndt7::makeNDT7Error(ndt7::NDT7ErrorCode::transferFailed));
  settle();
  EXPECT_TRUE(screen->viewSpeedTest->isUserInteractionEnabled());
  EXPECT_EQ(top(), screen);
  EXPECT_FALSE(std::dynamic_pointer_cast<ui::UIAlertController>(uitest::topScreen()));
  EXPECT_EQ(screen->labelProgress->text(), "12.3") << "speeds shown so far stay";
}

TEST_F(NetworkSpeedScreenTest, AnErrorSaysFailedForEachSpeedThatWontComeAndKeepsThoseMeasured) {
  using Kind = ndt7::NDT7TestKind;
  struct Case {
    const char* name;
    Kind failing;
    bool measuredBeforeTheError;
    const char* download;
    const char* upload;
  };
  // A failing download ends the run, so the upload is never tried and shows Failed as well. A
  // failing upload keeps the download's 12.3, and keeps its own 5.0 when one was measured before
  // the error.
  const Case cases[] = {
      {"download, nothing measured", Kind::download, false, "Failed", "Failed"},
      {"download, measured", Kind::download, true, "12.3", "Failed"},
      {"upload, nothing measured", Kind::upload, false, "12.3", "Failed"},
      {"upload, measured", Kind::upload, true, "12.3", "5.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = open();
    ASSERT_TRUE(screen);
    scriptServer(*screen, "London", "GB");
    const auto subtest = [&](Kind kind, bool measured, bool fails) {
      screen->test(kind, true);
      if (measured)
        screen->measurement(ndt7::NDT7MeasurementOrigin::client, kind,
                            kind == Kind::download ? clientFigures(2'000'000, 3'075'000)
                                                   : clientFigures(2'000'000, 1'250'000));
      if (fails) screen->error(kind, ndt7::makeNDT7Error(ndt7::NDT7ErrorCode::transferFailed));
      screen->test(kind, false);
      settle();
    };
    const bool downloadFails = c.failing == Kind::download;
    // The download is measured unless it is the failing kind with nothing measured before the
    // error.
    subtest(Kind::download, !downloadFails || c.measuredBeforeTheError, downloadFails);
    // The upload runs only after a good download, and in these cases it always fails.
    if (!downloadFails) subtest(Kind::upload, c.measuredBeforeTheError, true);
    EXPECT_EQ(screen->labelDownloadSpeed->text(), c.download);
    EXPECT_EQ(screen->labelUploadSpeed->text(), c.upload);
    EXPECT_FALSE(std::dynamic_pointer_cast<ui::UIAlertController>(uitest::topScreen()));
    // Each case uses a fresh screen and pops it afterwards, so the next open starts clean.
    navigation()->popViewController(false);
    settle();
  }
}

TEST_F(NetworkSpeedScreenTest, HelpOpensItForWhoeverMayRunTheSpeedTestAndBackLeavesIt) {
  // With the speed test activity granted, help lists two rows, and selecting IndexPath{0, 1} opens
  // the speed screen.
  grantActivity("TestNetworkSpeed", "test network speed");
  container()->toggleMenu();
  settle();
  container()->menuController->helpAction();
  settle();
  auto help = std::dynamic_pointer_cast<tallowmere::HelpViewController>(top());
  ASSERT_TRUE(help);
  ASSERT_EQ(help->tableView->numberOfRows(0), 2);
  help->output->didSelectRowAt(*help->tableView, ui::IndexPath{0, 1});
  settle();
  auto screen = std::dynamic_pointer_cast<NetworkSpeedViewController>(top());
  ASSERT_TRUE(screen);
  EXPECT_EQ(tests::journeyTexts().back(), "CollectDiagnostics");
  ASSERT_TRUE(uitest::findByText("Test Network Speed"));

  // Going back returns to help and records the back-click event.
  screen->goBack();
  settle();
  EXPECT_EQ(top(), help);
  const auto events = eventNames();
  EXPECT_NE(std::find(events.begin(), events.end(), "CollectDiagnosticsBackClick"), events.end());
}

TEST_F(NetworkSpeedScreenTest, AFullRunAgainstTheLocalServer) {
  tallowmere::devserver::NDT7ServerOptions options;
  options.duration = std::chrono::milliseconds(1300);
  tallowmere::devserver::NDT7Server server(options);
  ASSERT_TRUE(server.start()) << server.startError();
  const auto caFile = home.path() / "ndt7-ca.pem";
  ASSERT_TRUE(server.writeAuthorityCertificate(caFile));
  // Discovery now points at the local server and its certificate, in place of the fixture's
  // unanswered address.
  ASSERT_TRUE((ndt7::NDT7DiscoverySettings{server.locateURL(), caFile.string()}.store()));
  const auto before = errorLog();

  auto screen = open();
  ASSERT_TRUE(screen);
  ASSERT_NO_FATAL_FAILURE(go(*screen));
  // The upload label leaving its " - " placeholder marks the end of the run; results are checked
  // after it.
  ASSERT_TRUE(waitFor([&] { return screen->labelUploadSpeed->text() != " - "; }));
  settle();
  const auto figure = [](const std::shared_ptr<ui::UILabel>& label) {
    return std::stod(label->text().value_or("0"));
  };
  EXPECT_GT(figure(screen->labelDownloadSpeed.get()), 0);
  EXPECT_GT(figure(screen->labelUploadSpeed.get()), 0);
  EXPECT_EQ(screen->lableServerAddress->text(), "ndt7-local");
  // The local server's location shows as city and country joined by a comma.
  EXPECT_EQ(screen->labelServerName->text(), "Loopback,ZZ");
  EXPECT_FALSE(screen->viewServerAddress->isHidden());
  EXPECT_EQ(screen->labelProgress->text(), "0");
  EXPECT_TRUE(screen->viewSpeedTest->isUserInteractionEnabled());
  const auto entry = errorLog().substr(before.size());
  EXPECT_THAT(entry, HasSubstr(R"("Line_No" : "275")"));
  EXPECT_THAT(entry, HasSubstr(R"("Server_Address" : "ndt7-local")"));
  // The logged upload speed matches the label text exactly, with " Mbps" appended.
  EXPECT_THAT(entry,
              HasSubstr("\"Upload_Speed\" : \"" + *screen->labelUploadSpeed->text() + " Mbps\""));
}

}  // namespace
