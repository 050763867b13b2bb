/*
 * Runs the app's main screen: a dashboard navigation embedded as a child, a slide-in menu embedded
 * on demand, and a hidden tab bar. Menu selections arrive through didSelectMenuItem and are mapped
 * by type code to a screen or a forms launch. Screens are shown through show, which keeps
 * dashboard-level screens from stacking twice and closes the menu. The menu is created when first
 * opened and removed after its closing animation. logout asks the user to confirm and records the
 * offline user before signing out.
 */
#include "app/shell/ContainerViewController.h"

#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/FormsLaunch.h"
#include "app/core/LogManager.h"
#include "app/cyclecount/CycleCountScannerViewController.h"
#include "app/equipment/AddEquipmentViewController.h"
#include "app/model/CoreDataManager.h"
#include "app/scan/SerialNumberScannerViewController.h"
#include "app/settings/ManageOfflineDataViewController.h"
#include "app/settings/SyncOfflineDataViewController.h"
#include "app/shell/DashboardNavigationController.h"
#include "app/shell/DashboardViewController.h"
#include "app/shell/MenuViewController.h"
#include "app/shell/ScreenLogging.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/Presenters.h"
#include "app/ui/ScreenExtensions.h"
#include "app/ui/StoryboardScene.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/forms/FormManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UIView.h"

