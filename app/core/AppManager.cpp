/*
 * Builds the app-wide manager once, with its identity constants read from settings that are loaded
 * a single time. Also holds the setters that do more than store a value, the support-folder lookup
 * and the reset to a fresh process's values.
 */
#include "app/core/AppManager.h"

#include "app/core/AnalyticsService.h"
#include "app/core/IdentitySettings.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/forms/FormRepositoryConfiguration.h"
#include "platform/foundation/AppHome.h"

namespace tallowmere {
namespace {

IdentitySettings& identitySettingsAtCreation() {
  // Loaded on first use only, so all four identity constants come from one settings object.
  static IdentitySettings settings = IdentitySettings::load();
  return settings;
}

}  // namespace

AppManager& AppManager::shared() {
  static AppManager manager;
  return manager;
}

AppManager::AppManager()
    : kClientID(identitySettingsAtCreation().clientId),
      kRedirectUri(identitySettingsAtCreation().redirectUri),
      kAuthority(identitySettingsAtCreation().authority),
      kGraphEndpoint(identitySettingsAtCreation().graphEndpoint),
      analyticsInstance(AnalyticsService::shared()) {}

void AppManager::setAnalyticsEnabled(bool enabled) {
  isAnalyticsEnabled_ = enabled;
  platform::analytics::AnalyticsClient::shared().setAnalyticsCollectionEnabled(enabled);
}

void AppManager::setConnected(bool connected) {
  isConnected_ = connected;
  // Runs after isConnected_ is stored, so the forms engine gets the offline state that already
  // includes this change.
  platform::forms::FormRepositoryConfiguration::sharedInstance().offlineMode = isOfflineMode();
}

void AppManager::setNetworkType(NETWORK_TYPE type) {
  // Swapping and reading in one atomic step gives networkTypeChanged the type that was really
  // replaced, even when setters run concurrently.
  const NETWORK_TYPE old = networkType_.exchange(type);
  networkTypeChanged(old);
}

std::optional<std::filesystem::path> AppManager::applicationSupportDirectory(
    std::error_code* error) {
  namespace fs = std::filesystem;
  const fs::path result = platform::AppHome::shared().applicationSupport();
  const fs::path folder = result / "FormData" / "SampleReports";
  std::error_code failure;
  // An existing forms folder needs no work; otherwise the whole chain of folders is created.
  if (fs::is_directory(folder, failure)) return result;
  fs::create_directories(folder, failure);
  if (!failure) return result;
  // Without the forms folder the support folder itself still serves the report senders.
  fs::create_directories(result, failure);
  if (!failure) return result;
  // The error reported is the last attempt's, and is written only when the caller passed somewhere
  // to put it.
  if (error != nullptr) *error = failure;
  return std::nullopt;
}

void AppManager::resetForTesting() {
  window.set(nullptr);
  unitConfigInfo.set({});
  userModel.set(std::nullopt);
  company.set(std::nullopt);
  serviceCenter.set(std::nullopt);
  isRentalUnit = false;
  rentalContractNo.set("");
  rentalPositionNo.set("");
  rentalSequenceNo.set("");
  offlineSyncInProgress = false;
  isNewSerialNumber = false;
  customPopupDisplayed = false;
  isOrientationLocked = true;
  serviceDownMessageDisplayed = false;
  unitNumberForEquipmentHistory.set("");
  isSyncRequired = false;
  selectedTabIndex = -1;
  pushNotificationEnabled = false;
  useDefaultClient = true;
  googleAnalyticServices.set("both");
  exportMediaToGallery = false;
  networkChangeCount = 0;
  isAppAutoUpdated = false;
  multiscanDataArray.set({});
  selectedScanIndex = 0;
  QuillmoorUserAuthenticated = false;
  isQuillmoorActive = false;
  // The private flags are reset directly, not through their setters, so neither the analytics
  // client nor the forms engine hears of the change.
  isAnalyticsEnabled_ = true;
  isConnected_ = true;
  networkType_ = NETWORK_TYPE::wifi;
  keychainServer_.set(std::nullopt);
  deviceTokenSender_.set(nullptr);
}

}  // namespace tallowmere
