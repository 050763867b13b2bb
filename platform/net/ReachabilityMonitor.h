#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::net {

enum class ReachabilityStatus { unknown, notReachable, reachableEthernetOrWiFi, reachableCellular };

// Tells whether the machine has a way out to a network, from its own routing state: it never
// sends anything to a host. The status is "reachable" when a default route leaves through an
// interface that is up; cellular when every such interface is a cellular modem.
class ReachabilityMonitor {
 public:
  using Listener = std::function<void(ReachabilityStatus)>;

  virtual ~ReachabilityMonitor() = default;

  // Reports the current status and then each change, on the main queue. False when it could not
  // start (the listener is then never called). A second start replaces the listener.
  virtual bool startListening(Listener listener) = 0;
  virtual void stopListening() = 0;
  // The status now, read afresh.
  virtual ReachabilityStatus currentStatus() const = 0;

  // The system's monitor: rtnetlink for changes of links, addresses and routes, the default
  // routes from rtnetlink and /sys/class/net for what each interface is. Nothing when the
  // netlink socket can't be opened.
  static std::unique_ptr<ReachabilityMonitor> createSystemMonitor();
};

// The status given the interfaces that carry a default route, judged from a sysfs class folder
// laid out as /sys/class/net (operstate, flags, type, uevent, wireless/). Loopback and interfaces
// that are down don't count.
ReachabilityStatus reachabilityOf(const std::vector<std::string>& defaultRouteInterfaces,
                                  const std::filesystem::path& sysClassNet = "/sys/class/net");

// Whether a cellular modem's interface is up, default route or not.
bool hasCellularLinkUp(const std::filesystem::path& sysClassNet = "/sys/class/net");

}  // namespace platform::net
