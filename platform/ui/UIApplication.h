#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

class UIApplicationDelegate;
class UIScene;
class UIWindow;

// The application: its windows and key window, the touch blocker, the badge, URL opening.
class UIApplication {
 public:
  // Opens a URL somewhere outside the app; answers whether it could.
  using URLOpener = std::function<bool(const std::string& url)>;
  static constexpr const char* openSettingsURLString = "app-settings:";

  static UIApplication& shared();

  // Windows that have been shown and still exist, in the order they were first shown.
  std::vector<std::shared_ptr<UIWindow>> windows() const;
  std::shared_ptr<UIWindow> keyWindow() const { return keyWindow_.lock(); }

  // While the count is above zero no touch reaches any view. Extra ends do nothing.
  void beginIgnoringInteractionEvents() { ++ignoreCount_; }
  void endIgnoringInteractionEvents();
  bool isIgnoringInteractionEvents() const { return ignoreCount_ > 0; }

  std::int64_t applicationIconBadgeNumber() const { return badgeNumber_; }
  void setApplicationIconBadgeNumber(std::int64_t number) { badgeNumber_ = number; }

  // A URL is "scheme:rest" with a plain scheme and no control characters.
  bool canOpenURL(const std::string& url) const;
  // Hands a URL that can be opened to the opener; the completion gets the answer on the main
  // queue, also for a URL refused without trying.
  void open(const std::string& url, std::function<void(bool success)> completion = {});
  // The default runs "xdg-open" with the URL as its one argument, never through a shell.
  void setURLOpener(URLOpener opener);

  // Tells every view controller on every window (children and presented ones too).
  void sendMemoryWarning();

  // --- Life cycle (UIApplicationMain.cpp) ---
  enum class State { active, inactive, background };
  std::shared_ptr<UIApplicationDelegate> delegate() const;
  State applicationState() const;
  // Launched with a scene manifest: windows then show only in connected scenes.
  bool usesScenes() const;
  std::vector<std::shared_ptr<UIScene>> connectedScenes() const;
  // Asks for a device token; it comes back as an app event.
  void registerForRemoteNotifications();
  bool isRegisteredForRemoteNotifications() const;

  // Forgets windows, the key window, the touch blocker, the badge and the opener; the screen's
  // brightness goes back to half.
  void resetForTesting();

 private:
  friend class UIWindow;
  void registerWindow(const std::shared_ptr<UIWindow>& window);
  void setKeyWindow(const std::shared_ptr<UIWindow>& window) { keyWindow_ = window; }

  std::vector<std::weak_ptr<UIWindow>> windows_;
  std::weak_ptr<UIWindow> keyWindow_;
  int ignoreCount_ = 0;
  std::int64_t badgeNumber_ = 0;
  URLOpener opener_;
};

}  // namespace platform::ui
