// The speed test's run: start, cancel, reset and restart, and what the ndt7 client reports.
#include <cctype>

#include "corvina/LogUtility/CorvinaManager.h"
#include "corvina/LogUtility/LogManager.h"
#include "corvina/NetworkSpeed/HostTexts.h"
#include "corvina/NetworkSpeed/NetworkSpeedViewController.h"
#include "corvina/NetworkSpeed/SpeedTestColours.h"
#include "corvina/Utility/ViewHelpers.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ndt7/NDT7Speed.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace corvina {

namespace ui = platform::ui;
namespace ndt7 = platform::ndt7;

namespace {

// Logs a user event carrying only the event text; the other two fields are left empty.
void journey(std::string_view event) { CorvinaLogManager::shared().logUserEvent(event, "", ""); }

// Matches "test cancelled" anywhere in the localized description regardless of case, e.g. "Test
// Cancelled by user".
bool isCancellation(const platform::Error& error) {
  std::string description = error.localizedDescription;
  for (auto& c : description) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return description.find("test cancelled") != std::string::npos;
}

// The client's own defaults: the measurement interval, the time-outs, verified certificates and
// the one sub-protocol header.
ndt7::NDT7Settings runSettings() {
  ndt7::NDT7Settings settings;
  settings.timeouts = ndt7::NDT7Timeouts{0.25, 7, 15, 15};
  settings.headers = {{ndt7::NDT7WebSocketConstants::headerProtocolKey,
                       ndt7::NDT7WebSocketConstants::headerProtocolValue}};
  return settings;
}

}  // namespace

void NetworkSpeedViewController::startTest() {
  const auto texts = hostTexts();
  // Offline, the alert shows and the no-network handling waits for a later main-queue turn; no
  // client is made.
  if (!netConnection.netOn()) {
    showAlert(*this, textOf(texts, "NoInternetTitle", "No internet"),
              textOf(texts, "NoInternetMessage",
                     "You appear to be offline. Please connect to the internet and try again or "
                     "please make sure that your app is in online mode."));
    platform::dispatch::mainQueue().async([weak = weakScreen()] {
      if (auto self = weak.lock()) self->noNetworkActionForTestConnection();
    });
    return;
  }
  // Clears the old figures, then cancels any earlier client and marks its run as cancelled here,
  // so a cancellation reported by its completion does not end as a failure; cancelTest's ready
  // texts are overwritten next.
  resetStats();
  cancelTest(false);
  labelGatheringDiagnostic->setText(
      textOf(texts, "GatheringDiagnosticInformation", "Gathering diagnostic information..."));
  buttonCancelTest->setTitle(textOf(texts, "CancelTest", "CANCEL TEST"));
  rotate(*imageViewLoader, 2.0);

  // Each start gets a new Run, and the completion captures that run rather than run_, so a late
  // completion from an earlier client reads its own cancelledHere flag.
  ndt7Client = std::make_shared<ndt7::NDT7Test>(runSettings());
  run_ = std::make_shared<Run>();
  ndt7Client->setDelegate(weakScreen());
  ndt7Client->startTest(true, true,
                        [weak = weakScreen(), run = run_](std::optional<platform::Error> error) {
                          if (auto self = weak.lock()) self->runCompleted(error, *run);
                        });
}

void NetworkSpeedViewController::runCompleted(const std::optional<platform::Error>& error,
                                              const Run& run) {
  if (!error) {
    journey("Network Speed test completed successfully.");
    // The figures, the entry and the server check follow the upload's stop; without an upload
    // figure there is none of that, and the run has failed.
    if (!uploadSpeed) failedRun();
    return;
  }
  if (isCancellation(*error)) {
    journey("Network Speed test cancelled.");
    // A cancel that no one here asked for ends the run like any failure.
    if (!run.cancelledHere) failedRun();
    return;
  }
  // Any other error is logged with its debug description and ends as a failure.
  journey("Network Speed test failed with error: " + error->debugDescription());
  failedRun();
}

void NetworkSpeedViewController::failedRun() {
  // The in-progress flag clears at once; the failure texts and server check wait for the main
  // queue and are skipped if the screen is freed.
  isNetworkTestInProgress = false;
  platform::dispatch::mainQueue().async([weak = weakScreen()] {
    if (auto self = weak.lock()) {
      self->showFailure();
      self->testServerNetwork();
    }
  });
}

void NetworkSpeedViewController::showFailure() {
  const auto failed = textOf(hostTexts(), "NetworkTestFailed", "Failed");
  // Both figures show the host's failure text, or "Failed", in alert red.
  for (const auto& label : {labelUploadSpeed, labelDownloadSpeed}) {
    label->setText(failed);
    label->setTextColor(kAlertRed);
  }
}

