/*
 * Fills the platform storyboard registry with the app's screens, each under its storyboard name
 * and class-name identifier. Some scenes also get a layout function that builds their views in
 * code. Registration runs inside std::call_once, so repeated calls from every screen's instantiate
 * do the work only the first time. Concurrent first callers wait for the one that runs. The scenes
 * must be registered before any lookup, which is why instantiateScene calls registerAppStoryboards
 * before it asks the storyboard.
 */
#include "app/shell/AppStoryboards.h"

#include <mutex>

#include "app/equipment/AddEquipmentViewController.h"
#include "app/equipment/EquipmentsByCustomerViewController.h"
#include "app/scan/CycleCountScannerViewController.h"
#include "app/scan/SerialNumberScannerViewController.h"
#include "app/search/SearchViewController.h"
#include "app/settings/ManageOfflineDataViewController.h"
#include "app/settings/SettingsViewController.h"
#include "app/settings/SyncOfflineDataViewController.h"
#include "app/shell/ContainerViewController.h"
#include "app/shell/DashboardNavigationController.h"
#include "app/shell/DashboardViewController.h"
#include "app/shell/MenuViewController.h"
#include "app/shell/PageContentController.h"
#include "app/shell/SplashScreenViewController.h"
#include "app/shell/TutorialScreenViewController.h"
#include "app/signin/ChangeServiceCenterViewController.h"
#include "app/signin/LoginViewController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBar.h"

namespace tallowmere {

namespace {

namespace ui = platform::ui;

// Home's tab bar lies hidden under the navigation; only its selection is ever cleared.
void layOutContainer(ui::NibBuilder& nib, ContainerViewController& container) {
  // The root view fills the main screen. The bar is a 49-point strip along its bottom edge, kept
  // hidden, with its bottom pinned to the root's bottom.
  const auto bounds = ui::UIScreen::main().bounds();
  auto root = nib.make<ui::UIView>(bounds);
  auto tabBar =
      nib.make<ui::UITabBar>(ui::CGRect{{0, bounds.size.height - 49}, {bounds.size.width, 49}});
  tabBar->setHidden(true);
  root->addSubview(tabBar);
  auto bottom = tabBar->bottomAnchor().constraintEqualTo(root->bottomAnchor());
  root->addConstraint(bottom);
  // The container gets the bar and its bottom constraint, so its viewDidLoad can move the
  // constraint on notched screens.
  container.tabBar = tabBar;
  container.tabbarBottomConstraint = bottom;
  container.setView(root);
}

// Shorthand for tab-bar scenes registered by type alone, with no layout function.
template <class T>
void registerTabBarScene(const char* identifier) {
  ui::UIStoryboard::registerScene<T>(kTabBarStoryboard, identifier);
}

}  // namespace

void registerAppStoryboards() {
  // A function-local flag, so the registry is filled once per process however many screens
  // instantiate on first use.
  static std::once_flag once;
  std::call_once(once, [] {
    using ui::UIStoryboard;
    UIStoryboard::registerScene<SplashScreenViewController>(kOnboardingStoryboard,
                                                            "SplashScreenViewController");
    UIStoryboard::registerScene<LoginViewController>(kOnboardingStoryboard, "LoginViewController");
    // The std::function wrapper selects the registerScene overload that takes a layout callback;
    // the class's static layout builds the views.
    UIStoryboard::registerScene<TutorialScreenViewController>(
        kOnboardingStoryboard, "TutorialScreenViewController",
        std::function<void(ui::NibBuilder&, TutorialScreenViewController&)>(
            TutorialScreenViewController::layout));
    UIStoryboard::registerScene<PageContentController>(
        kOnboardingStoryboard, "PageContentController",
        std::function<void(ui::NibBuilder&, PageContentController&)>(
            PageContentController::layout));
    UIStoryboard::registerScene<SettingsViewController>(kMenuStoryboard, "SettingsViewController");
    UIStoryboard::registerScene<AddEquipmentViewController>(kMenuStoryboard,
                                                            "AddEquipmentViewController");

    // The container's layout is the file's own layOutContainer, with the hidden bar and its
    // constraint.
    UIStoryboard::registerScene<ContainerViewController>(
        kTabBarStoryboard, "ContainerViewController",
        std::function<void(ui::NibBuilder&, ContainerViewController&)>(layOutContainer));
    // A hand-built scene: the navigation controller is made with a fresh dashboard as its root, so
    // instantiating it yields home already on the stack.
    UIStoryboard::Scene navigation;
    navigation.makeController = [](ui::NibBuilder& nib) -> std::shared_ptr<ui::UIViewController> {
      return nib.make<DashboardNavigationController>(DashboardViewController::instantiate());
    };
    UIStoryboard::registerScene(kTabBarStoryboard, "DashboardNavigationController",
                                std::move(navigation));
    UIStoryboard::registerScene<DashboardViewController>(
        kTabBarStoryboard, "DashboardViewController",
        std::function<void(ui::NibBuilder&, DashboardViewController&)>(
            DashboardViewController::layout));
    UIStoryboard::registerScene<MenuViewController>(
        kTabBarStoryboard, "MenuViewController",
        std::function<void(ui::NibBuilder&, MenuViewController&)>(MenuViewController::layout));
    // These scenes are registered without a layout function.
    registerTabBarScene<SearchViewController>("SearchViewController");
    registerTabBarScene<SerialNumberScannerViewController>("SerialNumberScannerViewController");
    registerTabBarScene<CycleCountScannerViewController>("CycleCountScannerViewController");
    registerTabBarScene<EquipmentsByCustomerViewController>("EquipmentsByCustomerViewController");
    registerTabBarScene<ManageOfflineDataViewController>("ManageOfflineDataViewController");
    registerTabBarScene<SyncOfflineDataViewController>("SyncOfflineDataViewController");
    registerTabBarScene<ChangeServiceCenterViewController>("ChangeServiceCenterViewController");
    // The dashboard's changeServiceCenter segue shows the ChangeServiceCenterViewController scene,
    // which is registered just above in the same storyboard.
    UIStoryboard::registerSegue(kTabBarStoryboard, "DashboardViewController", "changeServiceCenter",
                                UIStoryboard::Segue::show("ChangeServiceCenterViewController"));
  });
}

}  // namespace tallowmere
