/*
 * Records each requested system sound in one process-wide list behind one mutex; reading returns a
 * copy of the list, and the reset empties it.
 */
#include "platform/media/SystemSound.h"

#include <mutex>

namespace platform::media {

namespace {

// Function-local statics are built on first use, so the mutex and list exist before any caller
// takes the lock.
std::mutex& soundsMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<SystemSoundID>& sounds() {
  static std::vector<SystemSoundID> played;
  return played;
}

}  // namespace

void AudioServicesPlaySystemSound(SystemSoundID sound) {
  std::lock_guard lock(soundsMutex());
  sounds().push_back(sound);
}

std::vector<SystemSoundID> playedSystemSounds() {
  std::lock_guard lock(soundsMutex());
  // The copy is made while the lock is held, so a caller never sees the list while another thread
  // changes it.
  return sounds();
}

void resetPlayedSystemSoundsForTesting() {
  std::lock_guard lock(soundsMutex());
  sounds().clear();
}

}  // namespace platform::media
