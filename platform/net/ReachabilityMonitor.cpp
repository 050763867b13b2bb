/*
 * Derives reachability from the interfaces that carry a default route. The first up interface that
 * is neither loopback nor cellular decides at once. Up cellular interfaces alone give cellular,
 * and none gives notReachable. A separate scan looks at every interface folder for an up cellular
 * link.
 */
#include "platform/net/ReachabilityMonitor.h"

#include "platform/net/NetworkInterfaces.h"

namespace platform::net {

ReachabilityStatus reachabilityOf(const std::vector<std::string>& defaultRouteInterfaces,
                                  const std::filesystem::path& sysClassNet) {
  bool cellular = false;
  for (const auto& name : defaultRouteInterfaces) {
    const auto kind = upInterfaceKind(name, sysClassNet);
    // For ["lo","wwan0","eth0"], lo is skipped, wwan0 marks cellular, and eth0 returns
    // reachableEthernetOrWiFi.
    if (!kind || *kind == InterfaceKind::loopback) continue;
    if (*kind != InterfaceKind::cellular) return ReachabilityStatus::reachableEthernetOrWiFi;
    cellular = true;
  }
  return cellular ? ReachabilityStatus::reachableCellular : ReachabilityStatus::notReachable;
}

bool hasCellularLinkUp(const std::filesystem::path& sysClassNet) {
  std::error_code error;
  // A folder that cannot be listed, or an error mid-scan, ends the loop and gives false.
  for (std::filesystem::directory_iterator entry(sysClassNet, error), end; !error && entry != end;
       entry.increment(error)) {
    if (upInterfaceKind(entry->path().filename().string(), sysClassNet) == InterfaceKind::cellular)
      return true;
  }
  return false;
}

}  // namespace platform::net
