#pragma once

#include <memory>
#include <string>

#include "app/shell/MenuProtocols.h"
#include "app/ui/AddressLabel.h"
#include "app/ui/Outlet.h"
#include "platform/ui/UIViewController.h"

namespace platform::ui {
class NibBuilder;
class NSLayoutConstraint;
class UIImageView;
class UILabel;
class UITableView;
class UIView;
}  // namespace platform::ui

namespace tallowmere {

class MenuViewInteractor;

// The side menu's empty router.
class MenuViewRouter {};

// The side panel over home: the user's profile, the granted items, the help, settings, sign-out
// and offline-sync icons, the version and copyright lines. The container makes one per opening
// and slides it in and out; the menu itself runs only the offline synchronisation.
class MenuViewController : public platform::ui::UIViewController {
 public:
  // Gap the closed panel leaves of the view's width.
  static constexpr double closedPanelVisibleWidth = 60;

  // The scene "MenuViewController" of the storyboard "TabBar"; nothing for another class.
  static std::shared_ptr<MenuViewController> instantiate();
  std::string_view className() const override { return "Tallowmere.MenuViewController"; }
  ~MenuViewController() override;

  std::weak_ptr<platform::ui::NSLayoutConstraint> menuTrailingConstraint;
  Outlet<platform::ui::UIView> backgroundView;
  Outlet<platform::ui::UIView> menuView;
  Outlet<platform::ui::UITableView> tableView;
  Outlet<platform::ui::UIView> profileContainerView;
  Outlet<platform::ui::UIImageView> userImageView;
  Outlet<platform::ui::UIView> userAvailabilityStatusView;
  Outlet<platform::ui::UILabel> userNameLbl;
  Outlet<platform::ui::UILabel> employeNameLbl;
  Outlet<AddressLabel> userEmailLbl;
  Outlet<platform::ui::UIImageView> helpIconView;
  Outlet<platform::ui::UIImageView> settingsIconView;
  Outlet<platform::ui::UIImageView> logoutIconView;
  Outlet<platform::ui::UIImageView> offlineSyncIconView;
  Outlet<platform::ui::UILabel> versionLbl;
  Outlet<platform::ui::UILabel> copyrightLbl;

  // The container, held weakly.
  std::weak_ptr<MenuViewDelegate> delegate;
  std::shared_ptr<MenuViewRouter> router;
  std::shared_ptr<MenuViewInteractor> output;

  void awakeFromNib() override;
  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;
  void viewDidDisappear(bool animated) override;
  void didReceiveMemoryWarning() override;

  // The container runs these inside its own animations.
  void showPanel();
  void hidePanel();

  void helpAction();
  void settingsAction();
  void logoutAction();
  void checkAndSyncOfflineData();
  void backgroundViewTapped();

  void networkIsReachable();
  void networkIsNotReachable();
  void offlineSyncStarted() { showSyncLoader(); }
  void offlineSyncUpdate() { hideSyncLoader(); }
  void showSyncLoader();
  void hideSyncLoader();

  // The version line: version, code and environment upper-cased, the environment coloured.
  static void showVersion(platform::ui::UILabel& label);

  // Lays out the scene's views and connects the outlets.
  static void layout(platform::ui::NibBuilder& nib, MenuViewController& menu);

 private:
  std::weak_ptr<MenuViewController> weakSelf() {
    return std::static_pointer_cast<MenuViewController>(sharedController());
  }
  void handlePendingOfflineData(bool pending);
  static void handleOfflineSyncResult(std::weak_ptr<MenuViewController> menu, bool synchronised);
  void showProfile();

  // Interaction blocks this menu holds; released on hide, and when the menu goes.
  int interactionBlocks_ = 0;
};

}  // namespace tallowmere
