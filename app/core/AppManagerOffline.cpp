/*
 * Reports offline mode from two stored flags and turns network-type changes into a local
 * notification. Every change is passed on to the shared form repository configuration; the
 * notification is posted only when `networkChangeCount` is at least 2 and the type actually
 * changed, and the count then drops back to 1. Local notifications are added only while the user
 * has fully authorized them.
 */
#include "app/core/AppManager.h"
#include "app/core/DefaultsKeys.h"
#include "app/model/CoreDataManager.h"
#include "platform/forms/FormRepositoryConfiguration.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/notifications/UserNotificationCenter.h"

namespace tallowmere {
namespace {

std::string localized(const std::string& key, const std::string& defaultText) {
  return CoreDataManager::shared().localizedText(key, defaultText);
}

}  // namespace

bool AppManager::isOfflineMode() const {
  const auto& defaults = platform::UserDefaults::standard();
  // Offline mode holds when either the forced flag or the network flag is set.
  return defaults.boolean(defaults_keys::IsForceOfflineModeActive) ||
         defaults.boolean(defaults_keys::IsNetworkOfflineModeActive);
}

std::string AppManager::networkTypeName(NETWORK_TYPE type) {
  switch (type) {
    case NETWORK_TYPE::wifi:
      return "Wi-Fi";
    case NETWORK_TYPE::twoG:
      return "2G";
    case NETWORK_TYPE::threeG:
      return "3G";
    case NETWORK_TYPE::fourG:
      return "4G";
    case NETWORK_TYPE::fiveG:
      return "5G";
    // `unknown` and any other unlisted value give empty text here; the lambda below gives
    // `unknown` a localized name instead.
    default:
      return "";
  }
}

void AppManager::networkTypeChanged(NETWORK_TYPE oldType) {
  const NETWORK_TYPE type = networkType();
  // The shared configuration gets the new type on every call, including calls that post nothing.
  platform::forms::FormRepositoryConfiguration::sharedInstance().networkType = type;
  if (networkChangeCount < 2 || type == oldType) return;
  const auto name = [](NETWORK_TYPE t) {
    return t == NETWORK_TYPE::unknown ? localized("Unknown", "Unknown") : networkTypeName(t);
  };
  postLocalNotification(localized("NetworkChangesDetected", "Network Changes Detected"),
                        localized("NetworkChangedMessage", "Network has been changed from") + ": " +
                            name(oldType) + " " + localized("To", "To") + " " + name(type),
                        1);
  // After a notification the count goes back to 1, so another one waits until the count is raised
  // to 2 or more again. Example body: "Network has been changed from: Wi-Fi To 4G".
  networkChangeCount = 1;
}

void AppManager::postLocalNotification(const std::string& title, const std::string& body,
                                       std::int64_t badge) {
  using namespace platform::notifications;
  auto& center = UserNotificationCenter::current();
  center.getNotificationSettings([=, &center](NotificationSettings settings) {
    // Provisional authorization is not enough here, unlike in the authorization refresh.
    if (settings.authorizationStatus != AuthorizationStatus::authorized) return;
    NotificationRequest request{"AppNotification", {title, body, true, badge}, 1.0, false};
    center.add(std::move(request), [](std::optional<NotificationError> error) {
      if (error) platform::console::print("Error " + error->description);
    });
  });
}

}  // namespace tallowmere
