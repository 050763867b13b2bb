#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/media/CodeReader.h"

namespace platform::media {

class AVCaptureSession;

// What the camera sees: image files, shown to every running capture session. Frames can wait
// in line (from the command line): each start of a session shows the next one.
class CameraFrames {
 public:
  static CameraFrames& shared();

  struct Shown {
    FrameReading reading;
    std::size_t runningSessions = 0;  // how many sessions the frame went to
  };
  // Reads the image's codes and hands them to the running sessions' outputs on the main queue.
  // Safe from any thread.
  Shown show(const std::filesystem::path& image);

  // The file, or the files of the folder in name order, wait in line; false with `error` when
  // there is no such file or folder.
  bool queueFrames(const std::filesystem::path& fileOrFolder, std::string& error);
  std::size_t queuedFrames() const;

  // Whether a session runs now. Safe from any thread.
  bool hasRunningSession() { return !runningSessions().empty(); }

  // Called by a session that starts running.
  void sessionStarted(const std::shared_ptr<AVCaptureSession>& session);

  void resetForTesting();

 private:
  CameraFrames() = default;
  std::vector<std::shared_ptr<AVCaptureSession>> runningSessions();

  mutable std::mutex mutex_;
  std::vector<std::weak_ptr<AVCaptureSession>> sessions_;
  std::deque<std::filesystem::path> queue_;
};

}  // namespace platform::media
