#pragma once

#include <memory>
#include <string>

#include "app/shell/MenuProtocols.h"
#include "platform/ui/UIViewController.h"

namespace platform::ui {
class UITabBar;
class UIButton;
class UINavigationController;
}  // namespace platform::ui

namespace tallowmere {

// Base of the app's screens: the navigation bar with its title, back and menu buttons on the
// left and the offline, syncing and troubleshoot icons on the right; memory warnings to the
// diagnostics logs. Screens change their bar by overriding setNavigationBar and their buttons'
// actions by overriding goBack, handleMenuToggle and rightBtnClick.
class MainViewController : public platform::ui::UIViewController {
 public:
  static constexpr const char* hamburgerIcon = "hamburger_icon";
  static constexpr const char* backIcon = "back_icon";
  static constexpr const char* offlineIcon = "icon_offline_red_small";
  static constexpr const char* syncIcon = "icon_data_sync_small";
  static constexpr const char* troubleshootIcon = "troubleshoot_icon";

  std::string_view className() const override { return "Tallowmere.MainViewController"; }

  // The navigation that shows the screen. Held weakly, so that replacing the window's root lets
  // the old screens go.
  std::shared_ptr<MenuParentDelegate> menuParentDelegate() const {
    return menuParentDelegate_.lock();
  }
  void setMenuParentDelegate(std::weak_ptr<MenuParentDelegate> delegate) {
    menuParentDelegate_ = std::move(delegate);
  }
  std::shared_ptr<platform::ui::UITabBar> tabBar;

  void viewDidLoad() override;
  // Gives the shared bar this screen's look before it shows, so that no colour another screen
  // set stays under this screen's title and icons.
  void viewWillAppear(bool animated) override;
  void didReceiveMemoryWarning() override;

  // Screens over the camera picture wear the light bar (white title and icons on black).
  virtual bool usesLightBar() const { return false; }

  // From any queue: builds the dark bar on a later main-queue turn.
  virtual void setNavigationBar(const std::string& title, bool isBack, bool showMenu,
                                bool showTroubleshoot);
  // The light bar for screens over the camera picture, at once; the right side stays.
  virtual void setupNavigationBar(const std::string& title, bool isBack, bool showMenu);
  virtual void showOfflineIcons(bool showTroubleshoot);
  virtual void showTroubleshootIcon();
  virtual void goBack();
  virtual void handleMenuToggle();
  virtual void rightBtnClick() {}

 protected:
  std::weak_ptr<MainViewController> weakSelf() {
    return std::static_pointer_cast<MainViewController>(sharedController());
  }

 private:
  void configureNavigationBar(const std::string& title, bool isBack, bool showMenu,
                              bool showTroubleshoot, bool dark);
  void applyBarLook(bool dark);
  // This screen, or the one it is embedded in, is the top of `navigation`.
  bool isOnTop(const platform::ui::UINavigationController& navigation);
  std::shared_ptr<platform::ui::UIButton> barButton(const char* image, bool dark,
                                                    void (MainViewController::*action)(),
                                                    platform::ui::CGFloat width,
                                                    platform::ui::CGFloat height);
  void setRightStack(std::shared_ptr<platform::ui::UIButton> status,
                     std::shared_ptr<platform::ui::UIButton> troubleshoot);

  std::weak_ptr<MenuParentDelegate> menuParentDelegate_;
};

}  // namespace tallowmere
