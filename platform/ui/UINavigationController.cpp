/*
 * Keeps a stack of child screens under a navigation bar and swaps the top screen's view when the
 * stack changes. Every change (set, push, pop, pop-to) builds a new stack and passes it to
 * changeStack. changeStack compares it with the old one, replaces stack_ at once and tells the
 * delegate. It then leaves view removal, appearance ends and containment completion to a finish
 * step, run through finishTransition while visible or at once otherwise. loadView and
 * viewDidLayoutSubviews put the bar at the top safe-area inset with the top screen's view beneath
 * it in contentFrame. viewDidLayoutSubviews and changeStack dereference navigationBar_ directly,
 * relying on loadView having made it.
 */
#include "platform/ui/UINavigationController.h"

#include <algorithm>

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIView.h"

namespace platform::ui {
namespace {

// Compares shared_ptrs by identity, so "contained" means the very same controller object.
bool contains(const std::vector<std::shared_ptr<UIViewController>>& list,
              const std::shared_ptr<UIViewController>& controller) {
  return std::find(list.begin(), list.end(), controller) != list.end();
}

}  // namespace

UINavigationController::UINavigationController() = default;

UINavigationController::UINavigationController(std::shared_ptr<UIViewController> root) {
  // Children are adopted once the controller is shared; keep the root until then.
  if (root) stack_.push_back(std::move(root));
}

// Creates the bar on first call; later calls return the same one. Until then isNavigationBarHidden
// reports the bar as hidden.
const std::shared_ptr<UINavigationBar>& UINavigationController::navigationBar() {
  if (!navigationBar_) navigationBar_ = std::make_shared<UINavigationBar>();
  return navigationBar_;
}

void UINavigationController::loadView() {
  setView(std::make_shared<UIView>(UIScreen::main().bounds()));
  view()->addSubview(navigationBar());
  // Adoption runs before the top view is inserted, so a root given to the constructor is already a
  // child when its view is placed.
  adoptStack();
  if (auto top = topViewController()) {
    top->view()->setFrame(contentFrame());
    // Inserting below the bar keeps the bar drawn over the content and hit first.
    view()->insertSubview(top->view(), *navigationBar_);
  }
  showTopItem();
}

CGRect UINavigationController::contentFrame() const {
  // Falls back to the screen bounds before the view loads, so frames computed early still have a
  // size.
  CGRect bounds = viewIfLoaded() ? viewIfLoaded()->bounds() : UIScreen::main().bounds();
  if (isNavigationBarHidden()) return bounds;
  // For example, a bar at y 47 with height 44 has maxY 91, so a 390x844 view gives content {0, 91,
  // 390, 753}.
  CGFloat top = navigationBar_->frame().maxY();
  return {bounds.origin.x, top, bounds.size.width, bounds.size.height - top};
}

void UINavigationController::viewDidLayoutSubviews() {
  CGFloat width = view()->bounds().size.width;
  // The bar spans the full width, starts at the device's top safe-area inset and takes
  // UINavigationBar::barHeight.
  navigationBar_->setFrame(
      {0, DeviceProfile::current().safeAreaInsets.top, width, UINavigationBar::barHeight});
  if (auto top = topViewController(); top && top->isViewLoaded()) {
    top->view()->setFrame(contentFrame());
  }
}

bool UINavigationController::isNavigationBarHidden() const {
  return !navigationBar_ || navigationBar_->isHidden();
}

// The animated flag is not used; setNeedsLayout makes the next layout pass recompute contentFrame,
// so the content grows into or out of the bar's space.
void UINavigationController::setNavigationBarHidden(bool hidden, bool) {
  navigationBar()->setHidden(hidden);
  if (isViewLoaded()) view()->setNeedsLayout();
}

std::shared_ptr<UIViewController> UINavigationController::topViewController() const {
  return stack_.empty() ? nullptr : stack_.back();
}

std::shared_ptr<UIViewController> UINavigationController::visibleViewController() const {
  auto top = topViewController();
  if (!top) return nullptr;
  auto presented = top->presentedViewController();
  return presented ? presented : top;
}

// Only a top screen whose view is loaded takes part in appearance forwarding.
std::vector<std::shared_ptr<UIViewController>> UINavigationController::appearanceChildren() const {
  auto top = topViewController();
  if (!top || !top->isViewLoaded()) return {};
  return {top};
}

void UINavigationController::showTopItem() {
  if (!navigationBar_) return;
  auto top = topViewController();
  // The back handler holds this controller weakly, so the bar does not own it; the back button is
  // allowed only with more than one screen stacked.
  std::weak_ptr<UIViewController> weakSelf = sharedController();
  navigationBar_->showItem(
      top ? top->sharedNavigationItem() : nullptr, stack_.size() > 1, [weakSelf] {
        auto self = std::static_pointer_cast<UINavigationController>(weakSelf.lock());
        if (self) self->popViewController(true);
      });
}

void UINavigationController::setViewControllers(
    std::vector<std::shared_ptr<UIViewController>> controllers, bool animated) {
  // Null entries are dropped before comparing stacks.
  std::erase(controllers, nullptr);
  changeStack(std::move(controllers), animated);
}

void UINavigationController::pushViewController(std::shared_ptr<UIViewController> controller,
                                                bool animated) {
  // Push ignores null and any screen already stacked.
  if (!controller || contains(stack_, controller)) return;
  auto stack = stack_;
  stack.push_back(std::move(controller));
  changeStack(std::move(stack), animated);
}

std::shared_ptr<UIViewController> UINavigationController::popViewController(bool animated) {
  // The root is never popped: with fewer than two screens nothing changes and null is returned.
  if (stack_.size() < 2) return nullptr;
  auto popped = stack_.back();
  changeStack({stack_.begin(), stack_.end() - 1}, animated);
  return popped;
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToViewController(
    const UIViewController& controller, bool animated) {
  // Matched by address, since the caller passes a reference.
  auto at = std::find_if(stack_.begin(), stack_.end(),
                         [&](const auto& entry) { return entry.get() == &controller; });
  // Not found, or already on top, returns empty and leaves the stack alone.
  if (at == stack_.end() || at + 1 == stack_.end()) return {};
  // Example: stack [A, B, C, D] popping to B returns [C, D] and leaves [A, B].
  std::vector<std::shared_ptr<UIViewController>> popped(at + 1, stack_.end());
  changeStack({stack_.begin(), at + 1}, animated);
  return popped;
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToRootViewController(
    bool animated) {
  if (stack_.empty()) return {};
  // Pops everything above the first screen.
  return popToViewController(*stack_.front(), animated);
}

void UINavigationController::adoptStack() {
  for (const auto& controller : stack_) {
    // Screens already parented here are skipped, so repeated calls add each child once.
    if (controller->parent().get() == this) continue;
    addChild(controller);
    controller->didMove(this);
  }
}

void UINavigationController::changeStack(std::vector<std::shared_ptr<UIViewController>> stack,
                                         bool animated) {
  // Adopting first means the comparison below only starts containment for screens that are new.
  adoptStack();
  auto oldTop = topViewController();
  std::vector<std::shared_ptr<UIViewController>> added, removed;
  // Compared by identity: added are only in the new stack, removed only in the old; a screen in
  // both, even reordered, is in neither list.
  for (const auto& controller : stack) {
    if (!contains(stack_, controller)) added.push_back(controller);
  }
  for (const auto& controller : stack_) {
    if (!contains(stack, controller)) removed.push_back(controller);
  }
  // Containment starts now; didMove and removeFromParent wait for the finish step.
  for (const auto& controller : added) addChild(controller);
  for (const auto& controller : removed) controller->willMove(nullptr);
  // The stack changes before any view moves, so topViewController already answers the new top
  // during the transition.
  stack_ = std::move(stack);
  auto newTop = topViewController();
  if (auto watcher = delegate(); watcher && newTop && newTop != oldTop) {
    watcher->willShow(*this, *newTop, animated);
  }

  // Appearance calls are sent only while this controller is appearing or has appeared.
  bool visible = appearance() == Appearance::appeared || appearance() == Appearance::appearing;
  // Views swap only when loaded and the top really changes; replacing lower screens alone touches
  // no views.
  bool swapsViews = isViewLoaded() && newTop != oldTop;
  if (swapsViews) {
    // Both tops stay marked as transition-managed until the finish step clears the mark.
    if (oldTop) oldTop->setTransitionManaged(true);
    if (newTop) {
      newTop->setTransitionManaged(true);
      newTop->view()->setFrame(contentFrame());
      view()->insertSubview(newTop->view(), *navigationBar_);
    }
    if (visible && oldTop) oldTop->beginAppearanceTransition(false, animated);
    if (visible && newTop) newTop->beginAppearanceTransition(true, animated);
    showTopItem();
  }

  std::weak_ptr<UIViewController> weakSelf = sharedController();
  // The finish step captures the lists by value and this controller weakly, and checks live state
  // when it runs.
  auto finish = [weakSelf, oldTop, newTop, added, removed, visible, swapsViews, animated] {
    auto self = std::static_pointer_cast<UINavigationController>(weakSelf.lock());
    if (!self) return;
    // The old view is removed only if the old screen is not on top again after a later change and
    // its view is still under this view.
    if (swapsViews && oldTop && self->topViewController() != oldTop && oldTop->isViewLoaded() &&
        oldTop->view()->superview() == self->viewIfLoaded()) {
      oldTop->view()->removeFromSuperview();
    }
    for (const auto& controller : {oldTop, newTop}) {
      if (!controller || !swapsViews) continue;
      controller->setTransitionManaged(false);
      if (visible) controller->endAppearanceTransition();
    }
    // didMove only for added screens still parented here, and removeFromParent only for removed
    // ones not stacked again meanwhile, so a change made during the transition wins.
    for (const auto& controller : added) {
      if (controller->parent() == self) controller->didMove(self.get());
    }
    for (const auto& controller : removed) {
      if (!contains(self->stack_, controller)) controller->removeFromParent();
    }
    if (auto watcher = self->delegate(); watcher && newTop && newTop != oldTop) {
      watcher->didShow(*self, *newTop, animated);
    }
  };
  // When not visible the finish step runs synchronously, so the change is complete when this
  // returns.
  if (visible) {
    finishTransition(animated, transitionDuration, std::move(finish));
  } else {
    finish();
  }
}

}  // namespace platform::ui
