/*
 * Acts as the process-wide source of frames. An image file is decoded with readCodes, and its
 * codes are posted to the main queue for each running session's outputs. Sessions are held weakly,
 * and expired ones are pruned when they are listed. A line of queued files gives one frame per
 * session start. One mutex guards the session list and the queue; decoding and delivery happen
 * outside it.
 */
#include "platform/media/CameraFrames.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "platform/dispatch/MainQueue.h"
#include "platform/media/AVCaptureSession.h"

namespace platform::media {

namespace {

// Hands the frame's codes to each output of the session, if it still runs when the main queue
// gets to it.
void deliver(const std::weak_ptr<AVCaptureSession>& weakSession,
             const std::vector<AVMetadataMachineReadableCodeObject>& codes) {
  // The session is captured weakly and the codes by copy, since the session may be gone before the
  // main queue runs this.
  dispatch::mainQueue().async([weakSession, codes] {
    auto session = weakSession.lock();
    if (!session) return;
    // isRunning is checked for each output, so a delegate that stops the session keeps later
    // outputs from being called.
    for (const auto& output : session->outputs()) {
      auto objects = output->objectsToReport(codes);
      auto delegate = output->metadataObjectsDelegate();
      if (!objects.empty() && delegate && session->isRunning()) {
        delegate->captureOutput(*output, objects);
      }
    }
  });
}

}  // namespace

CameraFrames& CameraFrames::shared() {
  static CameraFrames frames;
  return frames;
}

std::vector<std::shared_ptr<AVCaptureSession>> CameraFrames::runningSessions() {
  std::lock_guard lock(mutex_);
  std::vector<std::shared_ptr<AVCaptureSession>> running;
  // Sessions are pruned here only, so a destroyed session's entry lingers until the next listing.
  std::erase_if(sessions_, [](const auto& weak) { return weak.expired(); });
  for (const auto& weak : sessions_) {
    if (auto session = weak.lock(); session && session->isRunning()) running.push_back(session);
  }
  return running;
}

CameraFrames::Shown CameraFrames::show(const std::filesystem::path& image) {
  Shown shown;
  shown.reading = readCodes(image);
  // A frame that fails to decode goes to no session, and runningSessions stays 0.
  if (!shown.reading.error.empty()) return shown;
  for (const auto& session : runningSessions()) {
    deliver(session, shown.reading.codes);
    ++shown.runningSessions;
  }
  return shown;
}

bool CameraFrames::queueFrames(const std::filesystem::path& fileOrFolder, std::string& error) {
  std::error_code failure;
  std::vector<std::filesystem::path> files;
  // The error_code overloads never throw. A missing or unreadable path fails both checks, leaves
  // files empty and is reported below.
  if (std::filesystem::is_directory(fileOrFolder, failure)) {
    for (const auto& entry : std::filesystem::directory_iterator(fileOrFolder, failure)) {
      if (entry.is_regular_file(failure)) files.push_back(entry.path());
    }
    // directory_iterator has no set order, so the paths are sorted, which gives name order inside
    // one folder.
    std::sort(files.begin(), files.end());
  } else if (std::filesystem::is_regular_file(fileOrFolder, failure)) {
    files.push_back(fileOrFolder);
  }
  if (files.empty()) {
    error = "no image file at " + fileOrFolder.string();
    return false;
  }
  std::lock_guard lock(mutex_);
  // New files are appended after those already waiting; duplicates are kept.
  queue_.insert(queue_.end(), files.begin(), files.end());
  return true;
}

std::size_t CameraFrames::queuedFrames() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void CameraFrames::sessionStarted(const std::shared_ptr<AVCaptureSession>& session) {
  std::optional<std::filesystem::path> next;
  {
    std::lock_guard lock(mutex_);
    // A session restarted after stopRunning is still listed, so it is not added twice.
    const bool known = std::any_of(sessions_.begin(), sessions_.end(),
                                   [&](const auto& weak) { return weak.lock() == session; });
    if (!known) sessions_.push_back(session);
    // Each start consumes one waiting frame, even if that frame then fails to decode.
    if (!queue_.empty()) {
      next = queue_.front();
      queue_.pop_front();
    }
  }
  if (!next) return;
  // The file is decoded after the lock is released, so other callers are not held up while it is
  // read.
  const auto reading = readCodes(*next);
  // This frame goes only to the session that just started, not to other running ones.
  if (reading.error.empty()) deliver(session, reading.codes);
}

void CameraFrames::resetForTesting() {
  std::lock_guard lock(mutex_);
  // Sessions still running are forgotten and get no shown frames until they start again.
  sessions_.clear();
  queue_.clear();
}

}  // namespace platform::media
