#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UIApplicationDelegate.h"
#include "platform/ui/UIScene.h"

namespace platform::ui {

// What the app brings to its launch: its delegate and its scene manifest.
struct ApplicationSetup {
  std::function<std::shared_ptr<UIApplicationDelegate>()> makeDelegate;
  // Scene delegates by configuration name; an app with none has no scenes.
  std::map<std::string, std::function<std::shared_ptr<UISceneDelegate>()>> sceneManifest;
};

// Launches the app as the platform does: the delegate finishes launching, then (with a scene
// manifest) one window scene connects with the given options, enters the foreground and becomes
// active. Returns what the delegate answered to launching.
bool launchApplication(const ApplicationSetup& setup, const UISceneConnectionOptions& options = {});

// The program's entry: launches the app and runs it in the terminal front end with the front
// end's options from the arguments (others are the app's own and left alone); answers the front
// end's exit status, or 2 when its options can't be used.
int UIApplicationMain(int argc, char** argv, const ApplicationSetup& setup);

// Something the platform tells a running app.
struct AppEvent {
  enum class Kind {
    willEnterForeground,
    didBecomeActive,
    willResignActive,
    didEnterBackground,
    openURL,
    registeredForRemoteNotifications,
    failedToRegisterForRemoteNotifications,
    memoryWarning,
    willTerminate,
    backgroundFetch,
    backgroundURLSessionEvents,
  };

  Kind kind;
  std::vector<UIOpenURLContext> urlContexts;             // openURL
  std::vector<std::uint8_t> deviceToken;                 // registeredForRemoteNotifications
  std::string text;                                      // an error, or a session's identifier
  std::function<void(UIBackgroundFetchResult)> fetched;  // backgroundFetch
  std::function<void()> sessionEventsHandled;            // backgroundURLSessionEvents

  static AppEvent of(Kind kind) { return {kind, {}, {}, {}, {}, {}}; }
  static AppEvent openURL(std::vector<UIOpenURLContext> contexts);
  static AppEvent registered(std::vector<std::uint8_t> deviceToken);
  static AppEvent registrationFailed(std::string error);
  static AppEvent backgroundFetch(std::function<void(UIBackgroundFetchResult)> completion);
  static AppEvent backgroundURLSession(std::string identifier, std::function<void()> completion);
};

// Delivers an event to the launched app: to its scene delegates where scenes take it, else to the
// application delegate, and posts the platform's notification for it. For a URL, answers whether
// it was taken; otherwise whether an app was there to tell.
bool sendAppEvent(const AppEvent& event);

// The notification names the platform posts for the app's changes of state.
namespace ApplicationNotification {
inline constexpr const char* didFinishLaunching = "UIApplicationDidFinishLaunchingNotification";
inline constexpr const char* willEnterForeground = "UIApplicationWillEnterForegroundNotification";
inline constexpr const char* didBecomeActive = "UIApplicationDidBecomeActiveNotification";
inline constexpr const char* willResignActive = "UIApplicationWillResignActiveNotification";
inline constexpr const char* didEnterBackground = "UIApplicationDidEnterBackgroundNotification";
inline constexpr const char* didReceiveMemoryWarning =
    "UIApplicationDidReceiveMemoryWarningNotification";
inline constexpr const char* willTerminate = "UIApplicationWillTerminateNotification";
}  // namespace ApplicationNotification

// Forgets the delegate, the scenes and the state of the last launch.
void resetApplicationLifecycleForTesting();

}  // namespace platform::ui
