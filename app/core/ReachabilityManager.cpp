/*
 * Turns the reachability monitor's reports into app-wide state: each report updates the shared
 * AppManager's network type and connection flag and the offline flag in the user defaults.
 * startListening gives the monitor a callback into networkStatusChanged, which branches on the
 * status. Both reachable branches count the report through markConnected and, unless cellular
 * radio information is missing, end in setOnline. setOnline clears the offline flag, posts
 * networkReachable and, outside forced offline mode, asks the forms engine for pending offline
 * work, which leads to the sync prompt on the main queue. The mutex guards only the monitor
 * pointer and the listening flag.
 */
#include "app/core/ReachabilityManager.h"

#include "app/core/DefaultsKeys.h"
#include "app/core/LogManager.h"
#include "app/model/CoreDataManager.h"
#include "app/shell/NotificationNames.h"
#include "app/ui/Presenters.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/forms/FormManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/TelephonyNetworkInfo.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"

namespace tallowmere {
namespace {

using NETWORK_TYPE = AppManager::NETWORK_TYPE;
namespace keys = defaults_keys;

// Any type other than 5G, 4G or 3G logs as "TwoG", so the word only holds for types
// networkTypeForRadioTechnology can return.
const char* cellularLogName(NETWORK_TYPE type) {
  switch (type) {
    case NETWORK_TYPE::fiveG:
      return "FiveG";
    case NETWORK_TYPE::fourG:
      return "FourG";
    case NETWORK_TYPE::threeG:
      return "ThreeG";
    default:
      return "TwoG";
  }
}

// A report that the network is there: the connection state and the count of such reports.
void markConnected() {
  auto& manager = AppManager::shared();
  manager.setConnected(true);
  ++manager.networkChangeCount;
}

}  // namespace

ReachabilityManager& ReachabilityManager::shared() {
  // Function-local static: built on the first call, with thread-safe initialisation from the
  // language; the system monitor is created at that moment.
  static ReachabilityManager manager;
  return manager;
}

// createSystemMonitor may return null; every method checks monitor_ before using it, and
// startListening then reports false.
ReachabilityManager::ReachabilityManager()
    : monitor_(platform::net::ReachabilityMonitor::createSystemMonitor()) {}

platform::net::ReachabilityMonitor* ReachabilityManager::reachabilityManager() const {
  std::lock_guard lock(mutex_);
  // The manager keeps ownership of the monitor; replacing it through setMonitorForTesting ends the
  // life of the object behind this pointer.
  return monitor_.get();
}

bool ReachabilityManager::startListening() {
  std::lock_guard lock(mutex_);
  if (!monitor_) return false;
  if (listening_) return true;
  // The callback captures this, which the function-local singleton keeps alive. listening_ takes
  // the monitor's own result, so after a failed start a later call tries again.
  listening_ =
      monitor_->startListening([this](ReachabilityStatus state) { networkStatusChanged(state); });
  return listening_;
}

void ReachabilityManager::stopListening() {
  std::lock_guard lock(mutex_);
  if (monitor_) monitor_->stopListening();
  // The flag drops even without a monitor, so the next startListening asks the monitor again.
  listening_ = false;
}

void ReachabilityManager::setMonitorForTesting(
    std::unique_ptr<platform::net::ReachabilityMonitor> monitor) {
  std::lock_guard lock(mutex_);
  // Destroys the previous monitor; the flag resets so the next startListening registers with the
  // new one.
  monitor_ = std::move(monitor);
  listening_ = false;
}

// Only exact matches count: NR gives fiveG, GPRS, Edge and CDMA1x give twoG, LTE gives fourG, and
// every other technology string falls to threeG.
NETWORK_TYPE ReachabilityManager::networkTypeForRadioTechnology(const std::string& technology) {
  namespace net = platform::net;
  if (technology == net::CTRadioAccessTechnologyNR) return NETWORK_TYPE::fiveG;
  if (technology == net::CTRadioAccessTechnologyGPRS ||
      technology == net::CTRadioAccessTechnologyEdge ||
      technology == net::CTRadioAccessTechnologyCDMA1x)
    return NETWORK_TYPE::twoG;
  if (technology == net::CTRadioAccessTechnologyLTE) return NETWORK_TYPE::fourG;
  return NETWORK_TYPE::threeG;
}

void ReachabilityManager::networkStatusChanged(ReachabilityStatus state) {
  auto& manager = AppManager::shared();
  auto& defaults = platform::UserDefaults::standard();
  switch (state) {
    case ReachabilityStatus::unknown:
      // Sets only the type; the connection flag and the offline flag stay as the last report left
      // them.
      manager.setNetworkType(NETWORK_TYPE::unknown);
      LogManager::shared().logUserEvent("Network Status Changed: unknown");
      return;
    case ReachabilityStatus::notReachable: {
      // The forms engine hears the offline state as it was before this report.
      manager.setConnected(false);
      // The flag is written and synchronised before the notification, so observers that read the
      // defaults already see offline mode.
      defaults.setBool(keys::IsNetworkOfflineModeActive, true);
      defaults.synchronize();
      platform::NotificationCenter::defaultCenter().post(NotificationName::networkNotReachable,
                                                         this);
      // OfflineUserId takes the user id only when the user is signed in, the id is stored as an
      // integer, offline mode is on and the login is not Azure; otherwise it keeps its old value.
      if (manager.isUserSignedIn(false) && defaults.holdsInteger(keys::UserId) &&
          manager.isOfflineMode() && !defaults.boolean(keys::IsAzureLogin)) {
        defaults.setInteger(keys::OfflineUserId, defaults.integer(keys::UserId));
      }
      LogManager::shared().logUserEvent("Network Status Changed: not reachable");
      return;
    }
    case ReachabilityStatus::reachableEthernetOrWiFi:
      // The app is marked connected before setOnline, so whatever setOnline sets off already sees
      // a connection.
      markConnected();
      manager.setNetworkType(NETWORK_TYPE::wifi);
      setOnline();
      LogManager::shared().logUserEvent("Network Status Changed: ethernetOrWiFi");
      return;
    case ReachabilityStatus::reachableCellular:
      markConnected();
      // Logs and calls setOnline by itself, but only when radio information exists.
      reachableOverCellular();
      return;
  }
}

void ReachabilityManager::reachableOverCellular() {
  auto& manager = AppManager::shared();
  const auto radios =
      platform::net::TelephonyNetworkInfo::shared().serviceCurrentRadioAccessTechnology();
  // No radio information: the type becomes unknown and setOnline is skipped. The offline flag then
  // stays set and networkReachable is not posted, although markConnected already ran.
  if (!radios || radios->empty()) {
    manager.setNetworkType(NETWORK_TYPE::unknown);
    return;
  }
  // Only the first entry's technology decides the type; any further entries are ignored.
  const NETWORK_TYPE type = networkTypeForRadioTechnology(radios->front().second);
  manager.setNetworkType(type);
  LogManager::shared().logUserEvent(std::string("Network Status Changed: cellular ") +
                                    cellularLogName(type));
  setOnline();
}

void ReachabilityManager::setOnline() {
  auto& defaults = platform::UserDefaults::standard();
  // The flag clears even in forced offline mode; only the check for pending work is skipped.
  defaults.setBool(keys::IsNetworkOfflineModeActive, false);
  platform::NotificationCenter::defaultCenter().post(NotificationName::networkReachable, this);
  // Offline mode forced in the settings: the user syncs when they switch it off.
  if (AppManager::shared().isOfflineMode()) return;
  // showSyncPrompt moves the presentation to the main queue itself, so the thread this callback
  // runs on does not matter for the UI.
  platform::forms::FormManager::sharedInstance().checkPendingOfflineWork([this](bool pending) {
    if (pending) showSyncPrompt();
  });
}

platform::ui::NSAttributedString ReachabilityManager::syncPromptText() {
  auto& store = CoreDataManager::shared();
  const std::string objectReplacement = "\xEF\xBF\xBC";  // U+FFFC, where the icon goes
  // Each part falls back to its English default. The parts are joined as: the instruction, two
  // spaces, the placeholder, " .", a blank line, a space, then the note that it can wait.
  return platform::ui::NSAttributedString(
      store.localizedText("SyncInstructionMessage",
                          "It appears that your internet connection is restored. To sync all "
                          "offline transactions please navigate back to home screen -> click on "
                          "menu -> click sync option from left panel") +
      "  " + objectReplacement + " ." + "\n\n" + " " +
      store.localizedText("SyncCanDoneLater", "You can do this later to."));
}

void ReachabilityManager::showSyncPrompt() {
  const auto text = syncPromptText();
  // The text is built before the hop and copied in. The top screen is looked up when the block
  // runs, so a screen pushed in between receives the pop-up.
  platform::dispatch::mainQueue().async([text] {
    const auto window = platform::ui::UIApplication::shared().keyWindow();
    const auto top = topViewController(window ? window->rootViewController() : nullptr);
    // With no screen the prompt is dropped and not retried.
    if (!top) return;
    showInfoPopup(top, text, "");
  });
}

}  // namespace tallowmere
