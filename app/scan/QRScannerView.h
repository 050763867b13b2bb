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

// What a host of the QR view hears from it. The view never calls the first requirement.
class QRScannerViewDelegate {
 public:
  virtual ~QRScannerViewDelegate() = default;
  virtual void qrScanningPermissionDenied(const std::string& message) = 0;
  virtual void qrScanningDidFail(const std::string& message) = 0;
  virtual void qrScanningSucceeded(const std::optional<std::string>& code) = 0;
  virtual void qrScanningDidStop() = 0;
};

// A green frame with an orange bar that moves down and up, 3 s each way, while the frame lives.
class QRCodeFrameView : public platform::ui::UIView {
 public:
  static std::shared_ptr<QRCodeFrameView> make(platform::ui::CGRect frame);
  // As woken from an archive: no bar.
  static std::shared_ptr<QRCodeFrameView> makeFromArchive();
  std::string_view className() const override { return "Tallowmere.QRCodeFrameView"; }
  // Starts the bar on the first pass only.
  void layoutSubviews() override;

  std::shared_ptr<platform::ui::UIView> animatedBarView;
  bool isAnimationStarted = false;

  explicit QRCodeFrameView(platform::ui::CGRect frame) : UIView(frame) {}
};

// A second camera view with the same code kinds, drawn with a QR frame. It has no permission
// check and no capture set-up: a host that wants it running supplies `captureSession` and
// `videoPreviewLayer`, and adds the view as its session's metadata delegate.
class QRScannerView : public platform::ui::UIView,
                      public platform::media::AVCaptureMetadataOutputObjectsDelegate {
 public:
  static std::shared_ptr<QRScannerView> make(platform::ui::CGRect frame);
  // As woken from an archive: fields only, no background or frame view.
  static std::shared_ptr<QRScannerView> makeFromArchive();
  ~QRScannerView() override;
  std::string_view className() const override { return "Tallowmere.QRScannerView"; }

  std::weak_ptr<QRScannerViewDelegate> delegate;
  std::shared_ptr<platform::media::AVCaptureSession> captureSession;
  std::shared_ptr<platform::media::AVCaptureVideoPreviewLayer> videoPreviewLayer;
  std::shared_ptr<platform::ui::UIView> backgroundView;
  std::shared_ptr<QRCodeFrameView> qrCodeFrameView;
  const std::vector<platform::media::AVMetadataObjectType> supportedCodeTypes;

  void captureOutput(platform::media::AVCaptureMetadataOutput& output,
                     const std::vector<std::shared_ptr<platform::media::AVMetadataObject>>&
                         metadataObjects) override;

  explicit QRScannerView(platform::ui::CGRect frame);
};

}  // namespace tallowmere
