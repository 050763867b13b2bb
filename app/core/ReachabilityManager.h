#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "app/core/AppManager.h"
#include "platform/net/ReachabilityMonitor.h"
#include "platform/ui/NSAttributedString.h"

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
  // While it listens, a second start does nothing, so no report comes twice.
  bool startListening();
  void stopListening();

  void networkStatusChanged(ReachabilityStatus state);
  void setOnline();
  // The information pop-up asking to synchronise, on the key window's top-most screen.
  void showSyncPrompt();
  // Its text: the instruction, the menu's sync icon inline, and the note that it can wait. The
  // icon ("icon_offline_sync_menu", 20 x 20 at y -8) stands as the object replacement character:
  // the toolkit's attributed text has no attachments yet.
  static platform::ui::NSAttributedString syncPromptText();

  // The network type of a cellular radio technology.
  static AppManager::NETWORK_TYPE networkTypeForRadioTechnology(const std::string& technology);

  void setMonitorForTesting(std::unique_ptr<platform::net::ReachabilityMonitor> monitor);

 private:
  ReachabilityManager();
  void reachableOverCellular();

  mutable std::mutex mutex_;
  std::unique_ptr<platform::net::ReachabilityMonitor> monitor_;
  bool listening_ = false;
};

}  // namespace tallowmere
