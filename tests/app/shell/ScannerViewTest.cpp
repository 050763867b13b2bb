#include <gmock/gmock.h>

#include <fstream>

#include "app/model/CoreDataManager.h"
#include "app/model/Localization_Data.h"
#include "app/scan/BarcodeScannerView.h"
#include "app/scan/QRScannerView.h"
#include "platform/media/AVCaptureVideoPreviewLayer.h"
#include "platform/media/CameraFrames.h"
#include "platform/media/SystemSound.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIViewAnimation.h"
#include "tests/app/shell/HomeFixture.h"
#include "tests/support/CodeImages.h"

namespace tests {
namespace {

namespace media = platform::media;
namespace ui = platform::ui;
using tallowmere::BarcodeScannerView;
using tallowmere::QRScannerView;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes down what a camera view tells its host, in order, for either view's protocol.
class RecordingHost : public tallowmere::BarcodeScannerViewDelegate,
                      public tallowmere::QRScannerViewDelegate {
 public:
  void barcodeScanningPermissionDenied(const std::string& message) override {
    add("denied: " + message);
  }
  void barcodeScanningDidFail(const std::string& message) override { add("failed: " + message); }
  void barcodeScanningSucceeded(const std::optional<std::string>& code) override {
    add("read: " + code.value_or("(none)"));
  }
  void barcodeScanningDidStop() override { add("stopped"); }
  void qrScanningPermissionDenied(const std::string& message) override {
    add("denied: " + message);
  }
  void qrScanningDidFail(const std::string& message) override { add("failed: " + message); }
  void qrScanningSucceeded(const std::optional<std::string>& code) override {
    add("read: " + code.value_or("(none)"));
  }
  void qrScanningDidStop() override { add("stopped"); }

  std::vector<std::string> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  void add(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
  }
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
};

using Objects = std::vector<std::shared_ptr<media::AVMetadataObject>>;

std::shared_ptr<media::AVMetadataObject> code(const std::string& type,
                                              std::optional<std::string> text) {
  return std::make_shared<media::AVMetadataMachineReadableCodeObject>(
      type, std::move(text), ui::CGRect{{0.25, 0.25}, {0.5, 0.5}}, ui::CGSize{400, 200});
}

class ScannerViewTest : public HomeTest {
 protected:
  ScannerViewTest() {
    media::CameraFrames::shared().resetForTesting();
    media::AVCaptureDevice::resetForTesting();
    media::resetPlayedSystemSoundsForTesting();
    manager.googleAnalyticServices.set("Both");
  }
  ~ScannerViewTest() override { media::CameraFrames::shared().resetForTesting(); }

  static void cameraSettings(const std::string& json) {
    std::ofstream(media::CameraSettings::file()) << json;
  }
  // A scanner view of its host, started, once 0.2 s have passed.
  std::shared_ptr<BarcodeScannerView> startedScanner() {
    auto scanner = BarcodeScannerView::make({0, 0, 375, 444});
    scanner->delegate = host;
    scanner->startScanning();
    ui::testing::advance(0.2);
    return scanner;
  }
  bool running(const BarcodeScannerView& scanner) {
    return waitFor([&] { return scanner.captureSession && scanner.captureSession->isRunning(); });
  }
  void showCode(const std::string& format, const std::string& text) {
    const auto image = home.path() / (format + ".png");
    ASSERT_TRUE(writeCodeImage(image, format, text));
    media::CameraFrames::shared().show(image);
    ui::testing::drain();
  }
  std::vector<std::string> permissionEvents() const {
    std::vector<std::string> events;
    for (const auto& name : eventNames()) {
      if (name.starts_with("PermissionCamera")) events.push_back(name);
    }
    return events;
  }

