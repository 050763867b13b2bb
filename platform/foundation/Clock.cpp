/*
 * Returns the system clock unless a test has pinned an instant. One mutex guards both the pin and
 * its reads, so threads never see a half-written value.
 */
#include "platform/foundation/Clock.h"

#include <mutex>

namespace platform {
namespace {

std::mutex clockMutex;
std::optional<std::chrono::system_clock::time_point> pinnedNow;

}  // namespace

std::chrono::system_clock::time_point Clock::now() {
  std::lock_guard lock(clockMutex);
  return pinnedNow.value_or(std::chrono::system_clock::now());
}

void Clock::setNowForTesting(std::optional<std::chrono::system_clock::time_point> now) {
  std::lock_guard lock(clockMutex);
  pinnedNow = now;
}

}  // namespace platform
