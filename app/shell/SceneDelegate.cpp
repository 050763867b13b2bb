/*
 * Runs the window scene's life cycle. On connect it makes the window, gives it to the app manager,
 * shows the splash screen inside a navigation controller and passes any launch URLs on as sign-in
 * redirects. Each change of activity writes a system-diagnosis entry and a user-event line through
 * `logSceneEvent`. Returning to the foreground clears the icon badge and refreshes notification
 * authorisation, and going to the background saves the application delegate's context. URLs opened
 * later take the same redirect path as those given at launch.
 */
#include "app/shell/SceneDelegate.h"

#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SplashScreenViewController.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"

namespace tallowmere {
namespace {

using platform::ui::UIApplication;

// A system-log entry and a journey line for a change of the scene's activity.
void logSceneEvent(const std::string& text, int line, const char* function) {
  // The caller's line and function locate the entry; the same text then goes to the user-event
  // log.
  corvina::CorvinaLogManager::shared().logSystemDiagnosis("", text, std::to_string(line), function);
  LogManager::shared().logUserEvent(text);
}

}  // namespace

void SceneDelegate::sceneWillConnect(platform::ui::UIScene& scene,
                                     platform::ui::UISceneSession& session,
                                     const platform::ui::UISceneConnectionOptions& options) {
  (void)session;
  connectScene(scene, options);
}

void SceneDelegate::connectScene(platform::ui::UIScene& scene,
                                 const platform::ui::UISceneConnectionOptions& options) {
  // Only a window scene can host a window; for any other scene, no window is made.
  auto windowScene =
      std::dynamic_pointer_cast<platform::ui::UIWindowScene>(scene.shared_from_this());
  if (!windowScene) return;
  window = std::make_shared<platform::ui::UIWindow>(windowScene);
  window->makeKeyAndVisible();
  auto& manager = AppManager::shared();
  manager.window.set(window);
  window->makeKeyAndVisible();
  // The splash screen starts inside a navigation controller, so it has a navigation stack from the
  // start.
  window->setRootViewController(std::make_shared<platform::ui::UINavigationController>(
      SplashScreenViewController::instantiate()));
  manager.configurePageControlAppearance();
  // Launch URLs are handled only after the window and its root are in place.
  openRedirectContexts(options.urlContexts);
}

void SceneDelegate::sceneDidBecomeActive(platform::ui::UIScene& scene) {
  (void)scene;
  logSceneEvent("App entered in foreground", __LINE__, "sceneDidBecomeActive");
}

void SceneDelegate::sceneWillResignActive(platform::ui::UIScene& scene) {
  (void)scene;
  logSceneEvent("App will enter in background", __LINE__, "sceneWillResignActive");
}

void SceneDelegate::sceneWillEnterForeground(platform::ui::UIScene& scene) {
  (void)scene;
  auto& application = UIApplication::shared();
  application.setApplicationIconBadgeNumber(0);
  logSceneEvent("App will enter in foreground", __LINE__, "sceneWillEnterForeground");
  AppManager::shared().refreshNotificationAuthorization();
  application.setApplicationIconBadgeNumber(0);
}

void SceneDelegate::sceneDidEnterBackground(platform::ui::UIScene& scene) {
  (void)scene;
  // The context is saved only when the application's delegate is an `AppDelegate`; otherwise only
  // the log line is written.
  if (auto appDelegate = std::dynamic_pointer_cast<AppDelegate>(UIApplication::shared().delegate()))
    appDelegate->saveContext();
  logSceneEvent("App entered in background", __LINE__, "sceneDidEnterBackground");
}

void SceneDelegate::sceneOpenURLContexts(
    platform::ui::UIScene& scene, const std::vector<platform::ui::UIOpenURLContext>& contexts) {
  (void)scene;
  openRedirectContexts(contexts);
}

void SceneDelegate::openRedirectContexts(
    const std::vector<platform::ui::UIOpenURLContext>& contexts) {
  // With no contexts, nothing is opened; with several, only the first is used.
  if (contexts.empty()) return;
  AppDelegate::openSignInRedirect(contexts.front().url, contexts.front().options);
}

}  // namespace tallowmere
