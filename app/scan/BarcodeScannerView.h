#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/AVCaptureSession.h"
#include "platform/ui/UIView.h"

namespace platform::media {
class AVCaptureVideoPreviewLayer;
}

namespace tallowmere {

// What a screen hosting the camera view hears from it.
class BarcodeScannerViewDelegate {
 public:
  virtual ~BarcodeScannerViewDelegate() = default;
  // No camera access. Called on a queue of the system's choosing when the user refused it just
  // now: move to the main queue before touching the screen.
  virtual void barcodeScanningPermissionDenied(const std::string& message) = 0;
  // The camera could not be set up, or a read gave no usable code.
  virtual void barcodeScanningDidFail(const std::string& message) = 0;
  virtual void barcodeScanningSucceeded(const std::optional<std::string>& code) = 0;
  // The view has just stopped its capture session because the camera reported codes.
  virtual void barcodeScanningDidStop() = 0;
};

// A highlight that can be moved onto a read code, with a 3 pt bar along its top.
class BarcodeFrameView : public platform::ui::UIView {
 public:
  static std::shared_ptr<BarcodeFrameView> make(platform::ui::CGRect frame);
  // As woken from an archive: no bar.
  static std::shared_ptr<BarcodeFrameView> makeFromArchive();
  std::string_view className() const override { return "Tallowmere.BarcodeFrameView"; }
  void layoutSubviews() override;

  std::shared_ptr<platform::ui::UIView> animatedBarView;
  bool isAnimationStarted = false;

  explicit BarcodeFrameView(platform::ui::CGRect frame) : UIView(frame) {}
};

// The camera view that reads one code: asks for camera access, shows the camera, stops at the
// first code reported and tells its delegate. It never restarts by itself; the host restarts
// `captureSession`.
class BarcodeScannerView : public platform::ui::UIView,
                           public platform::media::AVCaptureMetadataOutputObjectsDelegate {
 public:
  static std::shared_ptr<BarcodeScannerView> make(platform::ui::CGRect frame);
  // As woken from an archive: fields only, no background view; the camera picture then lies on
  // the view itself.
  static std::shared_ptr<BarcodeScannerView> makeFromArchive();
  // Stops the camera before letting it go.
  ~BarcodeScannerView() override;
  std::string_view className() const override { return "Tallowmere.BarcodeScannerView"; }

  std::weak_ptr<BarcodeScannerViewDelegate> delegate;
  std::shared_ptr<platform::media::AVCaptureSession> captureSession;
  std::shared_ptr<platform::media::AVCaptureVideoPreviewLayer> videoPreviewLayer;
  std::shared_ptr<platform::ui::UIView> backgroundView;
  std::shared_ptr<BarcodeFrameView> barcodeFrameView;
  const std::vector<platform::media::AVMetadataObjectType> supportedCodeTypes;

  // Checks camera access 0.2 s later on the main queue, then sets the camera up.
  void startScanning();
  void captureOutput(platform::media::AVCaptureMetadataOutput& output,
                     const std::vector<std::shared_ptr<platform::media::AVMetadataObject>>&
                         metadataObjects) override;

  explicit BarcodeScannerView(platform::ui::CGRect frame);

 private:
  std::weak_ptr<BarcodeScannerView> weakSelf();
  void checkPermission();
  void setUpCapture();
  void failSetUp(const std::string& message);
  std::shared_ptr<BarcodeScannerViewDelegate> liveDelegate() const { return delegate.lock(); }
};

// Makes the camera view clear and gives it a clear background view pinned to its edges.
std::shared_ptr<platform::ui::UIView> addClearBackground(platform::ui::UIView& scanner);
// Adds a frame view's 3 pt bar along its top edge.
std::shared_ptr<platform::ui::UIView> addScanBar(platform::ui::UIView& frameView,
                                                 platform::ui::UIColor color);

}  // namespace tallowmere
