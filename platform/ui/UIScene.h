#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class UIScene;
class UISceneDelegate;
class UISceneSession;

// What comes with a URL handed to the app.
struct OpenURLOptions {
  std::optional<std::string> sourceApplication;
};

struct UIOpenURLContext {
  std::string url;
  OpenURLOptions options;
};

// What a scene is connected with, such as URLs that opened the app.
struct UISceneConnectionOptions {
  std::vector<UIOpenURLContext> urlContexts;
};

// Which scene delegate a connecting scene gets: the one the app's scene manifest binds to the
// configuration's name, unless the configuration makes its own.
struct UISceneConfiguration {
  static constexpr const char* defaultName = "Default Configuration";

  std::string name;
  std::string sessionRole;
  std::function<std::shared_ptr<UISceneDelegate>()> makeDelegate;
};

class UISceneSession {
 public:
  static constexpr const char* windowApplicationRole = "UIWindowSceneSessionRoleApplication";

  UISceneSession(std::string persistentIdentifier, std::string role)
      : persistentIdentifier_(std::move(persistentIdentifier)), role_(std::move(role)) {}

  const std::string& persistentIdentifier() const { return persistentIdentifier_; }
  const std::string& role() const { return role_; }
  const std::optional<UISceneConfiguration>& configuration() const { return configuration_; }
  void setConfiguration(UISceneConfiguration configuration) {
    configuration_ = std::move(configuration);
  }

 private:
  std::string persistentIdentifier_;
  std::string role_;
  std::optional<UISceneConfiguration> configuration_;
};

// Told about the life of one scene. Held strongly by its scene.
class UISceneDelegate {
 public:
  virtual ~UISceneDelegate() = default;
  virtual void sceneWillConnect(UIScene& scene, UISceneSession& session,
                                const UISceneConnectionOptions& options) {
    (void)scene, (void)session, (void)options;
  }
  virtual void sceneDidDisconnect(UIScene& scene) { (void)scene; }
  virtual void sceneDidBecomeActive(UIScene& scene) { (void)scene; }
  virtual void sceneWillResignActive(UIScene& scene) { (void)scene; }
  virtual void sceneWillEnterForeground(UIScene& scene) { (void)scene; }
  virtual void sceneDidEnterBackground(UIScene& scene) { (void)scene; }
  virtual void sceneOpenURLContexts(UIScene& scene, const std::vector<UIOpenURLContext>& contexts) {
    (void)scene, (void)contexts;
  }
};

// One instance of the app's interface. Scenes are shared objects.
class UIScene : public std::enable_shared_from_this<UIScene> {
 public:
  enum class ActivationState { unattached, foregroundActive, foregroundInactive, background };

  explicit UIScene(std::shared_ptr<UISceneSession> session) : session_(std::move(session)) {}
  virtual ~UIScene() = default;

  const std::shared_ptr<UISceneSession>& session() const { return session_; }
  const std::shared_ptr<UISceneDelegate>& delegate() const { return delegate_; }
  void setDelegate(std::shared_ptr<UISceneDelegate> delegate) { delegate_ = std::move(delegate); }
  ActivationState activationState() const { return state_; }
  void setActivationState(ActivationState state) { state_ = state; }

 private:
  std::shared_ptr<UISceneSession> session_;
  std::shared_ptr<UISceneDelegate> delegate_;
  ActivationState state_ = ActivationState::unattached;
};

// A scene that shows windows.
class UIWindowScene : public UIScene {
 public:
  using UIScene::UIScene;
};

}  // namespace platform::ui
