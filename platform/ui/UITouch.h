#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform::ui {

class UIView;
class UIWindow;

// One finger on the screen. It stays with the view it began in, wherever it moves.
class UITouch {
 public:
  enum class Phase { began, moved, stationary, ended, cancelled };

  UITouch(std::shared_ptr<UIWindow> window, std::shared_ptr<UIView> view, CGPoint locationInWindow);

  Phase phase() const { return phase_; }
  std::shared_ptr<UIView> view() const { return view_.lock(); }
  std::shared_ptr<UIWindow> window() const { return window_.lock(); }
  int tapCount() const { return 1; }
  // Where the finger is, in the coordinates of `view` (the window's when null).
  CGPoint location(const UIView* view) const;
  CGPoint previousLocation(const UIView* view) const;

  // Moves the touch on: a new phase and, for moves, a new place in the window.
  void update(Phase phase, CGPoint locationInWindow);

 private:
  std::weak_ptr<UIWindow> window_;
  std::weak_ptr<UIView> view_;
  Phase phase_ = Phase::began;
  CGPoint location_;
  CGPoint previous_;
};

using UITouches = std::vector<std::shared_ptr<UITouch>>;

}  // namespace platform::ui
