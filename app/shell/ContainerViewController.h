#pragma once

#include <memory>

#include "platform/ui/UIViewController.h"

namespace platform::ui {
class UITabBar;
}

namespace tallowmere {

// The root screen after sign-in, as far as the app-wide manager needs it: its view hosts the
// loader overlay and the tab bar; the menu toggles. The side menu and dashboard come with the
// app shell.
class ContainerViewController : public platform::ui::UIViewController {
 public:
  static std::shared_ptr<ContainerViewController> instantiate();
  std::string_view className() const override { return "Tallowmere.ContainerViewController"; }
  void viewDidLoad() override;

  // The layout's tab bar; the container itself does not use it.
  std::weak_ptr<platform::ui::UITabBar> tabBar;
  // The menu is open (or opening).
  bool isExpanded = false;

  // Opens the menu when closed, closes it when open; sends "OpenMenuClick" or "CloseMenuClick".
  void toggleMenu();
};

}  // namespace tallowmere
