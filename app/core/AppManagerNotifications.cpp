/*
 * Sends the device's push token to a server procedure and keeps the push-enabled flag in step with
 * the system's notification authorization. The token is read from user defaults and the sender is
 * installed from outside through `setDeviceTokenSender`. With a stored token, a refresh checks the
 * current settings and sends the token when notifications become enabled for a signed-in user.
 * Without one, it asks for permission and registers for remote notifications.
 */
#include "app/core/AppManager.h"
#include "app/core/DefaultsKeys.h"
#include "app/ui/AppWideValues.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/json/Json.h"
#include "platform/notifications/RemoteNotifications.h"
#include "platform/notifications/UserNotificationCenter.h"

namespace tallowmere {

std::optional<std::string> AppManager::deviceToken() const {
  return platform::UserDefaults::standard().string(defaults_keys::DeviceToken);
}

void AppManager::setDeviceTokenSender(DeviceTokenSender sender) {
  deviceTokenSender_.set(std::move(sender));
}

void AppManager::sendDeviceTokenToServer() {
  // An absent or empty token sends nothing and queues no work.
  if (deviceToken().value_or("").empty()) return;
  platform::dispatch::mainQueue().async([this] {
    const LoginDetails user = loadSavedUser();
    // A missing user id is sent as "0" and a missing employee code as empty text.
    const platform::json::Value parameters = {
        {"TenantCode", tenantCode()},
        {"UserId", std::to_string(user.userId.value_or(0))},
        {"EmployeeCode", user.employeeCode.value_or("")},
        {"DeviceToken", deviceToken().value_or("")},
        {"DeviceType", "ios"},
    };
    // The sender is read when the block runs, so one installed between the call and the main-queue
    // run is still used.
    const auto sender = deviceTokenSender_.get();
    if (!sender) {
      platform::console::print("Device token not sent: no server procedure is installed");
      return;
    }
    sender(parameters);
  });
}

void AppManager::refreshNotificationAuthorization() {
  using namespace platform::notifications;
  auto& center = UserNotificationCenter::current();
  if (!deviceToken().value_or("").empty()) {
    center.getNotificationSettings([this](NotificationSettings settings) {
      switch (settings.authorizationStatus) {
        case AuthorizationStatus::authorized:
        case AuthorizationStatus::provisional:
          // The token is sent only when the flag moves from disabled to enabled, so repeated
          // refreshes do not send it again.
          if (!pushNotificationEnabled && isUserSignedIn(false)) sendDeviceTokenToServer();
          pushNotificationEnabled = true;
          return;
        case AuthorizationStatus::denied:
          pushNotificationEnabled = false;
          return;
        case AuthorizationStatus::notDetermined:
        // These states leave `pushNotificationEnabled` as it was.
        case AuthorizationStatus::ephemeral:
          return;
      }
    });
    return;
  }
  const unsigned options =
      AuthorizationOptions::badge | AuthorizationOptions::sound | AuthorizationOptions::alert;
  center.requestAuthorization(options, [](bool, std::optional<NotificationError> error) {
    // Granted or not, the app registers; the token then arrives through the app delegate.
    if (error) return;
    platform::dispatch::mainQueue().async(
        [] { RemoteNotifications::shared().registerForRemoteNotifications(); });
  });
}

}  // namespace tallowmere
