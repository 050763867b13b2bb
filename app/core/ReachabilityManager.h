#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "app/core/AppManager.h"
#include "platform/net/ReachabilityMonitor.h"

namespace tallowmere {

// Listens to the network's reachability and keeps the app's offline flag, network type and
// connection state in step; when the network returns it offers to synchronise offline work.
// Reports arrive on the main queue; tests inject states through networkStatusChanged.
class ReachabilityManager {
 public:
  using ReachabilityStatus = platform::net::ReachabilityStatus;

  static ReachabilityManager& shared();

  // The system's monitor, or nothing when it can't be created.
  platform::net::ReachabilityMonitor* reachabilityManager() const;
  // Starts the monitor with networkStatusChanged as its listener; false without a monitor.
  bool startListening();
  void stopListening();

  void networkStatusChanged(ReachabilityStatus state);
  void setOnline();
  void showSyncPrompt();

  // The network type of a cellular radio technology.
  static AppManager::NETWORK_TYPE networkTypeForRadioTechnology(const std::string& technology);

  void setMonitorForTesting(std::unique_ptr<platform::net::ReachabilityMonitor> monitor);

 private:
  ReachabilityManager();
  void reachableOverCellular();

  mutable std::mutex mutex_;
  std::unique_ptr<platform::net::ReachabilityMonitor> monitor_;
};

}  // namespace tallowmere
