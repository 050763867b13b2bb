/*
 * Builds a pulsing circular layer. make() sets up a black disc that starts invisible, with a
 * corner radius equal to its radius. It then queues setupAnimationGroup and addAnimation on the
 * main queue, so the duration and count are read when that block runs. The group pairs a scale
 * from 0 to 1 with an opacity keyframe curve and repeats numebrOfPulse times.
 */
#include "corvina/Utility/PulseAnimation.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/ui/UIScreen.h"

namespace corvina {

namespace ui = platform::ui;

std::shared_ptr<PulseAnimation> PulseAnimation::make(float numberOfPulse, ui::CGFloat radius,
                                                     ui::CGPoint postion) {
  std::shared_ptr<PulseAnimation> pulse(new PulseAnimation());
  pulse->setBackgroundColor(ui::UIColor::black());
  pulse->setContentsScale(ui::UIScreen::main().scale());
  // At rest the opacity stays 0, so only the animation makes the disc visible.
  pulse->setOpacity(0);
  pulse->radius = radius;
  pulse->numebrOfPulse = numberOfPulse;
  pulse->setPosition(postion);
  // Bounds of twice the radius with cornerRadius equal to the radius give a circle: radius 200
  // gives a 400 by 400 disc.
  pulse->setBounds(ui::CGRect(0, 0, radius * 2, radius * 2));
  pulse->setCornerRadius(radius);
  // On the main queue, where the caller sets the duration and colour before this runs.
  platform::dispatch::mainQueue().async([pulse] {
    pulse->setupAnimationGroup();
    pulse->addAnimation(pulse->animationGroup, "pulse");
  });
  return pulse;
}

std::shared_ptr<ui::CABasicAnimation> PulseAnimation::scaleAnimation() const {
  auto scale = std::make_shared<ui::CABasicAnimation>("transform.scale.xy");
  scale->fromValue = 0;
  scale->toValue = 1;
  scale->duration = animationDuration;
  return scale;
}

std::shared_ptr<ui::CAKeyframeAnimation> PulseAnimation::createOpacityAnimation() const {
  auto opacity = std::make_shared<ui::CAKeyframeAnimation>("opacity");
  opacity->duration = animationDuration;
  opacity->values = {0.4, 0.8, 0};
  opacity->keyTimes = {0, 0.3, 1};
  return opacity;
}

void PulseAnimation::setupAnimationGroup() {
  animationGroup.duration = animationDuration;
  // The float count passes straight through, so the default infinity repeats without end.
  animationGroup.repeatCount = numebrOfPulse;
  animationGroup.timingFunction = ui::CAMediaTimingFunction::defaultCurve;
  animationGroup.animations = {scaleAnimation(), createOpacityAnimation()};
}

}  // namespace corvina
