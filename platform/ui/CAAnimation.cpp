/*
 * Computes an animation's running time and gives each animation class a clone that copies it by
 * value. A group's clone also clones each child, so the copy shares no child animations with the
 * original.
 */
#include "platform/ui/CAAnimation.h"

#include <cmath>

namespace platform::ui {

double CAAnimation::activeDuration() const {
  if (std::isinf(repeatCount)) return std::numeric_limits<double>::infinity();
  // A repeat count of zero or less counts as one pass, and fractional counts scale; for example,
  // duration 2 with repeatCount 1.5 gives 3.
  return duration * (repeatCount > 0 ? static_cast<double>(repeatCount) : 1.0);
}

std::shared_ptr<CAAnimation> CABasicAnimation::clone() const {
  return std::make_shared<CABasicAnimation>(*this);
}

std::shared_ptr<CAAnimation> CAKeyframeAnimation::clone() const {
  return std::make_shared<CAKeyframeAnimation>(*this);
}

std::shared_ptr<CAAnimation> CAAnimationGroup::clone() const {
  auto copy = std::make_shared<CAAnimationGroup>(*this);
  for (auto& animation : copy->animations) animation = animation->clone();
  return copy;
}

std::shared_ptr<CAAnimation> CATransition::clone() const {
  return std::make_shared<CATransition>(*this);
}

}  // namespace platform::ui
