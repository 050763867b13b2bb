/*
 * Holds a recogniser's actions and runs them: recognize records the touch, sets the state to ended
 * while the actions run, then resets it to possible, so actions that read state() or location()
 * see the finished gesture.
 */
#include "platform/ui/UIGestureRecognizer.h"

#include <cmath>

#include "platform/ui/UIView.h"

namespace platform::ui {

UIGestureRecognizer::UIGestureRecognizer(std::weak_ptr<void> target, Action action) {
  addTarget(std::move(target), std::move(action));
}

void UIGestureRecognizer::addTarget(std::weak_ptr<void> target, Action action) {
  actions_.add(std::move(target), true, std::move(action), 1);
}

void UIGestureRecognizer::removeTarget(const std::weak_ptr<void>& target) {
  actions_.remove(target, ~0u);
}

std::shared_ptr<UIView> UIGestureRecognizer::view() const {
  return view_ != nullptr ? view_->sharedView() : nullptr;
}

CGPoint UIGestureRecognizer::location(const UIView* view) const {
  return touch_ ? touch_->location(view) : CGPoint{};
}

void UIGestureRecognizer::recognize(const std::shared_ptr<UITouch>& touch) {
  touch_ = touch;
  state_ = State::ended;
  actions_.send(*this, 1);
  state_ = State::possible;
}

bool UITapGestureRecognizer::recognizes(const UITouch& touch, CGPoint startInWindow) const {
  CGPoint end = touch.location(nullptr);
  // Straight-line distance in window points: a finger going from (0,0) to (6,8) moved 10, exactly
  // allowableMovement, and still taps.
  return numberOfTapsRequired == 1 && numberOfTouchesRequired == 1 &&
         std::hypot(end.x - startInWindow.x, end.y - startInWindow.y) <= allowableMovement;
}

}  // namespace platform::ui
