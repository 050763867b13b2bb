/*
 * Runs an ndt7 download-and-upload speed test behind a round GO button and shows the results.
 * viewDidLoad scales fonts, sizes the ring from the screen height and localizes text;
 * viewDidAppear adds a pulse behind GO. goAction fades the results panel in and calls startTest,
 * which resets every figure and replaces speedTest. The ndt7 client then calls back through
 * measurement, test and error, which fill the ring, the labels and downloadSpeed/uploadSpeed.
 * Callbacks and closures reach the screen through weakScreen, so a closed screen is never updated.
 */
#include "app/settings/NetworkSpeedViewController.h"

#include <cctype>
#include <limits>

#include "app/core/AnalyticsService.h"
#include "app/core/LocationManager.h"
#include "app/core/LogManager.h"
#include "app/model/CoreDataManager.h"
#include "app/shell/ContainerDiagnostics.h"
#include "app/shell/ScreenLogging.h"
#include "app/ui/StoryboardScene.h"
#include "app/ui/Utils.h"
#include "app/ui/ViewExtensions.h"
#include "corvina/LogUtility/LogManager.h"
#include "corvina/Utility/PulseAnimation.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ndt7/NDT7Speed.h"
#include "platform/net/TelephonyNetworkInfo.h"
#include "platform/text/NumberText.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"

