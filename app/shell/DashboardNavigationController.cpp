#include "app/shell/DashboardNavigationController.h"

#include "app/shell/AppStoryboards.h"
#include "app/shell/MainViewController.h"

namespace tallowmere {

std::shared_ptr<DashboardNavigationController> DashboardNavigationController::instantiate() {
  return instantiateScene<DashboardNavigationController>(kTabBarStoryboard,
                                                         "DashboardNavigationController");
}

void DashboardNavigationController::viewDidLoad() {
  UINavigationController::viewDidLoad();
  setDelegate(weakSelf());
}

void DashboardNavigationController::adopt(platform::ui::UIViewController& screen) {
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
