/*
 * Maps the unit-square bounds of a recognised object onto the preview layer. The frame is sized as
 * the video gravity draws it and centred in the layer's bounds.
 */
#include "platform/media/AVCaptureVideoPreviewLayer.h"

#include <algorithm>

namespace platform::media {

AVCaptureVideoPreviewLayer::AVCaptureVideoPreviewLayer(std::shared_ptr<AVCaptureSession> session)
    : session_(std::move(session)) {
  setBackgroundColor(ui::UIColor::black());
}

std::shared_ptr<AVMetadataObject> AVCaptureVideoPreviewLayer::transformedMetadataObject(
    const AVMetadataObject& object) const {
  const auto layer = bounds();
  const auto frame = object.frameSize();
  // The frame's size on the layer: stretched, fitted whole, or filling the layer.
  ui::CGSize drawn = layer.size;
  // Resize, or a frame of unknown size, stretches the frame to the layer. For a 300x600 layer and
  // a 1000x500 frame: across 0.3 and down 1.2. Aspect uses 0.3, giving a 300x150 drawing at top
  // 225. Fill uses 1.2, giving 1200x600 at left -450.
  if (videoGravity_ != AVLayerVideoGravity::resize && frame.width > 0 && frame.height > 0) {
    const double across = layer.size.width / frame.width, down = layer.size.height / frame.height;
    const double scale = videoGravity_ == AVLayerVideoGravity::resizeAspectFill
                             ? std::max(across, down)
                             : std::min(across, down);
    drawn = {frame.width * scale, frame.height * scale};
  }
  const double left = layer.minX() + (layer.size.width - drawn.width) / 2;
  const double top = layer.minY() + (layer.size.height - drawn.height) / 2;
  const auto unit = object.bounds();
  // Unit coordinates scale by the drawn size and shift by its offset, so a fill can place bounds
  // outside the layer.
  const ui::CGRect bounds{{left + unit.minX() * drawn.width, top + unit.minY() * drawn.height},
                          {unit.size.width * drawn.width, unit.size.height * drawn.height}};
  // A code stays a code object with its text; any other object comes back as a plain
  // AVMetadataObject with the same type and frame size.
  if (const auto* code = dynamic_cast<const AVMetadataMachineReadableCodeObject*>(&object)) {
    return std::make_shared<AVMetadataMachineReadableCodeObject>(code->type(), code->stringValue(),
                                                                 bounds, frame);
  }
  return std::make_shared<AVMetadataObject>(object.type(), bounds, frame);
}

}  // namespace platform::media
