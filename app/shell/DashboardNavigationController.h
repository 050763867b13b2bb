#pragma once

#include <memory>

#include "app/shell/MenuProtocols.h"
#include "platform/ui/UINavigationController.h"

namespace tallowmere {

// The navigation stack of home, with the dashboard at its root. Every screen it shows gets it as
// the way to the side menu.
class DashboardNavigationController : public platform::ui::UINavigationController,
                                      public platform::ui::UINavigationControllerDelegate,
                                      public MenuParentDelegate {
 public:
  using UINavigationController::UINavigationController;
  // The scene "DashboardNavigationController" of the storyboard "TabBar"; nothing for another
  // class.
  static std::shared_ptr<DashboardNavigationController> instantiate();
  std::string_view className() const override { return "Tallowmere.DashboardNavigationController"; }

  // The container. Held weakly, so the navigation never keeps a replaced home alive.
  std::weak_ptr<MenuDelegate> menuDelegate;

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void willShow(platform::ui::UINavigationController& navigationController,
                platform::ui::UIViewController& viewController, bool animated) override;
  void toggleMenu() override;

 private:
  std::weak_ptr<DashboardNavigationController> weakSelf() {
    return std::static_pointer_cast<DashboardNavigationController>(sharedController());
  }
  void adopt(platform::ui::UIViewController& screen);
};

}  // namespace tallowmere
