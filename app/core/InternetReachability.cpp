/*
 * Answers whether the internet is reachable by asking a probe once per call. That probe is the one
 * a test set, or else a system monitor made for the call and then dropped.
 */
#include "app/core/InternetReachability.h"

#include <mutex>

namespace tallowmere {
namespace {

using platform::net::ReachabilityStatus;

struct ProbeSlot {
  std::mutex mutex;
  InternetReachability::Probe probe;
};

ProbeSlot& slot() {
  static ProbeSlot shared;
  return shared;
}

std::optional<ReachabilityStatus> systemStatus() {
  const auto monitor = platform::net::ReachabilityMonitor::createSystemMonitor();
  if (!monitor) return std::nullopt;
  return monitor->currentStatus();
}

}  // namespace

bool InternetReachability::isReachable() {
  Probe probe;
  {
    std::lock_guard lock(slot().mutex);
    // The probe is copied under the lock and called after the lock is released, so a slow probe
    // does not block setProbeForTesting.
    probe = slot().probe;
  }
  const auto status = probe ? probe() : systemStatus();
  // No status compares unequal to both values, so a missing monitor counts as unreachable.
  return status == ReachabilityStatus::reachableEthernetOrWiFi ||
         status == ReachabilityStatus::reachableCellular;
}

void InternetReachability::setProbeForTesting(Probe probe) {
  std::lock_guard lock(slot().mutex);
  slot().probe = std::move(probe);
}

}  // namespace tallowmere