void NetworkSpeedViewController::measurement(ndt7::NDT7MeasurementOrigin origin,
                                             ndt7::NDT7TestKind kind,
                                             const ndt7::NDT7Measurement& measurement) {
  // Server details are refreshed on each measurement under textsMutex_, since the results code
  // reads them from other callbacks; the name is set only when city and country are both known, as
  // "City,Country".
  if (ndt7Client && ndt7Client->settings().currentServer) {
    const auto& server = *ndt7Client->settings().currentServer;
    std::lock_guard lock(textsMutex_);
    serverAddress_ = server.machine;
    if (server.location && server.location->city && server.location->country)
      serverName_ = *server.location->city + "," + *server.location->country;
  }
  // Measurements without a derivable speed are ignored; otherwise the new figure replaces the
  // upload or download one by kind, so the last measurement wins.
  const auto speed = ndt7::measuredSpeed(origin, kind, measurement);
  if (!speed) return;
  (kind == ndt7::NDT7TestKind::upload ? uploadSpeed : downloadSpeed) = speed;
}

// Cancels without marking the run as cancelled here, so if the completion then reports a
// cancellation, runCompleted still ends it as a failure.
void NetworkSpeedViewController::error(ndt7::NDT7TestKind, const platform::Error&) {
  viewSpeedTest->setUserInteractionEnabled(true);
  if (ndt7Client) ndt7Client->cancel();
  showFailure();
}

void NetworkSpeedViewController::cancelClient() {
  // Marking the run first lets runCompleted tell this cancel apart from one the client raised
  // itself.
  if (run_) run_->cancelledHere = true;
  if (ndt7Client) ndt7Client->cancel();
  // A cancelled client reports no stop, which would leave the results untouchable.
  viewSpeedTest->setUserInteractionEnabled(true);
}

void NetworkSpeedViewController::cancelTest(bool isBackAction) {
  cancelClient();
  stopRotating(*imageViewLoader, true);
  // Only a back action tells the host's user-log delegate, and only when one is set.
  if (isBackAction) {
    if (auto host = CorvinaManager::sharedInstance().userLogDelegate()) host->didSelectBack();
  }
  const auto texts = hostTexts();
  labelGatheringDiagnostic->setText(textOf(texts, "ReadyToCollectDiagnosticInformation",
                                           "Ready collect diagnostic information..."));
  buttonCancelTest->setTitle(textOf(texts, "TestAgain", "TEST AGAIN"));
}

void NetworkSpeedViewController::resetStats() {
  labelUploadSpeed->setText(" - ");
  labelDownloadSpeed->setText(" - ");
  // Clearing both figures keeps a stop without new measurements from showing the last run's
  // numbers.
  downloadSpeed.reset();
  uploadSpeed.reset();
  stopRotating(*imageViewLoader, true);
  const auto texts = hostTexts();
  labelGatheringDiagnostic->setText(textOf(texts, "ReadyToCollectDiagnosticInformation",
                                           "Ready to collect diagnostic information..."));
  buttonCancelTest->setTitle(textOf(texts, "TestAgain", "TEST AGAIN"));
}

void NetworkSpeedViewController::cancelTestAction() {
  const auto texts = hostTexts();
  const auto testAgain = textOf(texts, "TestAgain", "TEST AGAIN");
  const auto cancel = textOf(texts, "CancelTest", "CANCEL TEST");
  isNetworkTestInProgress = !isNetworkTestInProgress;
  removeAnimations();
  showHideGatheringInfoView(false);
  showHideSpeedTestResultsView(true);
  // The title changes with the animation; the run is cancelled and the screen left at once, and
  // nothing starts again on a screen that is going away.
  ui::UIView::animate(
      0.5, 0.1, ui::UIView::curveEaseOut, [self = sharedScreen(), testAgain, cancel] {
        self->buttonCancelTest->setTitle(self->isNetworkTestInProgress ? cancel : testAgain);
      });
  cancelTest(true);
  // Pops without consulting the dismiss setting that goBack uses.
  if (auto navigation = navigationController()) navigation->popViewController(true);
  removeObserver();
  journey("Network speed test started");
}

void NetworkSpeedViewController::restartTest() {
  // The lower report button is hidden and the gathering panel shown before startTest, which itself
  // clears the figures and cancels any earlier client.
  buttonSendReportWithFailure->setHidden(true);
  showHideSpeedTestResultsView(true);
  showHideGatheringInfoView(false);
  startTest();
  journey("Network speed test restarted");
}

}  // namespace corvina