  std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();
};

TEST_F(ScannerViewTest, CameraAccessDecidesWhatTheHostHearsAndWhichEventIsSent) {
  struct Case {
    std::string settings;
    std::vector<std::string> calls;
    std::string event;
    bool runs;
  } cases[] = {
      {R"({"authorization": "authorized"})", {}, "PermissionCameraGranted", true},
      {R"({"authorization": "restricted"})",
       {"denied: The user can't give camera access due to some restriction."},
       "PermissionCameraDenied",
       false},
      {R"({"authorization": "denied"})",
       {"denied: The user has denied previously to access the camera."},
       "PermissionCameraDenied",
       false},
      {R"({"authorization": "unknown"})",
       {"denied: something has wrong due to which we can't access the camera."},
       "PermissionCameraDenied",
       false},
      {R"({"authorization": "notDetermined", "answerWhenAsked": "authorized"})",
       {},
       "PermissionCamera",
       true},
      {R"({"authorization": "notDetermined", "answerWhenAsked": "denied"})",
       {"denied: The user has not granted to access the camera."},
       "PermissionCamera",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    host = std::make_shared<RecordingHost>();
    cameraSettings(c.settings);
    auto scanner = BarcodeScannerView::make({0, 0, 375, 444});
    scanner->delegate = host;
    scanner->startScanning();
    ui::testing::advance(0.19);
    EXPECT_THAT(host->calls(), IsEmpty()) << "the check waits 0.2 s";
    EXPECT_FALSE(scanner->captureSession);
    const auto eventsBefore = permissionEvents().size();
    ui::testing::advance(0.01);
    if (c.runs) {
      EXPECT_TRUE(running(*scanner));
      EXPECT_TRUE(scanner->videoPreviewLayer);
      EXPECT_EQ(scanner->videoPreviewLayer->superlayer(), scanner->backgroundView->layer().get());
    } else {
      EXPECT_TRUE(waitFor([&] { return host->calls().size() == c.calls.size(); }));
    }
    EXPECT_EQ(host->calls(), c.calls);
    const auto events = permissionEvents();
    ASSERT_EQ(events.size(), eventsBefore + 1) << "one event, also when access was asked for";
    EXPECT_EQ(events.back(), c.event);
  }
}

TEST_F(ScannerViewTest, TheDeniedMessageIsLookedUpUnderItsKeyWithTheLeadingBlank) {
  auto& context = *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
  ASSERT_TRUE(tallowmere::Localization_Data::add(
      {"DeniedPreviouslyCameraAccess", "Stored without the blank", "", ""}, context));
  cameraSettings(R"({"authorization": "denied"})");
  startedScanner();
  EXPECT_THAT(host->calls(),
              ElementsAre("denied: The user has denied previously to access the camera."));
  ASSERT_TRUE(tallowmere::Localization_Data::add(
      {" DeniedPreviouslyCameraAccess", "Accès refusé", "", ""}, context));
  host = std::make_shared<RecordingHost>();
  startedScanner();
  EXPECT_THAT(host->calls(), ElementsAre("denied: Accès refusé"));
}

TEST_F(ScannerViewTest, ASetUpThatFailsLeavesNoSessionAndARestartDoesNothing) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"authorization": "authorized", "device": false})",
       "failed: The device doesn't have a video capturing support."},
      {R"({"authorization": "authorized", "inputError": "The camera is in use by another app."})",
       "failed: The camera is in use by another app."},
  };
  for (const auto& [settings, call] : cases) {
    host = std::make_shared<RecordingHost>();
    cameraSettings(settings);
    auto scanner = startedScanner();
    EXPECT_THAT(host->calls(), ElementsAre(call));
    EXPECT_FALSE(scanner->captureSession);
  }
}

TEST_F(ScannerViewTest, AReadCodeStopsTheCameraBeforeTheSoundsAndTheCode) {
  cameraSettings(R"({"authorization": "authorized"})");
  auto scanner = startedScanner();
  ASSERT_TRUE(running(*scanner));
  showCode("QRCode", "TM0000001");
  EXPECT_THAT(host->calls(), ElementsAre("stopped", "read: TM0000001"));
  EXPECT_THAT(media::playedSystemSounds(), ElementsAre(4095u, 1015u));
  EXPECT_FALSE(scanner->captureSession->isRunning());
  // It stays stopped: a second code goes nowhere until the host restarts the session.
  showCode("EAN13", "4006381333931");
  EXPECT_EQ(host->calls().size(), 2u);
  scanner->captureSession->startRunning();
  showCode("EAN13", "4006381333931");
  EXPECT_THAT(host->calls(),
              ElementsAre("stopped", "read: TM0000001", "stopped", "read: 4006381333931"));
}