namespace tallowmere {

namespace ui = platform::ui;

namespace {

// The screen name attached to every analytics event logged here.
constexpr const char* kMenuScreen = "Menu";

void journey(const std::string& line) { LogManager::shared().logUserEvent(line); }
void event(const std::string& name) { AnalyticsService::shared().logEvent(name, kMenuScreen); }

// The screens the container never stacks twice.
bool isDashboardLevel(const ui::UIViewController& screen) {
  // These checks use dynamic_cast, so subclasses count as dashboard level too.
  return dynamic_cast<const DashboardViewController*>(&screen) ||
         dynamic_cast<const ManageOfflineDataViewController*>(&screen) ||
         dynamic_cast<const SyncOfflineDataViewController*>(&screen);
}

bool sameClass(const ui::UIViewController& a, const ui::UIViewController& b) {
  // Compares exact dynamic types: unlike the check above, a subclass counts as a different class.
  return typeid(a) == typeid(b);
}

// Home's tab bar lies hidden under the navigation; only its selection is ever cleared.
void layOutContainer(ui::NibBuilder& nib, ContainerViewController& container) {
  // The root fills the main screen, with a hidden 49-point bar pinned to its bottom edge.
  const auto bounds = ui::UIScreen::main().bounds();
  auto root = nib.make<ui::UIView>(bounds);
  auto tabBar =
      nib.make<ui::UITabBar>(ui::CGRect{{0, bounds.size.height - 49}, {bounds.size.width, 49}});
  tabBar->setHidden(true);
  root->addSubview(tabBar);
  auto bottom = tabBar->bottomAnchor().constraintEqualTo(root->bottomAnchor());
  root->addConstraint(bottom);
  container.tabBar = tabBar;
  container.tabbarBottomConstraint = bottom;
  container.setView(root);
}

}  // namespace

std::shared_ptr<ui::UIViewController> ContainerViewController::instantiate() {
  // Falls back to a plain controller when the storyboard gives no container.
  return instantiateSceneOrPlain<ContainerViewController>(
      kTabBarStoryboard, "ContainerViewController",
      std::function<void(ui::NibBuilder&, ContainerViewController&)>(layOutContainer));
}

void ContainerViewController::viewDidLoad() {
  UIViewController::viewDidLoad();
  setUpDashboardNavigation();
  // On notched screens the hidden bar's bottom constraint becomes 20. The constraint is held
  // weakly, so nothing happens once it is gone.
  if (hasNotch()) {
    if (auto constraint = tabbarBottomConstraint.lock()) constraint->setConstant(20);
  }
  // The forms engine is set up with this container only after the dashboard navigation is in
  // place.
  AppManager::shared().setUpFormsEngine(true, sharedSelf());
}

void ContainerViewController::setUpDashboardNavigation() {
  // A new navigation, with a fresh dashboard, is made before the existing children are checked.
  auto navigation = DashboardNavigationController::instantiate();
  if (!navigation) return;
  navigation->view()->setFrame({{0, 0}, view()->bounds().size});
  // Children are removed in order until a dashboard navigation is found. Finding one closes the
  // menu and discards the new navigation, so the container keeps a single one.
  for (const auto& child : children()) {
    if (std::dynamic_pointer_cast<DashboardNavigationController>(child)) {
      closeMenu();
      return;
    }
    removeEmbeddedChild(child);
  }
  // Once past the loop no child remains, so the menu reference is dropped to match.
  menuController = nullptr;
  // The navigation reports menu requests back to this container.
  navigation->menuDelegate = std::static_pointer_cast<MenuDelegate>(sharedSelf());
  embedChild(sharedSelf(), navigation);
}

std::shared_ptr<DashboardNavigationController> ContainerViewController::dashboardNavigation()
    const {
  for (const auto& child : children()) {
    if (auto navigation = std::dynamic_pointer_cast<DashboardNavigationController>(child)) {
      return navigation;
    }
  }
  return nullptr;
}

void ContainerViewController::toggleMenu() {
  // Editing ends first, so an open keyboard goes away before the menu slides.
  view()->endEditing(true);
  // The menu is built only when opening. Closing just clears the flag, and animateMenu removes the
  // menu after the animation.
  if (!isExpanded) {
    configureMenu();
    isExpanded = true;
  } else {
    isExpanded = false;
  }
  event(isExpanded ? "OpenMenuClick" : "CloseMenuClick");
  animateMenu(isExpanded);
}

void ContainerViewController::configureMenu() {
  // A menu that is already embedded is reused, so a second open doesn't stack another.
  if (menuController) return;
  auto menu = MenuViewController::instantiate();
  if (!menu) return;
  menuController = menu;
  menu->delegate = std::static_pointer_cast<MenuViewDelegate>(sharedSelf());
  menu->view()->setFrame({{0, 0}, view()->bounds().size});
  embedChild(sharedSelf(), menu);
}

void ContainerViewController::animateMenu(bool open) {
  // The menu is captured now, so a later reassignment can't change which menu this animation
  // moves.
  auto menu = menuController;
  if (!menu) return;
  if (open) {
    ui::UIView::animate(menuAnimationSeconds, 0, 0, [menu] { menu->showPanel(); });
    return;
  }
  std::weak_ptr<ContainerViewController> weak = sharedSelf();
  ui::UIView::animate(
      menuAnimationSeconds, 0, 0, [menu] { menu->hidePanel(); },
      [weak, menu](bool) {
        auto self = weak.lock();
        // Only the menu this closing was for; a newer menu stays.
        if (self && self->menuController == menu) self->removeMenu();
      });
}

void ContainerViewController::closeMenu() {
  // Clearing the flag means the next toggleMenu opens the menu again.
  isExpanded = false;
  animateMenu(false);
}

void ContainerViewController::removeMenu() {
  if (!menuController) return;
  removeEmbeddedChild(menuController);
  menuController = nullptr;
}

void ContainerViewController::show(std::shared_ptr<ui::UIViewController> screen) {
  auto navigation = dashboardNavigation();
  // With no navigation or no screen nothing is shown, and the menu is left as it is.
  if (!navigation || !screen) return;
  navigation->setNavigationBarHidden(false);
  // A screen that is already visible isn't pushed again, but the menu still closes.
  if (navigation->visibleViewController() != screen) {
    const auto& stack = navigation->viewControllers();
    // Example: with a stack of Dashboard, Search and Manage, showing a new Manage pops back to the
    // stacked one, and the passed instance is dropped. Showing Sync instead sets the stack to
    // Dashboard then Sync.
    if (isDashboardLevel(*screen)) {
      // Back to the same kind of screen when the stack has one; else above the dashboard.
      std::shared_ptr<ui::UIViewController> sameKind;
      std::shared_ptr<ui::UIViewController> firstLevel;
      for (const auto& stacked : stack) {
        if (!sameKind && sameClass(*stacked, *screen)) sameKind = stacked;
        if (!firstLevel && isDashboardLevel(*stacked)) firstLevel = stacked;
      }
      if (sameKind) {
        navigation->popToViewController(*sameKind, true);
      } else if (firstLevel) {
        std::vector<std::shared_ptr<ui::UIViewController>> kept;
        for (const auto& stacked : stack) {
          kept.push_back(stacked);
          if (stacked == firstLevel) break;
        }
        kept.push_back(screen);
        navigation->setViewControllers(std::move(kept), true);
      } else {
        navigation->pushViewController(screen, true);
      }
    } else if (std::dynamic_pointer_cast<SerialNumberScannerViewController>(screen)) {
      // The top screen is popped without animation and the scanner is pushed, so the scanner takes
      // the place of whatever was on top.
      navigation->popViewController(false);
      navigation->pushViewController(screen, true);
    } else {
      navigation->pushViewController(screen, true);
    }
  }
  closeMenu();
}

void ContainerViewController::didSelectMenuItem(const MenuItem& item) {
  auto navigation = dashboardNavigation();
  // With no navigation the selection is still handled, with no visible screen; the choices that
  // need one stop there.
  if (!navigation) {
    handleMenuSelection(nullptr, item.type);
    return;
  }
  navigation->setNavigationBarHidden(false);
  if (auto top = navigation->topViewController()) {
    // Screens embedded in the top screen are removed before the choice is acted on.
    for (const auto& child : top->children()) removeEmbeddedChild(child);
  }
  handleMenuSelection(navigation->visibleViewController(), item.type);
}

void ContainerViewController::handleMenuSelection(
    const std::shared_ptr<ui::UIViewController>& visible, const std::string& type) {
  auto& manager = AppManager::shared();
  // Offline, scanning, adding equipment and cycle count do nothing; the other choices still run.
  const bool offline = manager.isOfflineMode();
  // Closes the menu first. It returns false and launches nothing when no screen is visible;
  // otherwise the loader goes on this container.
  auto launchForms = [&](int kind) {
    closeMenu();
    if (!visible) return false;
    showLoader(*this, true);
    manager.launchForms({.viewController = visible, .launchType = kind});
    return true;
  };
  if (type == "0") {
    show(DashboardViewController::instantiate());
    journey("Menu - Home Selected");
    event("MenuHomeClick");
    manager.isQuillmoorActive = false;
  } else if (type == "1") {
    if (offline) return;
    show(SerialNumberScannerViewController::instantiate());
    manager.isQuillmoorActive = false;
    event("MenuQrScanClick");
    journey("Menu - Barcode Selected");
  } else if (type == "2") {
    if (offline) return;
    journey("Menu - Add Equipment Selected");
    event("MenuAddEquipmentClick");
    show(AddEquipmentViewController::instantiate());
    manager.isQuillmoorActive = false;
  } else if (type == "3") {
    closeMenu();
    if (!visible) return;
    showLoader(*this, true);
    // Work still to send is sent from the sync-offline screen.
    std::weak_ptr<ContainerViewController> weak = sharedSelf();
    // The check's answer is moved to the main queue. Pending work makes a newly shown sync-offline
    // screen the host; otherwise forms launch on the screen that was visible.
    platform::forms::FormManager::sharedInstance().checkPendingOfflineWork(
        [weak, visible](bool pending) {
          platform::dispatch::mainQueue().async([weak, visible, pending] {
            const auto self = weak.lock();
            if (!self) return;
            auto host = visible;
            if (pending) {
              host = SyncOfflineDataViewController::instantiate();
              self->show(host);
            }
            AppManager::shared().launchForms(
                {.viewController = host, .launchType = AppManager::kLaunchOfflineSync});
          });
        });
    journey("Menu - Sync Offline Selected");
  } else if (type == "4") {
    show(ManageOfflineDataViewController::instantiate());
    journey("Menu - Manage Offline Selected");
  } else if (type == "5") {
    if (!launchForms(AppManager::kLaunchInProgressActivities)) return;
    journey("Menu - In Progress Activities Selected");
    event("MenuInprogressActivityView");
  } else if (type == "6") {
    // This choice only logs a journey line; no screen opens.
    journey("Menu - Notification Selected");
  } else if (type == "7") {
    launchSpeedTest();
    journey("Menu - Collect Logs Selected");
    event("MenuCollectDiagnosticsClick");
  } else if (type == "8") {
    if (offline) return;
    manager.isQuillmoorActive = false;
    show(CycleCountScannerViewController::instantiate());
    journey("Menu - Scan Cycle Count Selected");
    event("MenuCycleCountClick");
  }
}

void ContainerViewController::logout() {
  journey("Logout Option Selected");
  auto& texts = CoreDataManager::shared();
  showYesNoAlert(
      sharedSelf(), texts.localizedText("Logout", "Logout"),
      texts.localizedText("AreSureYouWantToLogout", "Are you sure you want to logout?"),
      [](ui::UIAlertAction&) {
        auto& manager = AppManager::shared();
        auto& defaults = platform::UserDefaults::standard();
        // When a user id is stored and the app is offline, the id is kept as OfflineUserId and
        // offlineLogout is set before the manager signs out.
        if (defaults.holdsInteger("UserId") && manager.isOfflineMode()) {
          defaults.setInteger("OfflineUserId", defaults.integer("UserId"));
          defaults.setBool("offlineLogout", true);
        }
        manager.logout(false);
        journey("Logout Yes Selected");
      },
      [](ui::UIAlertAction&) { journey("Logout Cancel Selected"); });
}

void ContainerViewController::didReceiveMemoryWarning() {
  UIViewController::didReceiveMemoryWarning();
  // The warning is logged with this screen's class name.
  logMemoryWarning(className(), "51");
}

}  // namespace tallowmere
