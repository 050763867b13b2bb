/*
 * Shows one child controller at a time above a lazily made tab bar, and keeps the bar's items and
 * selected item in step with the children and selected_. Every change of selection goes through
 * select, whether it comes from a tab tap (didSelect, as the bar's delegate), an index, a
 * controller or a new list. select swaps the child views and makes appearance calls only while
 * this controller has appeared. viewDidLayoutSubviews pins the bar to the bottom and gives the
 * rest of the view to the selected screen.
 */
#include "platform/ui/UITabBarController.h"

#include <algorithm>

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UIScreen.h"

namespace platform::ui {

const std::shared_ptr<UITabBar>& UITabBarController::tabBar() {
  if (!tabBar_) {
    tabBar_ = std::make_shared<UITabBar>();
    // The controller becomes the delegate of its own bar; the bar holds it only weakly.
    tabBar_->setDelegate(std::dynamic_pointer_cast<UITabBarDelegate>(sharedController()));
  }
  return tabBar_;
}

void UITabBarController::didSelect(UITabBar&, UITabBarItem& item) {
  for (std::size_t i = 0; i < controllers_.size(); ++i) {
    // Items are matched by identity to each child's tab bar item; a tap on an item that no child
    // owns does nothing.
    if (controllers_[i]->sharedTabBarItem().get() == &item) return select(i);
  }
}

void UITabBarController::loadView() {
  setView(std::make_shared<UIView>(UIScreen::main().bounds()));
  view()->addSubview(tabBar());
  // Shows a selection made before the view existed, since showSelected does nothing until the view
  // is loaded.
  showSelected();
}

void UITabBarController::viewDidLayoutSubviews() {
  CGRect bounds = view()->bounds();
  // The bar grows by the bottom safe-area inset: 49 plus an inset of 34 gives 83, so in a view 844
  // tall the bar sits at y 761 and the selected view is 761 tall.
  CGFloat height = UITabBar::barHeight + DeviceProfile::current().safeAreaInsets.bottom;
  tabBar_->setFrame({0, bounds.size.height - height, bounds.size.width, height});
  if (auto selected = selectedViewController(); selected && selected->isViewLoaded()) {
    selected->view()->setFrame({0, 0, bounds.size.width, bounds.size.height - height});
  }
}

void UITabBarController::setViewControllers(
    std::vector<std::shared_ptr<UIViewController>> controllers) {
  auto previous = selectedViewController();
  // Null entries are dropped first, so all indices below count only real controllers.
  std::erase(controllers, nullptr);
  for (const auto& old : controllers_) {
    if (std::find(controllers.begin(), controllers.end(), old) != controllers.end()) continue;
    old->willMove(nullptr);
    if (old->isViewLoaded() && old->view()->superview() == viewIfLoaded()) {
      old->view()->removeFromSuperview();
    }
    old->removeFromParent();
  }
  controllers_ = std::move(controllers);
  std::vector<std::shared_ptr<UITabBarItem>> items;
  for (const auto& controller : controllers_) {
    if (controller->parent().get() != this) {
      addChild(controller);
      controller->didMove(this);
    }
    items.push_back(controller->sharedTabBarItem());
  }
  tabBar()->setItems(std::move(items));
  auto kept = std::find(controllers_.begin(), controllers_.end(), previous);
  // Cleared first so that select below never finds its index equal to a stale one and skips
  // showing. For example, if the old selection at index 0 was removed, select(0) would otherwise
  // return at once.
  selected_.reset();
  if (kept != controllers_.end()) {
    // The previous screen stays selected under its new index; its view is already shown, so only
    // the bar needs updating.
    selected_ = static_cast<std::size_t>(kept - controllers_.begin());
    tabBar_->setSelectedItem(controllers_[*selected_]->sharedTabBarItem());
  } else {
    select(controllers_.empty() ? std::nullopt : std::optional<std::size_t>(0));
  }
}

std::shared_ptr<UIViewController> UITabBarController::selectedViewController() const {
  return selected_ ? controllers_[*selected_] : nullptr;
}

void UITabBarController::setSelectedViewController(
    const std::shared_ptr<UIViewController>& controller) {
  auto at = std::find(controllers_.begin(), controllers_.end(), controller);
  if (at != controllers_.end()) select(static_cast<std::size_t>(at - controllers_.begin()));
}

void UITabBarController::setSelectedIndex(std::size_t index) {
  if (index < controllers_.size()) select(index);
}

std::vector<std::shared_ptr<UIViewController>> UITabBarController::appearanceChildren() const {
  auto selected = selectedViewController();
  if (!selected || !selected->isViewLoaded()) return {};
  return {selected};
}

void UITabBarController::select(std::optional<std::size_t> index) {
  if (index == selected_) return;
  auto old = selectedViewController();
  // Appearance calls are made only once this controller has appeared; before that the swap makes
  // none.
  bool visible = appearance() == Appearance::appeared;
  if (old && visible) old->beginAppearanceTransition(false, false);
  if (old && old->isViewLoaded() && old->view()->superview() == viewIfLoaded()) {
    old->setTransitionManaged(true);
    old->view()->removeFromSuperview();
    old->setTransitionManaged(false);
  }
  if (old && visible) old->endAppearanceTransition();
  selected_ = index;
  tabBar()->setSelectedItem(index ? controllers_[*index]->sharedTabBarItem() : nullptr);
  showSelected();
}

void UITabBarController::showSelected() {
  auto selected = selectedViewController();
  if (!selected || !isViewLoaded()) return;
  bool visible = appearance() == Appearance::appeared;
  if (visible) selected->beginAppearanceTransition(true, false);
  selected->setTransitionManaged(true);
  view()->insertSubview(selected->view(), *tabBar_);
  selected->setTransitionManaged(false);
  view()->setNeedsLayout();
  if (visible) selected->endAppearanceTransition();
}

}  // namespace platform::ui