namespace tallowmere {

namespace ui = platform::ui;
namespace ndt7 = platform::ndt7;

namespace {

// Used as the analytics screen name, as the screen of every logged event and as a journey line.
constexpr const char* kScreenName = "CollectDiagnostics";
// A full ring.
constexpr double kFullScaleMbps = 100;

// The key is looked up in the localized texts, with the second argument as the fallback text.
std::string localized(const char* key, const char* defaultText) {
  return CoreDataManager::shared().localizedText(key, defaultText);
}

void journey(const std::string& line) { LogManager::shared().logUserEvent(line); }

std::string figure(double speed) { return platform::text::swiftDouble(speed); }

// Bytes and microseconds of one measurement: the client's own figures, or the server's bytes
// received (upload) or acknowledged (download).
std::optional<double> speedOf(ndt7::NDT7MeasurementOrigin origin, ndt7::NDT7TestKind kind,
                              const ndt7::NDT7Measurement& measurement) {
  std::optional<std::int64_t> elapsed;
  std::optional<std::int64_t> bytes;
  // Client figures come from appInfo and server figures from tcpInfo. A measurement missing the
  // needed block yields no speed.
  if (origin == ndt7::NDT7MeasurementOrigin::client) {
    if (measurement.appInfo) {
      elapsed = measurement.appInfo->elapsedTime;
      bytes = measurement.appInfo->numBytes;
    }
  } else if (measurement.tcpInfo) {
    elapsed = measurement.tcpInfo->elapsedTime;
    bytes = kind == ndt7::NDT7TestKind::upload ? measurement.tcpInfo->bytesReceived
                                               : measurement.tcpInfo->bytesAcked;
  }
  // A measurement without a speed is ignored by the caller; it doesn't update the ring or the
  // stored speeds.
  if (!elapsed || !bytes) return std::nullopt;
  return ndt7::megabitsPerSecond(*elapsed, *bytes);
}

// The name of the first cellular provider, or "N/A".
std::string carrierText() {
  const auto providers =
      platform::net::TelephonyNetworkInfo::shared().serviceSubscriberCellularProviders();
  // No provider list, an empty one, or a first provider without a carrier name all show the
  // localized N/A.
  if (!providers || providers->empty() || !providers->front().second.carrierName)
    return localized("NA", "N/A");
  return *providers->front().second.carrierName;
}

std::string textOf(const Outlet<ui::UILabel>& label) {
  // Empty when the outlet isn't connected or the label has no text.
  return label ? label->text().value_or("") : std::string();
}

void setFont(const std::shared_ptr<ui::UILabel>& label, Utils::CGFloat base) {
  if (label) label->setFont(Utils::scaled(label->font(), base));
}

}  // namespace

std::shared_ptr<ui::UIViewController> NetworkSpeedViewController::instantiate() {
  // The static layout builds the scene when the storyboard gives none of this class.
  return instantiateSceneOrPlain<NetworkSpeedViewController>(
      kMenuStoryboard, "NetworkSpeedViewController",
      std::function<void(ui::NibBuilder&, NetworkSpeedViewController&)>(layout));
}

std::shared_ptr<NetworkSpeedViewController> NetworkSpeedViewController::sharedScreen() {
  return std::static_pointer_cast<NetworkSpeedViewController>(sharedController());
}

std::weak_ptr<NetworkSpeedViewController> NetworkSpeedViewController::weakScreen() {
  // Closures store this weak form, so they never keep the screen alive.
  return sharedScreen();
}

// --- Life cycle ---

void NetworkSpeedViewController::viewDidLoad() {
  MainViewController::viewDidLoad();
  for (const auto& button : {buttonGO.get(), buttonStartAgain.get()}) {
    // The border takes the title colour. viewDidAppear later copies this border colour into the
    // pulse.
    if (button) button->layer()->setBorderColor(button->currentTitleColor());
  }

  // These base sizes match the layout's sizes, so each font becomes Utils::scaled of its layout
  // size.
  const std::pair<std::shared_ptr<ui::UILabel>, Utils::CGFloat> fonts[] = {
      {labelDownloadSpeedTitle.get(), 16},
      {labelUploadSpeedTitle.get(), 16},
      {lableServerAddress.get(), 16},
      {buttonStartAgain ? buttonStartAgain->titleLabel() : nullptr, 16},
      {labelServerNameTitle.get(), 18},
      {labelServerName.get(), 18},
      {labelLocationTitle.get(), 18},
      {labelLocation.get(), 18},
      {labelCarrierTitle.get(), 18},
      {labelCarrier.get(), 18},
      {labelDownloadSpeed.get(), 30},
      {labelUploadSpeed.get(), 30},
      {buttonGO ? buttonGO->titleLabel() : nullptr, 35},
  };
  for (const auto& [label, base] : fonts) setFont(label, base);

  const auto& screen = ui::UIScreen::main();
  // A 667-point screen at scale 2 gives 1334 pixels and qualifies. Its TEST AGAIN sits 5 points
  // from the bottom instead of the layout's 20.
  if (screen.bounds().size.height * screen.scale() <= 1334) {
    if (auto bottom = testButtonBottom.lock()) bottom->setConstant(5);
  }
  // On a 667-point phone, 667 × 0.26 gives 173.42, about the ring's layout size of 173. The GO
  // button follows, since its size is tied to the ring.
  const auto side = screen.bounds().size.height * (Utils::isPad() ? 0.39 : 0.26);
  for (const auto& constraint : {heightSlider.lock(), widthSlider.lock()}) {
    if (constraint) constraint->setConstant(side);
  }
  view()->setNeedsLayout();

  const std::pair<const Outlet<ui::UILabel>*, std::pair<const char*, const char*>> texts[] = {
      {&labelDownloadSpeedTitle, {"DownloadMbps", "Download Mbps"}},
      {&labelUploadSpeedTitle, {"UploadMbps", "Upload Mbps"}},
      {&labelServerNameTitle, {"Server", "Server"}},
      {&labelLocationTitle, {"Location", "Location"}},
      {&labelCarrierTitle, {"Carrier", "Carrier"}},
      {&labelMbps, {"Mbps", "Mbps"}},
  };
  for (const auto& [label, text] : texts) {
    if (*label) (*label)->setText(localized(text.first, text.second));
  }
  if (buttonStartAgain) buttonStartAgain->setTitle(localized("TestAgain", "TEST AGAIN"));
  if (buttonGO) {
    auto go = localized("GO", "GO");
    // std::toupper works byte by byte, so only single-byte letters change case.
    for (auto& letter : go)
      letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    buttonGO->setTitle(go);
  }
}

void NetworkSpeedViewController::setNavigationBar(const std::string&, bool, bool, bool) {
  // Whatever the caller passes, this screen always gets its own localized title with the back flag
  // set and both other flags off.
  MainViewController::setNavigationBar(localized("TestNetworkSpeed", "Test Network Speed"), true,
                                       false, false);
}

void NetworkSpeedViewController::viewDidAppear(bool animated) {
  MainViewController::viewDidAppear(animated);
  analyticsService().logScreenView(kScreenName);
  journey(kScreenName);
  const auto go = buttonGO.get();
  if (!go) return;
  const auto frame = go->frame();
  // The pulse is centred on GO with twice its corner radius, which after layout is GO's full
  // height.
  auto pulse =
      corvina::PulseAnimation::make(std::numeric_limits<float>::infinity(),
                                    go->layer()->cornerRadius() * 2, {frame.midX(), frame.midY()});
  pulse->animationDuration = 2;
  pulse->setBackgroundColor(go->layer()->borderColor());
  // Index 0 puts the pulse behind every other layer of the view. Each appearance inserts a new
  // pulse layer.
  view()->layer()->insertSublayer(pulse, 0);
}

void NetworkSpeedViewController::viewDidLayoutSubviews() {
  MainViewController::viewDidLayoutSubviews();
  if (const auto go = buttonGO.get()) {
    // Half the height makes GO a circle at any size: 173 points gives a radius of 86.5.
    go->layer()->setCornerRadius(go->bounds().height() / 2);
    go->layer()->setBorderWidth(8);
  }
}

void NetworkSpeedViewController::viewWillDisappear(bool animated) {
  MainViewController::viewWillDisappear(animated);
  // Leaving the screen stops the pulse and any running fades.
  stopAnimations();
}

void NetworkSpeedViewController::didReceiveMemoryWarning() {
  MainViewController::didReceiveMemoryWarning();
  // The class name and the tag are passed as they stand.
  logMemoryWarning(className(), "112");
}

void NetworkSpeedViewController::stopAnimations() {
  if (const auto go = buttonGO.get()) go->layer()->removeAllAnimations();
  view()->layer()->removeAllAnimations();
  // Pending layout is applied at once so the views settle without the removed animations.
  view()->layoutIfNeeded();
}

// --- Actions ---

void NetworkSpeedViewController::goAction() {
  // The pulse stops before the panel fades in over GO.
  stopAnimations();
  const auto go = buttonGO.get();
  const auto panel = viewSpeedTest.get();
  // Without both outlets there is no fade and no test, though the click is still logged.
  if (go && panel) {
    panel->setAlpha(0);
    panel->setHidden(false);
    // After a 0.1 s delay, GO fades out as the panel fades in over 0.5 s. Only when that finishes
    // is GO hidden, the panel raised and the test started.
    ui::UIView::animate(
        0.5, 0.1, ui::UIView::curveEaseOut,
        [go, panel] {
          go->setAlpha(0);
          panel->setAlpha(1);
        },
        [weak = weakScreen()](bool) {
          const auto self = weak.lock();
          if (!self) return;
          if (const auto button = self->buttonGO.get()) button->setHidden(true);
          if (const auto shown = self->viewSpeedTest.get())
            self->view()->bringSubviewToFront(*shown);
          self->startTest();
        });
  }
  analyticsService().logEvent("GoClick", kScreenName);
  journey("Network speed test started");
}

void NetworkSpeedViewController::restartTest() {
  // Unlike GO, the panel is already shown, so the test starts at once.
  startTest();
  analyticsService().logEvent("RestartClick", kScreenName);
  journey("Network speed test restarted");
}

void NetworkSpeedViewController::goBack() {
  MainViewController::goBack();
  analyticsService().logEvent("CollectDiagnosticsBackClick", kScreenName);
  // The back action also pops this screen, with animation.
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

// --- The test ---

void NetworkSpeedViewController::setSliderProgress(double progress) {
  if (const auto ring = slider.get()) ring->setProgress(progress, true);
  // Every reset of the ring also resets the running figure to 0.
  if (labelProgress) labelProgress->setText("0");
}

// The ring's figure is the running speed: at rest, beside the final results, the ring shows no
// "0 Mbps".
void NetworkSpeedViewController::showRingFigure(bool shown) {
  for (const auto* label : {&labelProgress, &labelMbps})
    if (*label) (*label)->setHidden(!shown);
}

void NetworkSpeedViewController::startTest() {
  if (labelProgress) labelProgress->setText("0");
  showRingFigure(true);
  for (const auto* label :
       {&labelServerName, &labelUploadSpeed, &labelDownloadSpeed, &labelCarrier})
    if (*label) (*label)->setText(" - ");
  if (labelLocation) labelLocation->setText("");
  setSliderProgress(0);
  if (viewServerAddress) viewServerAddress->setHidden(true);
  // Clearing both speeds keeps the last test's figures out of the labels and the log entry.
  downloadSpeed.reset();
  uploadSpeed.reset();

  // An earlier test still running is cancelled before it is replaced, so its callbacks stop. Its
  // completion below is ignored; failures arrive through error().
  if (speedTest) speedTest->cancel();
  showDeviceDetails();

  // The client's defaults are this screen's: measurements every 0.25 s, 7 s for any wait, 15 s
  // a subtest, verified certificates and the ndt7 sub-protocol header.
  speedTest = std::make_shared<ndt7::NDT7Test>(ndt7::NDT7Settings());
  speedTest->setDelegate(weakScreen());
  speedTest->startTest(true, true, [](std::optional<platform::Error>) {});
}

void NetworkSpeedViewController::showDeviceDetails() {
  if (labelCarrier) labelCarrier->setText(carrierText());
  // Without location permission, the location row shows N/A and no address is requested.
  if (!locationAllowed()) {
    if (labelLocation) labelLocation->setText(localized("NA", "N/A"));
    return;
  }
  LocationManager::shared().getAddress(
      std::nullopt, [weak = weakScreen()](const LocationManager::Address& address) {
        const auto part = [&](const char* key, const char* missing) {
          const auto found = address.find(key);
          return found != address.end() ? found->second : std::string(missing);
        };
        // A missing city becomes a space and a missing country N/A. An address with only a country
        // gives " , " followed by that country.
        auto text = part("city", " ") + ", " + part("country", "N/A");
        // The label is set on the main queue, and only while the screen exists.
        platform::dispatch::mainQueue().async([weak, text = std::move(text)] {
          if (const auto self = weak.lock(); self && self->labelLocation)
            self->labelLocation->setText(text);
        });
      });
}

void NetworkSpeedViewController::test(ndt7::NDT7TestKind, bool running) {
  // The client calls this at each subtest's start and end. While one runs, the panel and its TEST
  // AGAIN button take no touches, and the ring figure shows only during a run.
  if (viewSpeedTest) viewSpeedTest->setUserInteractionEnabled(!running);
  showRingFigure(running);
  if (running) return;
  // After the download ends, showResults shows the download speed and stops at the missing upload.
  // After the upload ends, it shows both and logs the entry.
  platform::dispatch::mainQueue().async([weak = weakScreen()] {
    if (const auto self = weak.lock()) self->showResults();
  });
}

void NetworkSpeedViewController::showResults() {
  // Without a download speed, the download label keeps its " - " or Failed text.
  if (downloadSpeed && labelDownloadSpeed) {
    labelDownloadSpeed->setText(figure(*downloadSpeed));
    fadeTransition(*labelDownloadSpeed, 0.1);
    setSliderProgress(0);
  }
  if (!uploadSpeed) return;
  if (labelUploadSpeed) {
    labelUploadSpeed->setText(figure(*uploadSpeed));
    fadeTransition(*labelUploadSpeed, 0.1);
  }
  // A test writes its log entry only once an upload speed exists.
  corvina::CorvinaLogManager::shared().logErrorDiagnosis(speedTestEntry());
  setSliderProgress(0);
}

std::map<std::string, std::string> NetworkSpeedViewController::speedTestEntry() const {
  const auto speed = [](const std::optional<double>& value) {
    // A speed that was never measured is logged as 0.
    return figure(value.value_or(0.0)) + " Mbps";
  };
  // Asterisks sort before letters, so this timestamp entry comes first in the map. The other keys
  // follow in alphabetical order.
  return {{std::string(61, '*'), LogManager::utcTimestamp()},
          {"Screen", "Test Network Speed"},
          {"Description", "Conducted Speed Test"},
          {"Line_No", "275"},
          {"Function", "test()"},
          {"Download_Speed", speed(downloadSpeed)},
          {"Upload_Speed", speed(uploadSpeed)},
          {"Server_Address", textOf(lableServerAddress)},
          {"Server_Location", textOf(labelServerName)},
          {"Device_Location", textOf(labelLocation)},
          {"Device_Carrier", textOf(labelCarrier)}};
}

void NetworkSpeedViewController::measurement(ndt7::NDT7MeasurementOrigin origin,
                                             ndt7::NDT7TestKind kind,
                                             const ndt7::NDT7Measurement& measurement) {
  // Each measurement also refreshes the server address and shows its box. The server name appears
  // only when the city and the country are both known, joined by a comma without a space.
  if (speedTest && speedTest->settings().currentServer) {
    const auto& server = *speedTest->settings().currentServer;
    if (lableServerAddress) lableServerAddress->setText(server.machine);
    if (viewServerAddress) viewServerAddress->setHidden(false);
    if (server.location && server.location->city && server.location->country && labelServerName) {
      labelServerName->setText(*server.location->city + "," + *server.location->country);
      fadeTransition(*labelServerName, 0.1);
    }
  }
  const auto speed = speedOf(origin, kind, measurement);
  if (!speed) return;
  (kind == ndt7::NDT7TestKind::upload ? uploadSpeed : downloadSpeed) = speed;
  // The ring is the speed over 100 Mbps: 42.5 Mbps fills 0.425 of it.
  if (const auto ring = slider.get()) ring->setProgress(*speed / kFullScaleMbps, true);
  // The formatted figure is captured now, so the label shows this measurement even if a newer one
  // arrives before the block runs.
  platform::dispatch::mainQueue().async([weak = weakScreen(), shown = figure(*speed)] {
    const auto self = weak.lock();
    if (!self || !self->labelProgress) return;
    self->labelProgress->setText(shown);
    fadeTransition(*self->labelProgress, 0.05);
  });
}

void NetworkSpeedViewController::error(ndt7::NDT7TestKind kind, const platform::Error&) {
  // The test ends here, so the panel takes touches again and the ring figure hides, as it would
  // after a normal finish.
  if (viewSpeedTest) viewSpeedTest->setUserInteractionEnabled(true);
  showRingFigure(false);
  if (speedTest) speedTest->cancel();
  // Each speed the ended test won't give says so; one measured before the error still shows.
  const auto failed = localized("NetworkTestFailed", "Failed");
  const bool downloadFailed = kind == ndt7::NDT7TestKind::download;
  if (downloadFailed && !downloadSpeed && labelDownloadSpeed) labelDownloadSpeed->setText(failed);
  // A failed download never reaches the upload, so upload is marked Failed whichever subtest
  // failed. For example, an upload error after a 50 Mbps download leaves 50 shown and sets only
  // the upload label to Failed.
  if (!uploadSpeed && labelUploadSpeed) labelUploadSpeed->setText(failed);
}

}  // namespace tallowmere
