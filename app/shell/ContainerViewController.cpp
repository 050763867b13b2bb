#include "app/shell/ContainerViewController.h"

#include "app/core/AnalyticsService.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UIView.h"

namespace tallowmere {

namespace {

constexpr double kTabBarHeight = 49;

}  // namespace

std::shared_ptr<ContainerViewController> ContainerViewController::instantiate() {
  return std::make_shared<ContainerViewController>();
}

void ContainerViewController::viewDidLoad() {
  setTitle("Home");
  const auto bounds = view()->bounds();
  auto bar = std::make_shared<platform::ui::UITabBar>(platform::ui::CGRect{
      {0, bounds.size.height - kTabBarHeight}, {bounds.size.width, kTabBarHeight}});
  view()->addSubview(bar);
  tabBar = bar;
}

void ContainerViewController::toggleMenu() {
  isExpanded = !isExpanded;
  analyticsService().logEvent(isExpanded ? "OpenMenuClick" : "CloseMenuClick", "Menu");
}

}  // namespace tallowmere
