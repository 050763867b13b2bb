#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/ui/Geometry.h"
#include "platform/ui/TargetActions.h"
#include "platform/ui/UITouch.h"

namespace platform::ui {

class UIView;

// Watches the touches of its view (and the view's subviews) and calls its actions when it
// recognises its gesture. The window asks the recognisers of the touched view and its ancestors,
// deepest first; one recognises per touch, and a control between the touched view and an
// ancestor keeps the ancestor's recognisers out, so buttons inside tappable views still work.
class UIGestureRecognizer {
 public:
  enum class State { possible, began, changed, ended, cancelled, failed };
  using Action = std::function<void(UIGestureRecognizer&)>;

  UIGestureRecognizer() = default;
  // The action runs only while `target` lives.
  UIGestureRecognizer(std::weak_ptr<void> target, Action action);
  virtual ~UIGestureRecognizer() = default;

  virtual std::string_view className() const = 0;

  void addTarget(std::weak_ptr<void> target, Action action);
  void removeTarget(const std::weak_ptr<void>& target);
  void removeAllTargets() { actions_.clear(); }
  std::size_t numberOfActions() const { return actions_.count(~0u); }

  std::shared_ptr<UIView> view() const;
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
  void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
  State state() const { return state_; }
  // Where the recognised touch was, in `view`'s coordinates (the window's when null).
  CGPoint location(const UIView* view) const;

  // Whether this finished touch makes the gesture.
  virtual bool recognizes(const UITouch& touch, CGPoint startInWindow) const = 0;
  // Recognition: records the touch, runs the actions, then waits for the next gesture.
  void recognize(const std::shared_ptr<UITouch>& touch);

 private:
  friend class UIView;

  TargetActions<UIGestureRecognizer> actions_;
  UIView* view_ = nullptr;  // the view owns its recognisers and clears this when it goes
  std::shared_ptr<UITouch> touch_;
  State state_ = State::possible;
  bool enabled_ = true;
  bool cancelsTouchesInView_ = true;
};

// A tap: one finger down and up again without moving more than a few points.
class UITapGestureRecognizer : public UIGestureRecognizer {
 public:
  using UIGestureRecognizer::UIGestureRecognizer;
  // How far a finger may move and still tap.
  static constexpr CGFloat allowableMovement = 10;

  std::string_view className() const override { return "UITapGestureRecognizer"; }
  bool recognizes(const UITouch& touch, CGPoint startInWindow) const override;

  int numberOfTapsRequired = 1;
  int numberOfTouchesRequired = 1;
};

}  // namespace platform::ui
