#pragma once

#include <limits>
#include <memory>

#include "platform/ui/CAAnimation.h"
#include "platform/ui/CALayer.h"

namespace corvina {

// A radar pulse: a disc that grows from nothing to `radius` while it fades in and out, 1.5 s a
// pulse, `numebrOfPulse` times (for ever by default). It starts itself on a later turn of the main
// queue, so settings made right after `make` on the main queue hold; the caller adds it to a
// layer tree and takes it off again.
class PulseAnimation : public platform::ui::CALayer {
 public:
  static std::shared_ptr<PulseAnimation> make(
      float numberOfPulse = std::numeric_limits<float>::infinity(),
      platform::ui::CGFloat radius = 200.0, platform::ui::CGPoint postion = {});

  std::string_view className() const override { return "PulseAnimation"; }

  platform::ui::CAAnimationGroup animationGroup;
  double animationDuration = 1.5;
  platform::ui::CGFloat radius = 200.0;
  float numebrOfPulse = std::numeric_limits<float>::infinity();

  // "transform.scale.xy" from 0 to 1 over animationDuration.
  std::shared_ptr<platform::ui::CABasicAnimation> scaleAnimation() const;
  // "opacity" through 0.4, 0.8 and 0 at 0, 0.3 and 1 of animationDuration.
  std::shared_ptr<platform::ui::CAKeyframeAnimation> createOpacityAnimation() const;
  // The group from the current duration and count.
  void setupAnimationGroup();

 private:
  PulseAnimation() = default;
};

}  // namespace corvina