TEST_F(ScannerViewTest, WhatTheCameraReportsComesToACodeOrAMessage) {
  namespace type = media::metadata_type;
  const std::string noCode = "failed: No QR code is detected";
  struct Case {
    const char* name;
    Objects objects;
    std::string outcome;
  } cases[] = {
      {"empty list", {}, noCode},
      {"not a code", {std::make_shared<media::AVMetadataObject>(type::face, ui::CGRect{})}, noCode},
      {"a kind not asked for",
       {code(type::codabar, "A1B")},
       "failed: This type of code is not supported."},
      {"a code without text", {code(type::pdf417, std::nullopt)}, noCode},
      {"only the first counts",
       {code(type::ean8, "96385074"), code(type::codabar, "x")},
       "read: 96385074"},
      {"the first, even unusable",
       {code(type::codabar, "x"), code(type::ean8, "96385074")},
       "failed: This type of code is not supported."},
  };
  media::AVCaptureMetadataOutput output;
  for (const auto& c : cases) {
    host = std::make_shared<RecordingHost>();
    auto scanner = BarcodeScannerView::make({0, 0, 375, 444});
    scanner->delegate = host;
    scanner->captureOutput(output, c.objects);
    EXPECT_THAT(host->calls(), ElementsAre("stopped", c.outcome)) << c.name;
  }
  // Without a host the messages go nowhere.
  auto alone = BarcodeScannerView::make({0, 0, 375, 444});
  alone->captureOutput(output, {code(type::qr, "x")});
}

TEST_F(ScannerViewTest, ReleasingTheViewStopsItsCamera) {
  cameraSettings(R"({"authorization": "authorized"})");
  auto scanner = startedScanner();
  ASSERT_TRUE(running(*scanner));
  const auto session = scanner->captureSession;
  scanner.reset();
  EXPECT_FALSE(session->isRunning());
}

TEST_F(ScannerViewTest, AViewFromAnArchiveHasNoBackgroundAndShowsTheCameraOnItself) {
  cameraSettings(R"({"authorization": "authorized"})");
  auto scanner = BarcodeScannerView::makeFromArchive();
  EXPECT_FALSE(scanner->backgroundView);
  EXPECT_THAT(scanner->subviews(), IsEmpty());
  EXPECT_EQ(scanner->supportedCodeTypes.size(), 13u);
  scanner->delegate = host;
  scanner->startScanning();
  ui::testing::advance(0.2);
  ASSERT_TRUE(running(*scanner));
  EXPECT_EQ(scanner->videoPreviewLayer->superlayer(), scanner->layer().get());
}

TEST_F(ScannerViewTest, TheScannerViewIsClearWithItsBackgroundPinnedToItsEdges) {
  auto scanner = BarcodeScannerView::make({0, 0, 300, 200});
  EXPECT_EQ(scanner->backgroundColor(), ui::UIColor::clear());
  ASSERT_TRUE(scanner->backgroundView);
  EXPECT_EQ(scanner->backgroundView->frame(), (ui::CGRect{0, 0, 300, 200}));
  EXPECT_FALSE(scanner->backgroundView->translatesAutoresizingMaskIntoConstraints());
  EXPECT_EQ(scanner->constraints().size(), 4u);
  EXPECT_FALSE(scanner->barcodeFrameView) << "no screen attaches one";
  const std::vector<media::AVMetadataObjectType> order = {
      "UPC-E", "Code 39", "Code 39 mod 43", "Code 93",     "Code 128",           "EAN-8", "EAN-13",
      "Aztec", "PDF417",  "ITF-14",         "Data Matrix", "Interleaved 2 of 5", "QR"};
  EXPECT_EQ(scanner->supportedCodeTypes, order);

  auto frameView = tallowmere::BarcodeFrameView::make({0, 0, 100, 50});
  ASSERT_TRUE(frameView->animatedBarView);
  EXPECT_EQ(frameView->animatedBarView->frame().size.height, 3);
  frameView->setNeedsLayout();
  frameView->layoutIfNeeded();
  EXPECT_TRUE(frameView->isAnimationStarted);
  EXPECT_FALSE(tallowmere::BarcodeFrameView::makeFromArchive()->animatedBarView);
}

