/*
 * Runs a camera view that reads one machine-readable code. startScanning waits briefly on the main
 * queue and checks camera authorization; with access, the view builds a capture session whose
 * metadata output reports to the view itself. The session starts on a global queue. The first
 * metadata callback stops it, passes the objects to detectCode and reports to the weakly held
 * delegate: first that scanning stopped, then a failure or a success. Set-up failures drop the
 * session and report a localized message. Delayed blocks hold the view weakly and do nothing once
 * it is gone. The helpers here also build the clear background and the scan bar that the frame
 * views use.
 */
#include "app/scan/BarcodeScannerView.h"

#include "app/core/AnalyticsService.h"
#include "app/model/CoreDataManager.h"
#include "app/scan/CodeDetection.h"
#include "platform/dispatch/GlobalQueue.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/media/AVCaptureVideoPreviewLayer.h"
#include "platform/media/SystemSound.h"
#include "platform/ui/NSLayoutConstraint.h"

namespace tallowmere {

namespace media = platform::media;
namespace ui = platform::ui;

namespace {

constexpr double kPermissionCheckDelay = 0.2;
// Played after the vibration on a successful read; the QR view vibrates only.
constexpr media::SystemSoundID kReadSound = 1015;

// Looks up localized text by key, passing the English wording along to the data manager.
std::string text(const char* key, const char* english) {
  return CoreDataManager::shared().localizedText(key, english);
}

// Why the camera can't be used, for a status that is neither undecided nor authorized.
std::pair<const char*, const char*> deniedText(media::AVAuthorizationStatus status) {
  // Restricted and denied get their own keys, and any other status that reaches here gets the
  // generic message; checkPermission sends only statuses other than undecided and authorized.
  switch (status) {
    case media::AVAuthorizationStatus::restricted:
      return {"CanNotGiveCamaraAccess",
              "The user can't give camera access due to some restriction."};
    case media::AVAuthorizationStatus::denied:
      // The stored key begins with a blank.
      return {" DeniedPreviouslyCameraAccess",
              "The user has denied previously to access the camera."};
    default:
      return {"SomethingWentWrongWithCamaraAccess",
              "something has wrong due to which we can't access the camera."};
  }
}

}  // namespace

// The background is pinned to all four edges, so it follows the scanner's size once layout runs;
// the frame taken from bounds only covers the time before the first layout pass. setUpCapture puts
// the camera preview on this view when it exists.
std::shared_ptr<ui::UIView> addClearBackground(ui::UIView& scanner) {
  scanner.setBackgroundColor(ui::UIColor::clear());
  auto background = std::make_shared<ui::UIView>();
  background->setBackgroundColor(ui::UIColor::clear());
  scanner.addSubview(background);
  background->setTranslatesAutoresizingMaskIntoConstraints(false);
  background->setFrame(scanner.bounds());
  ui::NSLayoutConstraint::activate({
      background->leadingAnchor().constraintEqualTo(scanner.leadingAnchor()),
      background->trailingAnchor().constraintEqualTo(scanner.trailingAnchor()),
      background->topAnchor().constraintEqualTo(scanner.topAnchor()),
      background->bottomAnchor().constraintEqualTo(scanner.bottomAnchor()),
  });
  return background;
}

// The bar is pinned to the top, leading and trailing edges with a fixed height. The QR frame's bar
// animation finds this top constraint and changes its constant to move the bar.
std::shared_ptr<ui::UIView> addScanBar(ui::UIView& frameView, ui::UIColor color) {
  constexpr ui::CGFloat kBarHeight = 3;
  auto bar = std::make_shared<ui::UIView>();
  bar->setBackgroundColor(color);
  bar->setTranslatesAutoresizingMaskIntoConstraints(false);
  frameView.addSubview(bar);
  bar->setFrame({0, 0, frameView.bounds().size.width, kBarHeight});
  ui::NSLayoutConstraint::activate({
      bar->leadingAnchor().constraintEqualTo(frameView.leadingAnchor()),
      bar->trailingAnchor().constraintEqualTo(frameView.trailingAnchor()),
      bar->topAnchor().constraintEqualTo(frameView.topAnchor()),
      bar->heightAnchor().constraintEqualToConstant(kBarHeight),
  });
  return bar;
}

// --- Frame view ---

std::shared_ptr<BarcodeFrameView> BarcodeFrameView::make(ui::CGRect frame) {
  auto view = std::make_shared<BarcodeFrameView>(frame);
  view->animatedBarView = addScanBar(*view, ui::UIColor::clear());
  return view;
}

std::shared_ptr<BarcodeFrameView> BarcodeFrameView::makeFromArchive() {
  return std::make_shared<BarcodeFrameView>(ui::CGRect::zero());
}

void BarcodeFrameView::layoutSubviews() {
  UIView::layoutSubviews();
  isAnimationStarted = true;
}

// --- Scanner view ---

BarcodeScannerView::BarcodeScannerView(ui::CGRect frame)
    : UIView(frame), supportedCodeTypes(scannerCodeTypes()) {}

std::shared_ptr<BarcodeScannerView> BarcodeScannerView::make(ui::CGRect frame) {
  auto view = std::make_shared<BarcodeScannerView>(frame);
  view->backgroundView = addClearBackground(*view);
  return view;
}

std::shared_ptr<BarcodeScannerView> BarcodeScannerView::makeFromArchive() {
  return std::make_shared<BarcodeScannerView>(ui::CGRect::zero());
}

BarcodeScannerView::~BarcodeScannerView() {
  if (captureSession) captureSession->stopRunning();
}

// Casts the view's own shared pointer back to this class and weakens it, so delayed blocks do not
// keep the view alive.
std::weak_ptr<BarcodeScannerView> BarcodeScannerView::weakSelf() {
  return std::static_pointer_cast<BarcodeScannerView>(sharedView());
}

void BarcodeScannerView::startScanning() {
  // A view released within the delay never checks permission and never starts the camera.
  platform::dispatch::mainQueue().asyncAfter(std::chrono::duration<double>(kPermissionCheckDelay),
                                             [weak = weakSelf()] {
                                               if (auto self = weak.lock()) self->checkPermission();
                                             });
}

void BarcodeScannerView::checkPermission() {
  using Status = media::AVAuthorizationStatus;
  const auto status = media::AVCaptureDevice::authorizationStatus(media::AVMediaType::video);
  std::string statusWord;
  if (status == Status::notDetermined) {
    // The refusal is told on the answer's queue; its text is looked up here, on the main queue.
    auto refused = text("NotGrantedCameraAccess", "The user has not granted to access the camera.");
    // When access is granted, set-up moves to the main queue, because the answer arrives on
    // another queue. The delegate is captured weakly now, so a host that has gone by the time of a
    // refusal hears nothing.
    media::AVCaptureDevice::requestAccess(
        media::AVMediaType::video, [weak = weakSelf(), host = delegate, refused](bool granted) {
          if (granted) {
            platform::dispatch::mainQueue().async([weak] {
              if (auto self = weak.lock()) self->setUpCapture();
            });
          } else if (auto delegate = host.lock()) {
            delegate->barcodeScanningPermissionDenied(refused);
          }
        });
  } else if (status == Status::authorized) {
    statusWord = "Granted";
    setUpCapture();
  } else {
    statusWord = "Denied";
    const auto [key, english] = deniedText(status);
    if (auto host = liveDelegate()) host->barcodeScanningPermissionDenied(text(key, english));
  }
  // This is logged for every status. For an undecided status statusWord stays empty, so the event
  // is plain PermissionCamera, logged before the user answers.
  AnalyticsService::shared().logEvent("PermissionCamera" + statusWord, "CameraPermissionPopup");
}

// Drops the half-built session, so the destructor and hosts that check captureSession find none.
// Because it returns void, each failure in setUpCapture can end that method in one statement.
void BarcodeScannerView::failSetUp(const std::string& message) {
  captureSession.reset();
  if (auto host = liveDelegate()) host->barcodeScanningDidFail(message);
}

// Builds the session in a fixed order: device, input, output, then metadata types. The types are
// set only after the output has joined a session with a video input, which is the order
// AVFoundation needs for those types to be available.
void BarcodeScannerView::setUpCapture() {
  // Clipping keeps the aspect-fill preview, which can be larger than the view, inside its bounds.
  setClipsToBounds(true);
  captureSession = media::AVCaptureSession::make();
  auto device = media::AVCaptureDevice::defaultDevice(media::AVMediaType::video);
  if (!device) {
    return failSetUp(text("DoesNotHaveVideoCapturingSupport",
                          "The device doesn't have a video capturing support."));
  }
  std::string error;
  auto input = media::AVCaptureDeviceInput::make(device, error);
  // On failure make returns null, and its error text goes to the delegate as it is, not looked up
  // by key.
  if (!input) return failSetUp(error);
  if (!captureSession->canAddInput(*input)) {
    return failSetUp(text("DeviceCouldNotCaptureVideo", "The device couldn't capture the video."));
  }
  captureSession->addInput(input);
  auto output = std::make_shared<media::AVCaptureMetadataOutput>();
  if (!captureSession->canAddOutput(*output)) {
    return failSetUp(text("DeviceCouldNotSendOutput", "The device couldn't send the output."));
  }
  captureSession->addOutput(output);
  // Making the view the output's delegate is what routes codes into captureOutput below.
  output->setMetadataObjectsDelegate(std::static_pointer_cast<BarcodeScannerView>(sharedView()));
  output->setMetadataObjectTypes(supportedCodeTypes);

  videoPreviewLayer = std::make_shared<media::AVCaptureVideoPreviewLayer>(captureSession);
  videoPreviewLayer->setVideoGravity(media::AVLayerVideoGravity::resizeAspectFill);
  auto& host = backgroundView ? *backgroundView : static_cast<ui::UIView&>(*this);
  // The layer is sized once, from the host's current bounds; it has no constraints, so later size
  // changes of the host do not resize it.
  videoPreviewLayer->setFrame(host.layer()->bounds());
  host.layer()->addSublayer(videoPreviewLayer);

  // startRunning blocks until the camera runs, so it goes to a global queue. The block holds its
  // own reference to the session, so it still runs if the view drops the session first.
  platform::dispatch::globalQueue().async([session = captureSession] { session->startRunning(); });
}

void BarcodeScannerView::captureOutput(
    media::AVCaptureMetadataOutput&,
    const std::vector<std::shared_ptr<media::AVMetadataObject>>& metadataObjects) {
  // Stopping first makes each read a single shot: no further callbacks arrive while the host
  // handles this result.
  if (captureSession) captureSession->stopRunning();
  if (auto host = liveDelegate()) host->barcodeScanningDidStop();
  // An empty list, an object that is not a machine-readable code, an unsupported kind and a code
  // without text all come back without a code and end as a failure.
  const auto found = detectCode(metadataObjects, supportedCodeTypes, barcodeFrameView.get(),
                                videoPreviewLayer.get());
  if (!found.code) {
    if (auto host = liveDelegate()) host->barcodeScanningDidFail(found.failure);
    return;
  }
  // Vibration and kReadSound play only when a code with text was found.
  media::AudioServicesPlaySystemSound(media::kSystemSoundIDVibrate);
  media::AudioServicesPlaySystemSound(kReadSound);
  if (auto host = liveDelegate()) host->barcodeScanningSucceeded(found.code);
}

}  // namespace tallowmere
