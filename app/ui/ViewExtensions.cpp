/*
 * Small helpers that act on the view passed in and keep no state of their own. They add a layer
 * shadow, a single-tap recognizer, or a cross-fade on the layer's next change. The last one strips
 * a view of every constraint that names it, so the view can be placed by its frame.
 */
#include "app/ui/ViewExtensions.h"

#include <vector>

#include "platform/ui/CAAnimation.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIView.h"

namespace tallowmere {

using platform::ui::CGFloat;
using platform::ui::UIView;

void addShadow(UIView& view, platform::ui::UIColor color, CGFloat offsetWidth, CGFloat offsetHeight,
               float opacity, CGFloat radius) {
  auto& layer = *view.layer();
  // Masking is turned off because a layer that clips to its bounds would cut off a shadow drawn
  // outside them.
  layer.setMasksToBounds(false);
  layer.setShadowColor(color);
  layer.setShadowOffset({offsetWidth, offsetHeight});
  layer.setShadowOpacity(opacity);
  layer.setShadowRadius(radius);
}

void addTapGesture(UIView& view, std::weak_ptr<void> target,
                   platform::ui::UIGestureRecognizer::Action action) {
  view.setUserInteractionEnabled(true);
  auto tap =
      std::make_shared<platform::ui::UITapGestureRecognizer>(std::move(target), std::move(action));
  tap->numberOfTapsRequired = 1;
  tap->numberOfTouchesRequired = 1;
  view.addGestureRecognizer(tap);
}

void fadeTransition(UIView& view, double duration) {
  platform::ui::CATransition fade;
  fade.type = platform::ui::CATransition::fade;
  fade.timingFunction = platform::ui::CAMediaTimingFunction::easeInEaseOut;
  fade.duration = duration;
  // The animation is keyed by the fade type, so a second call before the first one ends replaces
  // it under the same key.
  view.layer()->addAnimation(fade, platform::ui::CATransition::fade);
}

void removeAllConstraints(UIView& view) {
  // Every ancestor is checked because a constraint between the view and a sibling or an outer view
  // lives on their common ancestor, not always on the direct superview. The matches are collected
  // during the scan and removed in one call afterwards.
  for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
    std::vector<std::shared_ptr<platform::ui::NSLayoutConstraint>> mentioning;
    for (const auto& constraint : ancestor->constraints()) {
      if (constraint->firstItem().get() == &view || constraint->secondItem().get() == &view) {
        mentioning.push_back(constraint);
      }
    }
    ancestor->removeConstraints(mentioning);
  }
  // The view's own constraints, including those between its subviews, go too. Autoresizing is then
  // turned back on so that the frame positions the view.
  const auto own = view.constraints();
  view.removeConstraints(own);
  view.setTranslatesAutoresizingMaskIntoConstraints(true);
}

}  // namespace tallowmere
