#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UIScene.h"

namespace platform::ui {
class UIWindow;
}

namespace tallowmere {

// The window scene's delegate: the window the user sees, with its own splash screen, sign-in
// redirect URLs handed to the identity library, a log line for every change of activity, the
// notification permission refreshed on return, the application delegate's container saved on
// leaving.
class SceneDelegate final : public platform::ui::UISceneDelegate {
 public:
  std::shared_ptr<platform::ui::UIWindow> window;

  void sceneWillConnect(platform::ui::UIScene& scene, platform::ui::UISceneSession& session,
                        const platform::ui::UISceneConnectionOptions& options) override;
  void sceneDidBecomeActive(platform::ui::UIScene& scene) override;
  void sceneWillResignActive(platform::ui::UIScene& scene) override;
  void sceneWillEnterForeground(platform::ui::UIScene& scene) override;
  void sceneDidEnterBackground(platform::ui::UIScene& scene) override;
  void sceneOpenURLContexts(platform::ui::UIScene& scene,
                            const std::vector<platform::ui::UIOpenURLContext>& contexts) override;

  void connectScene(platform::ui::UIScene& scene,
                    const platform::ui::UISceneConnectionOptions& options);
  // Hands one of the contexts (the first) to the identity library; its answer is not used.
  static void openRedirectContexts(const std::vector<platform::ui::UIOpenURLContext>& contexts);
};

}  // namespace tallowmere