// --- The QR view ---

TEST_F(ScannerViewTest, TheQrViewFramesTheCameraInGreenInsideItsInsets) {
  auto scanner = QRScannerView::make({0, 0, 375, 600});
  ASSERT_TRUE(scanner->qrCodeFrameView);
  const auto& frame = *scanner->qrCodeFrameView;
  EXPECT_EQ(frame.layer()->borderColor(), ui::UIColor::green());
  EXPECT_EQ(frame.layer()->borderWidth(), 2);
  EXPECT_EQ(frame.frame(), ui::CGRect::zero());
  EXPECT_EQ(scanner->subviews().back().get(), &frame) << "in front";
  std::vector<ui::CGFloat> insets;
  for (const auto& constraint : scanner->constraints()) {
    if (constraint->firstItem().get() == &frame) insets.push_back(constraint->constant());
  }
  EXPECT_THAT(insets, ElementsAre(50, -50, 100, -160));
  EXPECT_EQ(frame.animatedBarView->backgroundColor(), ui::UIColor::orange());
  EXPECT_FALSE(scanner->captureSession) << "it never sets a camera up";
  EXPECT_FALSE(QRScannerView::makeFromArchive()->qrCodeFrameView);
}

TEST_F(ScannerViewTest, TheQrViewReadsACodeWithOneVibrationAndFramesIt) {
  auto scanner = QRScannerView::make({0, 0, 400, 200});
  scanner->delegate = std::static_pointer_cast<tallowmere::QRScannerViewDelegate>(host);
  scanner->videoPreviewLayer =
      std::make_shared<media::AVCaptureVideoPreviewLayer>(media::AVCaptureSession::make());
  scanner->videoPreviewLayer->setFrame({0, 0, 400, 200});
  media::AVCaptureMetadataOutput output;
  scanner->captureOutput(output, {code(media::metadata_type::qr, "TM0000002")});
  EXPECT_THAT(host->calls(), ElementsAre("stopped", "read: TM0000002"));
  EXPECT_THAT(media::playedSystemSounds(), ElementsAre(4095u));
  EXPECT_EQ(scanner->qrCodeFrameView->frame(), (ui::CGRect{100, 50, 200, 100}));

  scanner->captureOutput(output, {});
  EXPECT_EQ(scanner->qrCodeFrameView->frame(), ui::CGRect::zero());
  EXPECT_EQ(host->calls().back(), "failed: No QR code is detected");
}

TEST_F(ScannerViewTest, TheQrBarStartsOnTheFirstLayoutOnlyAndSweepsWhileTheFrameLives) {
  ui::resetViewAnimationsForTesting();
  auto frameView = tallowmere::QRCodeFrameView::make({0, 0, 200, 105});
  frameView->setNeedsLayout();
  frameView->layoutIfNeeded();
  ASSERT_EQ(ui::recordedViewAnimations().size(), 1u);
  EXPECT_EQ(ui::recordedViewAnimations().front().duration, 3);
  const auto bar = frameView->animatedBarView;
  EXPECT_EQ(bar->frame().origin.y, 100) << "down to the height less 5";
  frameView->setNeedsLayout();
  frameView->layoutIfNeeded();
  EXPECT_EQ(ui::recordedViewAnimations().size(), 1u) << "a later layout starts nothing";

  ui::testing::advance(3);
  EXPECT_EQ(ui::recordedViewAnimations().size(), 2u) << "then back up";
  EXPECT_EQ(bar->frame().origin.y, 0);
  ui::testing::advance(3);
  EXPECT_EQ(ui::recordedViewAnimations().size(), 3u);
  EXPECT_EQ(bar->frame().origin.y, 100);
  frameView.reset();
  ui::testing::advance(3);
  const auto sweeps = ui::recordedViewAnimations().size();
  ui::testing::advance(6);
  EXPECT_EQ(ui::recordedViewAnimations().size(), sweeps) << "it ends with its frame view";
}

}  // namespace
}  // namespace tests
