#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/UITabBar.h"
#include "platform/ui/UIViewController.h"

namespace platform::ui {

// Screens side by side behind a tab bar; the selected one shows. With no screens nothing is
// selected. A tap on a tab selects its screen.
class UITabBarController : public UIViewController, public UITabBarDelegate {
 public:
  UITabBarController() = default;

  std::string_view className() const override { return "UITabBarController"; }

  const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const {
    return controllers_;
  }
  // Selects the first screen, or keeps the selected one when it stays.
  void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers);
  std::shared_ptr<UIViewController> selectedViewController() const;
  void setSelectedViewController(const std::shared_ptr<UIViewController>& controller);
  std::optional<std::size_t> selectedIndex() const { return selected_; }
  void setSelectedIndex(std::size_t index);

  const std::shared_ptr<UITabBar>& tabBar();

  void loadView() override;
  void viewDidLayoutSubviews() override;
  void didSelect(UITabBar& tabBar, UITabBarItem& item) override;

 protected:
  std::vector<std::shared_ptr<UIViewController>> appearanceChildren() const override;

 private:
  void select(std::optional<std::size_t> index);
  void showSelected();

  std::vector<std::shared_ptr<UIViewController>> controllers_;
  std::optional<std::size_t> selected_;
  std::shared_ptr<UITabBar> tabBar_;
};

}  // namespace platform::ui
