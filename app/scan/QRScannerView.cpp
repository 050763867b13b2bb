/*
 * Runs a QR-styled camera view. A green-bordered frame sits inset in the view, and an orange bar
 * inside it travels down and back up until the frame is released. A metadata callback stops the
 * session, checks the objects with detectCode and tells the weakly held delegate. The bar loop
 * starts on the frame's first layout pass, and each leg queues the next on the main queue.
 */
#include "app/scan/QRScannerView.h"

#include "app/scan/BarcodeScannerView.h"
#include "app/scan/CodeDetection.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/media/AVCaptureVideoPreviewLayer.h"
#include "platform/media/SystemSound.h"
#include "platform/ui/NSLayoutConstraint.h"

namespace tallowmere {

namespace media = platform::media;
namespace ui = platform::ui;

namespace {

constexpr double kBarTravelSeconds = 3;

// The constraint that pins the bar's top to its frame view.
std::shared_ptr<ui::NSLayoutConstraint> barTop(const ui::UIView& frameView, const ui::UIView& bar) {
  for (const auto& constraint : frameView.constraints()) {
    if (constraint->firstItem().get() == &bar &&
        constraint->firstAttribute() == ui::NSLayoutConstraint::Attribute::top) {
      return constraint;
    }
  }
  return nullptr;
}

// Animates one leg over kBarTravelSeconds, then on completion queues the opposite leg, so the bar
// goes to offset, back to 0, and so on. The weak frame pointer ends the loop once the frame view
// is released; the strong bar pointer keeps the bar alive through the last leg.
void moveBar(std::weak_ptr<QRCodeFrameView> frameView, std::shared_ptr<ui::UIView> bar,
             ui::CGFloat offset, bool down) {
  ui::UIView::animate(
      kBarTravelSeconds,
      [frameView, bar, offset, down] {
        const ui::CGFloat top = down ? offset : 0;
        // The bar is placed by constraints: later layouts keep it where its constant says.
        if (auto view = frameView.lock()) {
          if (auto constraint = barTop(*view, *bar)) constraint->setConstant(top);
        }
        auto frame = bar->frame();
        frame.origin.y = top;
        bar->setFrame(frame);
      },
      [frameView, bar, offset, down](bool) {
        platform::dispatch::mainQueue().async([frameView, bar, offset, down] {
          if (!frameView.expired()) moveBar(frameView, bar, offset, !down);
        });
      });
}

}  // namespace

// --- Frame view ---

std::shared_ptr<QRCodeFrameView> QRCodeFrameView::make(ui::CGRect frame) {
  auto view = std::make_shared<QRCodeFrameView>(frame);
  view->animatedBarView = addScanBar(*view, ui::UIColor::orange());
  return view;
}

std::shared_ptr<QRCodeFrameView> QRCodeFrameView::makeFromArchive() {
  return std::make_shared<QRCodeFrameView>(ui::CGRect::zero());
}

void QRCodeFrameView::layoutSubviews() {
  UIView::layoutSubviews();
  // The flag stops later layout passes from starting a second loop on the same bar.
  if (isAnimationStarted) return;
  isAnimationStarted = true;
  if (!animatedBarView) return;
  // For example, a frame 300 pt tall sends the bar down to 295, so its 3 pt height ends 2 pt above
  // the bottom edge.
  moveBar(std::static_pointer_cast<QRCodeFrameView>(sharedView()), animatedBarView,
          bounds().size.height - 5, true);
}

// --- Scanner view ---

QRScannerView::QRScannerView(ui::CGRect frame)
    : UIView(frame), supportedCodeTypes(scannerCodeTypes()) {}

std::shared_ptr<QRScannerView> QRScannerView::make(ui::CGRect frame) {
  auto view = std::make_shared<QRScannerView>(frame);
  view->backgroundView = addClearBackground(*view);

  // The frame starts at zero size and is sized only by the constraints below.
  auto frameView = QRCodeFrameView::make(ui::CGRect::zero());
  frameView->setBackgroundColor(ui::UIColor::clear());
  frameView->layer()->setBorderColor(ui::UIColor::green());
  frameView->layer()->setBorderWidth(2);
  view->addSubview(frameView);
  view->bringSubviewToFront(*frameView);
  frameView->setTranslatesAutoresizingMaskIntoConstraints(false);
  // The insets are 50 pt on each side, 100 pt at the top and 160 pt at the bottom; on a 390 by 844
  // pt view that gives a 290 by 584 pt frame.
  ui::NSLayoutConstraint::activate({
      frameView->leadingAnchor().constraintEqualTo(view->leadingAnchor(), 50),
      frameView->trailingAnchor().constraintEqualTo(view->trailingAnchor(), -50),
      frameView->topAnchor().constraintEqualTo(view->topAnchor(), 100),
      frameView->bottomAnchor().constraintEqualTo(view->bottomAnchor(), -160),
  });
  view->qrCodeFrameView = frameView;
  return view;
}

std::shared_ptr<QRScannerView> QRScannerView::makeFromArchive() {
  return std::make_shared<QRScannerView>(ui::CGRect::zero());
}

QRScannerView::~QRScannerView() {
  if (captureSession) captureSession->stopRunning();
}

void QRScannerView::captureOutput(
    media::AVCaptureMetadataOutput&,
    const std::vector<std::shared_ptr<media::AVMetadataObject>>& metadataObjects) {
  // This follows the same single-shot order as the barcode view, but a success only vibrates.
  if (captureSession) captureSession->stopRunning();
  if (auto host = delegate.lock()) host->qrScanningDidStop();
  const auto found = detectCode(metadataObjects, supportedCodeTypes, qrCodeFrameView.get(),
                                videoPreviewLayer.get());
  if (!found.code) {
    if (auto host = delegate.lock()) host->qrScanningDidFail(found.failure);
    return;
  }
  media::AudioServicesPlaySystemSound(media::kSystemSoundIDVibrate);
  if (auto host = delegate.lock()) host->qrScanningSucceeded(found.code);
}

}  // namespace tallowmere
