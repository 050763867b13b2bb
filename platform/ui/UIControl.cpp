/*
 * Turns touch callbacks into control events and sends them through a target-action list, tracking
 * one touch sequence at a time. The enabled, selected and highlighted flags make up state() and
 * call stateDidChange when they change.
 */
#include "platform/ui/UIControl.h"

namespace platform::ui {

void UIControl::addTarget(std::weak_ptr<void> target, Action action, std::uint32_t events) {
  actions_.add(std::move(target), true, std::move(action), events);
}

void UIControl::addAction(Action action, std::uint32_t events) {
  // Registers the action with no target and a false flag, unlike addTarget.
  actions_.add({}, false, std::move(action), events);
}

void UIControl::removeTarget(const std::weak_ptr<void>& target, std::uint32_t events) {
  actions_.remove(target, events);
}

void UIControl::sendActions(std::uint32_t events) {
  auto self = sharedView();  // an action may remove this control from its screen
  actions_.send(*this, events);
}

void UIControl::setEnabled(bool enabled) {
  // Setting the same value returns early, so stateDidChange runs only on a real change.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  stateDidChange();
}

void UIControl::setSelected(bool selected) {
  if (selected_ == selected) return;
  selected_ = selected;
  stateDidChange();
}

void UIControl::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  stateDidChange();
}

// Disabled and selected gives 2 | 4 = 6.
std::uint32_t UIControl::state() const {
  return (highlighted_ ? highlighted : 0u) | (enabled_ ? 0u : disabled) |
         (selected_ ? selected : 0u);
}

bool UIControl::isInside(const UITouches& touches) const {
  // Only the first touch is tested; no touches counts as outside.
  return !touches.empty() && pointInside(touches.front()->location(this));
}

void UIControl::touchesBegan(const UITouches& touches) {
  // A touch that begins while disabled starts no tracking, so its later moved, ended and cancelled
  // calls also go to UIView.
  if (!enabled_) return UIView::touchesBegan(touches);
  tracking_ = true;
  setHighlighted(true);
  sendActions(touchDown);
}

void UIControl::touchesMoved(const UITouches& touches) {
  if (!tracking_) return UIView::touchesMoved(touches);
  bool inside = isInside(touches);
  setHighlighted(inside);
  sendActions(inside ? touchDragInside : touchDragOutside);
}

void UIControl::touchesEnded(const UITouches& touches) {
  if (!tracking_) return UIView::touchesEnded(touches);
  // Tracking and highlight are cleared before the actions run, so the actions see the control at
  // rest.
  tracking_ = false;
  setHighlighted(false);
  sendActions(isInside(touches) ? touchUpInside : touchUpOutside);
}

void UIControl::touchesCancelled(const UITouches& touches) {
  if (!tracking_) return UIView::touchesCancelled(touches);
  tracking_ = false;
  setHighlighted(false);
  sendActions(touchCancel);
}

}  // namespace platform::ui
