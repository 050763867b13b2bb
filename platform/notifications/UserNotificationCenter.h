#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::dispatch {
class SerialQueue;
}

namespace platform::notifications {

enum class AuthorizationStatus { notDetermined, denied, authorized, provisional, ephemeral };

namespace AuthorizationOptions {
inline constexpr unsigned badge = 1;
inline constexpr unsigned sound = 2;
inline constexpr unsigned alert = 4;
}  // namespace AuthorizationOptions

struct NotificationSettings {
  AuthorizationStatus authorizationStatus = AuthorizationStatus::notDetermined;
};

struct NotificationContent {
  std::string title;
  std::string body;
  bool defaultSound = false;
  std::optional<std::int64_t> badge;
};

// A local notice shown once, `triggerSeconds` after it is added.
struct NotificationRequest {
  std::string identifier;
  NotificationContent content;
  double triggerSeconds = 0;
  bool repeats = false;
};

struct NotificationError {
  std::string description;
};

// How a notification arriving in the foreground is shown: the same badge, sound and alert bits.
namespace PresentationOptions = AuthorizationOptions;

// The user's answer to a delivered notification.
struct NotificationResponse {
  std::string actionIdentifier;  // empty: the notification itself was tapped
  NotificationRequest notification;
};

// A kind of notification the app declares, with its actions.
struct NotificationCategory {
  std::string identifier;
  std::vector<std::string> actions;
  std::vector<std::string> intentIdentifiers;
  unsigned options = 0;
  bool operator==(const NotificationCategory&) const = default;
};

// Told when a notification arrives while the app is in the foreground, and when the user answers
// one. Called on the main queue; each completion must be called once.
class UserNotificationCenterDelegate {
 public:
  virtual ~UserNotificationCenterDelegate() = default;
  virtual void willPresent(const NotificationRequest& notification,
                           std::function<void(unsigned presentationOptions)> completion) = 0;
  virtual void didReceive(const NotificationResponse& response,
                          std::function<void()> completion) = 0;
};

// Stand-in for the device's notification centre. The permission lives in the notification state
// file (see NotificationState); a permission request that is not yet decided gets the answer
// kept there under "answerToRequest" ("allow" unless it says "deny"). Local notices are recorded,
// one JSON line each, in "Notifications/requests.jsonl". Completions run on the centre's own
// queue, never on the caller's thread.
class UserNotificationCenter {
 public:
  using SettingsHandler = std::function<void(NotificationSettings)>;
  using AuthorizationHandler =
      std::function<void(bool granted, std::optional<NotificationError> error)>;
  using AddHandler = std::function<void(std::optional<NotificationError> error)>;

  static UserNotificationCenter& current();
  ~UserNotificationCenter();

  void getNotificationSettings(SettingsHandler completion);
  void requestAuthorization(unsigned options, AuthorizationHandler completion);
  void add(NotificationRequest request, AddHandler completion = {});
  // Every local notice added so far in this app home, oldest first.
  std::vector<NotificationRequest> recordedRequests() const;

  // Held weakly.
  void setDelegate(std::weak_ptr<UserNotificationCenterDelegate> delegate);
  std::shared_ptr<UserNotificationCenterDelegate> delegate() const;
  // Replaces the declared categories.
  void setNotificationCategories(std::vector<NotificationCategory> categories);
  std::vector<NotificationCategory> notificationCategories() const;

  // What the user set in the device's settings.
  void setAuthorizationStatus(AuthorizationStatus status);
  void setAnswerToRequest(bool allow);
  // The next permission request fails with this error (and decides nothing).
  void failNextAuthorizationRequestForTesting(NotificationError error);
  // Waits until every completion posted so far has run.
  void waitForCompletionsForTesting();

 private:
  UserNotificationCenter();

  mutable std::mutex mutex_;
  std::optional<NotificationError> nextFailure_;
  std::weak_ptr<UserNotificationCenterDelegate> delegate_;
  std::vector<NotificationCategory> categories_;
  std::unique_ptr<dispatch::SerialQueue> queue_;
};

}  // namespace platform::notifications
