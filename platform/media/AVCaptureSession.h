#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/media/AVCaptureDevice.h"
#include "platform/media/AVMetadataObject.h"

namespace platform::media {

class AVCaptureMetadataOutput;

// Told what the camera recognised, on the main queue.
class AVCaptureMetadataOutputObjectsDelegate {
 public:
  virtual ~AVCaptureMetadataOutputObjectsDelegate() = default;
  virtual void captureOutput(
      AVCaptureMetadataOutput& output,
      const std::vector<std::shared_ptr<AVMetadataObject>>& metadataObjects) = 0;
};

// Reports the codes of the kinds asked for: for each frame with such a code, the first of them.
// A frame without one reports nothing.
class AVCaptureMetadataOutput {
 public:
  // Held weakly; called on the main queue.
  void setMetadataObjectsDelegate(std::weak_ptr<AVCaptureMetadataOutputObjectsDelegate> delegate);
  std::shared_ptr<AVCaptureMetadataOutputObjectsDelegate> metadataObjectsDelegate() const {
    return delegate_.lock();
  }
  // Every kind the camera can read. Call on the main queue, like the setter.
  static std::vector<AVMetadataObjectType> availableMetadataObjectTypes();
  const std::vector<AVMetadataObjectType>& metadataObjectTypes() const { return types_; }
  void setMetadataObjectTypes(std::vector<AVMetadataObjectType> types) {
    types_ = std::move(types);
  }

  // What this output reports of a frame's codes: the first of a kind asked for, or nothing.
  std::vector<std::shared_ptr<AVMetadataObject>> objectsToReport(
      const std::vector<AVMetadataMachineReadableCodeObject>& codes) const;

 private:
  std::weak_ptr<AVCaptureMetadataOutputObjectsDelegate> delegate_;
  std::vector<AVMetadataObjectType> types_;
};

// Joins the camera to the outputs. While it runs, every frame shown to the camera goes to its
// metadata outputs. Starting and stopping are safe from any thread.
class AVCaptureSession : public std::enable_shared_from_this<AVCaptureSession> {
 public:
  static std::shared_ptr<AVCaptureSession> make();
  ~AVCaptureSession();

  // One input for each device; an input already in the session can't be added again.
  bool canAddInput(const AVCaptureInput& input) const;
  void addInput(std::shared_ptr<AVCaptureInput> input);
  bool canAddOutput(const AVCaptureMetadataOutput& output) const;
  void addOutput(std::shared_ptr<AVCaptureMetadataOutput> output);
  std::vector<std::shared_ptr<AVCaptureInput>> inputs() const;
  std::vector<std::shared_ptr<AVCaptureMetadataOutput>> outputs() const;

  // Starts the camera: frames now reach the outputs. A session without a camera input runs
  // without frames.
  void startRunning();
  void stopRunning();
  bool isRunning() const { return running_; }

 private:
  AVCaptureSession() = default;
  bool hasCamera() const;

  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<AVCaptureInput>> inputs_;
  std::vector<std::shared_ptr<AVCaptureMetadataOutput>> outputs_;
  std::atomic<bool> running_{false};
};

}  // namespace platform::media
