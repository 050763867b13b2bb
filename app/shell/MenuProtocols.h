#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/model/MenuItem.h"

namespace platform::ui {
class UIViewController;
}
namespace corvina {
class CorvinaNavigationController;
}

namespace tallowmere {

// What a screen's menu button reaches: the navigation controller that shows the screen.
class MenuParentDelegate {
 public:
  virtual ~MenuParentDelegate() = default;
  // Opens the side menu when it is closed, closes it when it is open.
  virtual void toggleMenu() = 0;
};

// What the dashboard navigation passes the menu button on to: the container.
class MenuDelegate {
 public:
  virtual ~MenuDelegate() = default;
  virtual void toggleMenu() = 0;
};

// What the side menu asks of the container.
class MenuViewDelegate {
 public:
  virtual ~MenuViewDelegate() = default;
  virtual void closeMenu() = 0;
  virtual void show(std::shared_ptr<platform::ui::UIViewController> viewController) = 0;
  virtual void logout() = 0;
  // The menu has cleared the container's open flag first.
  virtual void setExpanded(bool expanded) = 0;
  virtual void didSelectMenuItem(const MenuItem& item) = 0;
};

}  // namespace tallowmere
