#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/shell/DiagnosticsHost.h"
#include "app/shell/MenuProtocols.h"
#include "app/ui/Outlet.h"
#include "corvina/LogUtility/CorvinaManager.h"
#include "platform/mail/MFMailComposeViewController.h"
#include "platform/ui/UIViewController.h"

namespace platform::ui {
class NSLayoutConstraint;
class UITabBar;
}  // namespace platform::ui

namespace tallowmere {

class DashboardNavigationController;
class MenuViewController;

// Home after sign-in: the dashboard navigation with the side menu laid over it while open. It
// opens and closes the menu, shows what the menu picks, signs out, and hosts the speed-test
// screen and the diagnostics report.
class ContainerViewController : public platform::ui::UIViewController,
                                public MenuDelegate,
                                public MenuViewDelegate,
                                public DiagnosticsHost {
 public:
  static constexpr double menuAnimationSeconds = 0.5;

  ContainerViewController();

  // The scene "ContainerViewController" of the storyboard "TabBar"; a plain controller when the
  // storyboard gives another class.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  std::string_view className() const override { return "Tallowmere.ContainerViewController"; }

  Outlet<platform::ui::UITabBar> tabBar;
  std::weak_ptr<platform::ui::NSLayoutConstraint> tabbarBottomConstraint;
  std::shared_ptr<MenuViewController> menuController;
  bool isExpanded = false;

  void viewDidLoad() override;
  void didReceiveMemoryWarning() override;

  void setUpDashboardNavigation();
  void configureMenu();
  void animateMenu(bool open);
  void removeMenu();
  // The first dashboard navigation among the children.
  std::shared_ptr<DashboardNavigationController> dashboardNavigation() const;

  // MenuDelegate and MenuViewDelegate.
  void toggleMenu() override;
  void closeMenu() override;
  void show(std::shared_ptr<platform::ui::UIViewController> viewController) override;
  void logout() override;
  void setExpanded(bool expanded) override { isExpanded = expanded; }
  void didSelectMenuItem(const MenuItem& item) override;
  void handleMenuSelection(const std::shared_ptr<platform::ui::UIViewController>& visible,
                           const std::string& type);

  // The speed-test screen's way back.
  void didSelectBack() override;

 private:
  std::shared_ptr<ContainerViewController> sharedSelf() {
    return std::static_pointer_cast<ContainerViewController>(sharedController());
  }
  void hideDashboardBarWhileFormsActive();
  std::shared_ptr<platform::ui::UIViewController> diagnosticsHostScreen() override;
  void showSpeedTest(std::shared_ptr<platform::ui::UIViewController> speedTest) override;
  void removeSpeedTest() override;
};

}  // namespace tallowmere
