/*
 * Chooses a session's time-outs by substrings of its identifier. A process-wide override, guarded
 * by a mutex, is checked first and wins when set.
 */
#include "platform/net/SessionTimeouts.h"

#include <mutex>

namespace platform::net {

namespace {

std::mutex overrideMutex;
std::optional<SessionTimeouts> timeoutsOverride;

}  // namespace

SessionTimeouts SessionTimeouts::forIdentifier(std::string_view identifier) {
  {
    std::lock_guard lock(overrideMutex);
    // The lock covers only the override read; the matching below needs no shared state.
    if (timeoutsOverride) return *timeoutsOverride;
  }
  using std::chrono::seconds;
  SessionTimeouts timeouts;
  // Only resource changes on a match; idle stays at 60 s in every case.
  if (identifier.find("EquipmentByUnitAPIProcedure") != std::string_view::npos) {
    timeouts.resource = seconds(180);
  } else if (identifier.find("QuickAddEquipmentAPIProcedure") != std::string_view::npos) {
    timeouts.resource = seconds(120);
  }
  return timeouts;
}

void SessionTimeouts::overrideForTesting(std::optional<SessionTimeouts> timeouts) {
  std::lock_guard lock(overrideMutex);
  // Later forIdentifier calls see this; sessions already built keep the time-outs they copied.
  timeoutsOverride = timeouts;
}

}  // namespace platform::net
