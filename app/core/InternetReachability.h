#pragma once

#include <functional>
#include <optional>

#include "platform/net/ReachabilityMonitor.h"

namespace tallowmere {

// The one-off reachability test a procedure makes before it sends: a fresh monitor for the
// general internet, asked once and dropped. Tests replace the probe.
class InternetReachability {
 public:
  // The status now; nothing when no monitor could be made.
  using Probe = std::function<std::optional<platform::net::ReachabilityStatus>()>;

  // True only when a monitor could be made and reports a way out (any interface kind).
  static bool isReachable();

  // Replaces the system probe (an empty probe restores it).
  static void setProbeForTesting(Probe probe);
};

}  // namespace tallowmere
