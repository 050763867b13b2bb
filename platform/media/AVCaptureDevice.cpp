/*
 * Implements the one camera object of the process. The device's presence, its torch, the access
 * answer and any failure to open it are read from CameraSettings on every call, so edits to the
 * settings file take effect at once. defaultDevice hands out the same shared object each time and
 * refreshes its torch flag from the settings. The torch changes only between lockForConfiguration
 * and unlockForConfiguration. All instance state sits behind one mutex.
 */
#include "platform/media/AVCaptureDevice.h"

#include "platform/dispatch/GlobalQueue.h"

namespace platform::media {

namespace {

std::shared_ptr<AVCaptureDevice> theCamera() {
  // A function-local static is built once, and that build is thread-safe, so every caller shares
  // this object and its torch mode survives between defaultDevice calls.
  static const auto camera = std::make_shared<AVCaptureDevice>();
  return camera;
}

}  // namespace

AVAuthorizationStatus AVCaptureDevice::authorizationStatus(AVMediaType) {
  return CameraSettings::load().authorization;
}

void AVCaptureDevice::requestAccess(AVMediaType, std::function<void(bool granted)> completion) {
  dispatch::globalQueue().async([completion = std::move(completion)] {
    auto settings = CameraSettings::load();
    // Only the first ask records an answer; later asks report the stored status. Any
    // answerWhenAsked other than authorized, "restricted" included, is stored as denied.
    if (settings.authorization == AVAuthorizationStatus::notDetermined) {
      settings.authorization = settings.answerWhenAsked == AVAuthorizationStatus::authorized
                                   ? AVAuthorizationStatus::authorized
                                   : AVAuthorizationStatus::denied;
      // The answer is saved, so authorizationStatus returns it from now on.
      settings.save();
    }
    if (completion) completion(settings.authorization == AVAuthorizationStatus::authorized);
  });
}

std::shared_ptr<AVCaptureDevice> AVCaptureDevice::defaultDevice(AVMediaType) {
  const auto settings = CameraSettings::load();
  // With "device" false the shared object is not touched at all.
  if (!settings.device) return nullptr;
  auto camera = theCamera();
  std::lock_guard lock(camera->mutex_);
  // When the settings drop the torch, the mode and level are cleared, so the camera does not
  // report a lit torch it no longer has.
  camera->hasTorch_ = settings.torch;
  if (!settings.torch) {
    camera->torchMode_ = AVCaptureTorchMode::off;
    camera->torchLevel_ = 0;
  }
  return camera;
}

bool AVCaptureDevice::hasTorch() const {
  std::lock_guard lock(mutex_);
  return hasTorch_;
}

AVCaptureTorchMode AVCaptureDevice::torchMode() const {
  std::lock_guard lock(mutex_);
  return torchMode_;
}

float AVCaptureDevice::torchLevel() const {
  std::lock_guard lock(mutex_);
  return torchLevel_;
}

bool AVCaptureDevice::lockForConfiguration(std::string*) {
  std::lock_guard lock(mutex_);
  // A plain flag, not a count: one unlockForConfiguration clears it however many times the camera
  // was locked.
  locked_ = true;
  return true;
}

void AVCaptureDevice::unlockForConfiguration() {
  std::lock_guard lock(mutex_);
  locked_ = false;
}

bool AVCaptureDevice::isLockedForConfiguration() const {
  std::lock_guard lock(mutex_);
  return locked_;
}

void AVCaptureDevice::setTorchMode(AVCaptureTorchMode mode) {
  std::lock_guard lock(mutex_);
  // Without the lock or a torch the call does nothing and reports nothing.
  if (!locked_ || !hasTorch_) return;
  torchMode_ = mode;
  // Both on and automatic give level 1.
  torchLevel_ = mode == AVCaptureTorchMode::off ? 0 : 1;
}

bool AVCaptureDevice::setTorchModeOn(float level, std::string* error) {
  std::lock_guard lock(mutex_);
  // The checks run in this order, so the first failing condition names the error. The negated form
  // also rejects NaN: 0 and 1.5 fail, 0.25 and 1 pass.
  const char* why = !hasTorch_                   ? "The camera has no torch."
                    : !locked_                   ? "The camera is not locked for configuration."
                    : !(level > 0 && level <= 1) ? "The torch level must be above 0 and at most 1."
                                                 : nullptr;
  if (why) {
    if (error) *error = why;
    return false;
  }
  torchMode_ = AVCaptureTorchMode::on;
  torchLevel_ = level;
  return true;
}

void AVCaptureDevice::resetForTesting() {
  auto camera = theCamera();
  std::lock_guard lock(camera->mutex_);
  // hasTorch_ is left alone because the next defaultDevice call sets it from the settings.
  camera->locked_ = false;
  camera->torchMode_ = AVCaptureTorchMode::off;
  camera->torchLevel_ = 0;
}

std::shared_ptr<AVCaptureDeviceInput> AVCaptureDeviceInput::make(
    std::shared_ptr<AVCaptureDevice> device, std::string& error) {
  if (!device) {
    error = "There is no camera.";
    return nullptr;
  }
  // Settings are read at each opening, so an inputError in the file refuses every input made while
  // it is present.
  if (auto failure = CameraSettings::load().inputError) {
    error = *failure;
    return nullptr;
  }
  return std::shared_ptr<AVCaptureDeviceInput>(new AVCaptureDeviceInput(std::move(device)));
}

}  // namespace platform::media
