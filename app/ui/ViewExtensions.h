#pragma once

#include <memory>

#include "platform/ui/UIColor.h"
#include "platform/ui/UIGestureRecognizer.h"

namespace platform::ui {
class UIView;
}

// Small additions to views that screens share.
namespace tallowmere {

// A shadow on the view's layer, which then no longer clips to its bounds. Cards use black,
// (2, 2), 0.5 and 2.
void addShadow(platform::ui::UIView& view, platform::ui::UIColor color,
               platform::ui::CGFloat offsetWidth, platform::ui::CGFloat offsetHeight, float opacity,
               platform::ui::CGFloat radius);

// Makes the view take touches and run `action` on a one-finger single tap, while `target` lives.
void addTapGesture(platform::ui::UIView& view, std::weak_ptr<void> target,
                   platform::ui::UIGestureRecognizer::Action action);

// The next change of the view's content cross-fades over `duration` seconds.
void fadeTransition(platform::ui::UIView& view, double duration);

// Takes every constraint that mentions the view off its ancestors and the view, so the view can
// be placed by its frame.
void removeAllConstraints(platform::ui::UIView& view);

}  // namespace tallowmere
