#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/media/CameraSettings.h"

namespace platform::media {

enum class AVMediaType { video };
enum class AVCaptureTorchMode { off, on, automatic };

// The device's camera, as "Camera.json" describes it (see CameraSettings). Frames come from
// image files (CameraFrames). One object for the process, so its torch stays as it was set.
class AVCaptureDevice {
 public:
  static AVAuthorizationStatus authorizationStatus(AVMediaType mediaType);
  // Asks the user for camera access; the answer is kept and `completion` gets it on a global
  // queue, never on the caller's thread.
  static void requestAccess(AVMediaType mediaType, std::function<void(bool granted)> completion);
  // The camera; nothing when the device has none.
  static std::shared_ptr<AVCaptureDevice> defaultDevice(AVMediaType mediaType);

  bool hasTorch() const;
  AVCaptureTorchMode torchMode() const;
  float torchLevel() const;
  // The torch is changed only while the device is locked for configuration.
  bool lockForConfiguration(std::string* error = nullptr);
  void unlockForConfiguration();
  bool isLockedForConfiguration() const;
  void setTorchMode(AVCaptureTorchMode mode);
  // `level` in (0, 1]; false with `error` when the torch can't be set so.
  bool setTorchModeOn(float level, std::string* error = nullptr);

  // Torch off and the lock given back.
  static void resetForTesting();

 private:
  mutable std::mutex mutex_;
  bool hasTorch_ = true;
  bool locked_ = false;
  AVCaptureTorchMode torchMode_ = AVCaptureTorchMode::off;
  float torchLevel_ = 0;
};

// What a capture session reads from.
class AVCaptureInput {
 public:
  virtual ~AVCaptureInput() = default;
};

// The camera opened for a session.
class AVCaptureDeviceInput : public AVCaptureInput {
 public:
  // Nothing, with the reason in `error`, when the camera can't be opened.
  static std::shared_ptr<AVCaptureDeviceInput> make(std::shared_ptr<AVCaptureDevice> device,
                                                    std::string& error);
  const std::shared_ptr<AVCaptureDevice>& device() const { return device_; }

 private:
  explicit AVCaptureDeviceInput(std::shared_ptr<AVCaptureDevice> device)
      : device_(std::move(device)) {}
  std::shared_ptr<AVCaptureDevice> device_;
};

}  // namespace platform::media
