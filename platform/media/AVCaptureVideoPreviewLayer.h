#pragma once

#include <memory>

#include "platform/media/AVCaptureSession.h"
#include "platform/ui/CALayer.h"

namespace platform::media {

enum class AVLayerVideoGravity { resize, resizeAspect, resizeAspectFill };

// The live camera picture of a session.
class AVCaptureVideoPreviewLayer : public ui::CALayer {
 public:
  explicit AVCaptureVideoPreviewLayer(std::shared_ptr<AVCaptureSession> session);
  std::string_view className() const override { return "AVCaptureVideoPreviewLayer"; }

  const std::shared_ptr<AVCaptureSession>& session() const { return session_; }
  AVLayerVideoGravity videoGravity() const { return videoGravity_; }
  void setVideoGravity(AVLayerVideoGravity gravity) { videoGravity_ = gravity; }

  // The object with its bounds in this layer's coordinates, the frame drawn as the gravity draws
  // it.
  std::shared_ptr<AVMetadataObject> transformedMetadataObject(const AVMetadataObject& object) const;

 private:
  std::shared_ptr<AVCaptureSession> session_;
  AVLayerVideoGravity videoGravity_ = AVLayerVideoGravity::resizeAspect;
};

}  // namespace platform::media
