/*
 * Keeps a capture session's inputs and metadata outputs behind one mutex. When the session starts
 * with a camera input, it registers with CameraFrames, which then sends it frames. Each output
 * filters a frame's codes down to the kinds it asked for. The running flag is atomic, so starting
 * and stopping need no lock, and a start does work only when the session was stopped.
 */
#include "platform/media/AVCaptureSession.h"

#include <algorithm>

#include "platform/media/CameraFrames.h"

namespace platform::media {

void AVCaptureMetadataOutput::setMetadataObjectsDelegate(
    std::weak_ptr<AVCaptureMetadataOutputObjectsDelegate> delegate) {
  delegate_ = std::move(delegate);
}

std::vector<AVMetadataObjectType> AVCaptureMetadataOutput::availableMetadataObjectTypes() {
  namespace type = metadata_type;
  // Seventeen kinds; maxiCode and face are not offered although metadata_type defines them.
  return {type::upce,
          type::code39,
          type::code39Mod43,
          type::code93,
          type::code128,
          type::ean8,
          type::ean13,
          type::aztec,
          type::pdf417,
          type::itf14,
          type::dataMatrix,
          type::qr,
          type::interleaved2of5,
          type::codabar,
          type::gs1DataBar,
          type::gs1DataBarExpanded,
          type::microQR};
}

std::vector<std::shared_ptr<AVMetadataObject>> AVCaptureMetadataOutput::objectsToReport(
    const std::vector<AVMetadataMachineReadableCodeObject>& codes) const {
  // The codes are scanned in the order given, and only the first of a wanted kind is kept. With
  // types {QR} and codes [EAN-13, QR], one QR object is returned; with no types set, nothing is.
  for (const auto& code : codes) {
    if (std::find(types_.begin(), types_.end(), code.type()) != types_.end()) {
      return {std::make_shared<AVMetadataMachineReadableCodeObject>(code)};
    }
  }
  return {};
}

std::shared_ptr<AVCaptureSession> AVCaptureSession::make() {
  // Built with new because the constructor is private. Shared ownership is needed so startRunning
  // can call shared_from_this.
  return std::shared_ptr<AVCaptureSession>(new AVCaptureSession());
}

AVCaptureSession::~AVCaptureSession() = default;

bool AVCaptureSession::canAddInput(const AVCaptureInput& input) const {
  std::lock_guard lock(mutex_);
  // Null for an input that is not a camera; such an input is refused only when it is already in
  // the list.
  const auto* camera = dynamic_cast<const AVCaptureDeviceInput*>(&input);
  return std::none_of(inputs_.begin(), inputs_.end(), [&](const auto& added) {
    if (added.get() == &input) return true;
    const auto* other = dynamic_cast<const AVCaptureDeviceInput*>(added.get());
    // defaultDevice returns the same device object, so a second AVCaptureDeviceInput made for the
    // camera is refused.
    return camera && other && other->device() == camera->device();
  });
}

void AVCaptureSession::addInput(std::shared_ptr<AVCaptureInput> input) {
  // A null or refused input is dropped without notice.
  if (!input || !canAddInput(*input)) return;
  std::lock_guard lock(mutex_);
  inputs_.push_back(std::move(input));
}

bool AVCaptureSession::canAddOutput(const AVCaptureMetadataOutput& output) const {
  std::lock_guard lock(mutex_);
  return std::none_of(outputs_.begin(), outputs_.end(),
                      [&](const auto& added) { return added.get() == &output; });
}

void AVCaptureSession::addOutput(std::shared_ptr<AVCaptureMetadataOutput> output) {
  if (!output || !canAddOutput(*output)) return;
  std::lock_guard lock(mutex_);
  outputs_.push_back(std::move(output));
}

std::vector<std::shared_ptr<AVCaptureInput>> AVCaptureSession::inputs() const {
  std::lock_guard lock(mutex_);
  // A copy is returned, so callers such as frame delivery loop over it without holding the lock
  // while delegates run.
  return inputs_;
}

std::vector<std::shared_ptr<AVCaptureMetadataOutput>> AVCaptureSession::outputs() const {
  std::lock_guard lock(mutex_);
  return outputs_;
}

bool AVCaptureSession::hasCamera() const {
  std::lock_guard lock(mutex_);
  return std::any_of(inputs_.begin(), inputs_.end(), [](const auto& input) {
    return dynamic_cast<const AVCaptureDeviceInput*>(input.get()) != nullptr;
  });
}

void AVCaptureSession::startRunning() {
  // exchange returns the previous value, so a repeated start while running neither registers again
  // nor takes another queued frame.
  if (running_.exchange(true)) return;
  if (hasCamera()) CameraFrames::shared().sessionStarted(shared_from_this());
}

// The session stays registered with CameraFrames, which skips it while it is stopped. Deliveries
// already queued check isRunning on the main queue and are dropped.
void AVCaptureSession::stopRunning() { running_ = false; }

}  // namespace platform::media
