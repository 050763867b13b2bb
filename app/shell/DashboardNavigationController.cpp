/*
 * Builds the home navigation stack from the "TabBar" storyboard and gives each screen it shows a
 * weak route back to it for the side menu. instantiate registers the scene once, then asks the
 * storyboard for it. viewDidLoad makes the navigation its own delegate, so willShow runs for every
 * screen about to be shown, while viewDidAppear covers the root screen already on the stack.
 * toggleMenu is passed on to menuDelegate only while that container is still alive.
 */
#include "app/shell/DashboardNavigationController.h"

#include "app/shell/DashboardViewController.h"
#include "app/shell/MainViewController.h"
#include "app/ui/StoryboardScene.h"

namespace tallowmere {

std::shared_ptr<DashboardNavigationController> DashboardNavigationController::instantiate() {
  // Its scene holds the navigation with the dashboard at its root.
  static std::once_flag registered;
  // call_once keeps the scene from being registered a second time, however often instantiate runs.
  std::call_once(registered, [] {
    platform::ui::UIStoryboard::Scene navigation;
    navigation.makeController =
        [](platform::ui::NibBuilder& nib) -> std::shared_ptr<platform::ui::UIViewController> {
      // The dashboard is built first and handed in as the navigation's root screen.
      return nib.make<DashboardNavigationController>(DashboardViewController::instantiate());
    };
    platform::ui::UIStoryboard::registerScene(kTabBarStoryboard, "DashboardNavigationController",
                                              std::move(navigation));
  });
  return platform::ui::UIStoryboard::named(kTabBarStoryboard)
      ->instantiate<DashboardNavigationController>("DashboardNavigationController");
}

void DashboardNavigationController::viewDidLoad() {
  UINavigationController::viewDidLoad();
  setDelegate(weakSelf());
}

void DashboardNavigationController::adopt(platform::ui::UIViewController& screen) {
  // Only MainViewController screens take the menu route; any other screen passes through
  // untouched.
  if (auto* main = dynamic_cast<MainViewController*>(&screen)) {
    main->setMenuParentDelegate(weakSelf());
  }
}

void DashboardNavigationController::viewDidAppear(bool animated) {
  UINavigationController::viewDidAppear(animated);
  if (!viewControllers().empty()) adopt(*viewControllers().front());
}

void DashboardNavigationController::willShow(platform::ui::UINavigationController&,
                                             platform::ui::UIViewController& viewController, bool) {
  adopt(viewController);
}

void DashboardNavigationController::toggleMenu() {
  if (auto delegate = menuDelegate.lock()) delegate->toggleMenu();
}

}  // namespace tallowmere
