/*
 * Keeps a touch's current and previous positions in window coordinates and converts them into a
 * view's coordinates on demand; each update moves the current position into the previous one.
 */
#include "platform/ui/UITouch.h"

#include "platform/ui/UIWindow.h"

namespace platform::ui {

UITouch::UITouch(std::shared_ptr<UIWindow> window, std::shared_ptr<UIView> view,
                 CGPoint locationInWindow)
    : window_(window), view_(view), location_(locationInWindow), previous_(locationInWindow) {}

CGPoint UITouch::location(const UIView* view) const {
  return view != nullptr ? view->convertFrom(location_, nullptr) : location_;
}

CGPoint UITouch::previousLocation(const UIView* view) const {
  return view != nullptr ? view->convertFrom(previous_, nullptr) : previous_;
}

void UITouch::update(Phase phase, CGPoint locationInWindow) {
  phase_ = phase;
  previous_ = location_;
  location_ = locationInWindow;
}

}  // namespace platform::ui
