/*
 * Declares the app delegate interface that the life-cycle code calls, along with background fetch
 * result codes and an orientation bitmask. Every callback has a default, so an app overrides only
 * what it needs. The defaults report launch success, decline URLs, finish fetches with noData and
 * give connecting scenes the manifest's default configuration; the remaining callbacks do nothing.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIScene.h"

namespace platform::ui {

class UIApplication;
class UIWindow;

enum class UIBackgroundFetchResult { newData = 0, noData = 1, failed = 2 };

// Interface orientations as a mask.
struct UIInterfaceOrientationMask {
  // Bit 0 is unused; the four orientations take bits 1 to 4. So all is 2 + 4 + 8 + 16 = 30, and
  // allButUpsideDown is 2 + 8 + 16 = 26.
  static constexpr std::uint32_t portrait = 1u << 1;
  static constexpr std::uint32_t portraitUpsideDown = 1u << 2;
  static constexpr std::uint32_t landscapeRight = 1u << 3;
  static constexpr std::uint32_t landscapeLeft = 1u << 4;
  static constexpr std::uint32_t all =
      portrait | portraitUpsideDown | landscapeRight | landscapeLeft;
  static constexpr std::uint32_t allButUpsideDown = portrait | landscapeRight | landscapeLeft;
};

// Told about the life of the app. With scenes, the foreground, background and URL events go to
// the scene delegates instead.
class UIApplicationDelegate {
 public:
  virtual ~UIApplicationDelegate() = default;

  virtual bool didFinishLaunching(UIApplication& application) {
    (void)application;
    // launchApplication returns this answer, but it carries on launching even when the answer is
    // false.
    return true;
  }
  virtual void applicationDidBecomeActive(UIApplication& application) { (void)application; }
  virtual void applicationWillResignActive(UIApplication& application) { (void)application; }
  virtual void applicationWillEnterForeground(UIApplication& application) { (void)application; }
  virtual void applicationDidEnterBackground(UIApplication& application) { (void)application; }
  virtual void applicationWillTerminate(UIApplication& application) { (void)application; }
  virtual void applicationDidReceiveMemoryWarning(UIApplication& application) { (void)application; }
  // Whether the app took the URL.
  virtual bool openURL(UIApplication& application, const std::string& url,
                       const OpenURLOptions& options) {
    (void)application, (void)url, (void)options;
    // Declining is the default, so sendAppEvent reports an unhandled URL unless this is
    // overridden.
    return false;
  }
  virtual void didRegisterForRemoteNotifications(UIApplication& application,
                                                 const std::vector<std::uint8_t>& deviceToken) {
    (void)application, (void)deviceToken;
  }
  virtual void didFailToRegisterForRemoteNotifications(UIApplication& application,
                                                       const std::string& error) {
    (void)application, (void)error;
  }
  virtual void performFetch(UIApplication& application,
                            std::function<void(UIBackgroundFetchResult)> completion) {
    (void)application;
    // The default calls the completion at once with noData, so the caller still gets an answer.
    completion(UIBackgroundFetchResult::noData);
  }
  // The events of a background request session are waiting; `completion` says they were handled.
  virtual void handleEventsForBackgroundURLSession(UIApplication& application,
                                                   const std::string& identifier,
                                                   std::function<void()> completion) {
    (void)application, (void)identifier, (void)completion;
  }
  virtual std::uint32_t supportedInterfaceOrientations(UIApplication& application,
                                                       UIWindow* window) {
    (void)application, (void)window;
    // Allows portrait and both landscapes but not upside down, mask 26.
    return UIInterfaceOrientationMask::allButUpsideDown;
  }
  // The configuration a connecting scene gets; by default the manifest's default one.
  virtual UISceneConfiguration configurationForConnecting(UIApplication& application,
                                                          UISceneSession& session,
                                                          const UISceneConnectionOptions& options) {
    (void)application, (void)options;
    // Keeps the session's role and the default name, with the third member left empty. When the
    // configuration carries no delegate factory, connectScene looks one up in the manifest by this
    // name.
    return {UISceneConfiguration::defaultName, session.role(), {}};
  }
  virtual void didDiscardSceneSessions(
      UIApplication& application, const std::vector<std::shared_ptr<UISceneSession>>& sessions) {
    (void)application, (void)sessions;
  }
};

}  // namespace platform::ui
