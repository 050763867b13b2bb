/*
 * Shows a root controller in a new key window, which the app manager holds before it is shown,
 * then drains queued main-queue work so the screen has appeared on return.
 */
#include "tests/support/AppWindow.h"

#include "app/core/AppManager.h"
#include "platform/ui/testing/UITesting.h"

namespace tests {

std::shared_ptr<platform::ui::UIWindow> showInAppWindow(
    std::shared_ptr<platform::ui::UIViewController> root) {
  auto window = std::make_shared<platform::ui::UIWindow>();
  tallowmere::AppManager::shared().window.set(window);
  window->setRootViewController(std::move(root));
  window->makeKeyAndVisible();
  platform::ui::testing::drain();
  return window;
}

}  // namespace tests
