#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/notifications/UserNotificationCenter.h"
#include "platform/ui/UIApplicationDelegate.h"

namespace platform::store {
class PersistentContainer;
}

namespace tallowmere {

// The app's application delegate: the launch sequence (analytics, log clean-up, the first window
// with the splash screen, reachability, keyboard handling, notification permission and category,
// the forms folder) and the answers to the platform's application and notification events.
class AppDelegate final : public platform::ui::UIApplicationDelegate,
                          public platform::notifications::UserNotificationCenterDelegate,
                          public std::enable_shared_from_this<AppDelegate> {
 public:
  static constexpr const char* notificationCategoryIdentifier =
      "com.Tallowmere.downloadPDFCategory";

  AppDelegate();
  ~AppDelegate() override;

  // Kept when the platform wakes the app for a background request session's events.
  std::function<void()> backgroundSessionCompletionHandler;
  // The window built at launch; a connected scene shows a window of its own.
  std::shared_ptr<platform::ui::UIWindow> window;

  bool didFinishLaunching(platform::ui::UIApplication& application) override;
  std::uint32_t supportedInterfaceOrientations(platform::ui::UIApplication& application,
                                               platform::ui::UIWindow* window) override;
  void applicationWillEnterForeground(platform::ui::UIApplication& application) override;
  bool openURL(platform::ui::UIApplication& application, const std::string& url,
               const platform::ui::OpenURLOptions& options) override;
  void performFetch(platform::ui::UIApplication& application,
                    std::function<void(platform::ui::UIBackgroundFetchResult)> completion) override;
  platform::ui::UISceneConfiguration configurationForConnecting(
      platform::ui::UIApplication& application, platform::ui::UISceneSession& session,
      const platform::ui::UISceneConnectionOptions& options) override;
  void didRegisterForRemoteNotifications(platform::ui::UIApplication& application,
                                         const std::vector<std::uint8_t>& deviceToken) override;
  void didFailToRegisterForRemoteNotifications(platform::ui::UIApplication& application,
                                               const std::string& error) override;
  void handleEventsForBackgroundURLSession(platform::ui::UIApplication& application,
                                           const std::string& identifier,
                                           std::function<void()> completion) override;
  void applicationWillTerminate(platform::ui::UIApplication& application) override;

  void willPresent(const platform::notifications::NotificationRequest& notification,
                   std::function<void(unsigned presentationOptions)> completion) override;
  void didReceive(const platform::notifications::NotificationResponse& response,
                  std::function<void()> completion) override;

  // The identity library's answer to a sign-in redirect URL.
  static bool openSignInRedirect(const std::string& url,
                                 const platform::ui::OpenURLOptions& options);
  // On the notification centre's queue.
  void handleNotificationPermission(bool granted);
  // Saves the delegate's own container when its main context has changes.
  void saveContext();

  // Each byte as two lower-case hexadecimal digits.
  static std::string deviceTokenText(const std::vector<std::uint8_t>& deviceToken);

 private:
  platform::store::PersistentContainer& persistentContainer();

  std::mutex containerMutex_;
  std::unique_ptr<platform::store::PersistentContainer> persistentContainer_;
};

}  // namespace tallowmere
