/*
 * Checks view block animations, raw layer animations and the display link against a simulated
 * clock from the testing helpers. UIView::animate sets model values at once and records an
 * animation on the view's layer under a key path such as "opacity". It calls the completion once
 * the delay plus the duration has elapsed, passing false when a newer animation of the same view
 * cuts it short. Layer animations are stored by key, replaced when re-added, and dropped when
 * their time is up unless they repeat forever. The display link test counts frames at sixty a
 * second and checks pausing and release.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/CAAnimation.h"
#include "platform/ui/CADisplayLink.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewAnimation.h"
#include "platform/ui/testing/UITesting.h"

namespace platform::ui {
namespace {

class AnimationTest : public ::testing::Test {
 protected:
  testing::UITestEnvironment environment_;
  std::shared_ptr<UIView> view_ = std::make_shared<UIView>(CGRect(0, 0, 100, 100));
  std::vector<bool> completions_;
  // Each completion appends its finished flag, so the vector shows both the order of the
  // completions and how each animation ended.
  std::function<void(bool)> record() {
    return [this](bool finished) { completions_.push_back(finished); };
  }
};

TEST_F(AnimationTest, ModelValuesChangeAtOnceAndTheCompletionFollowsTheDuration) {
  UIView::animate(
      0.5, [&] { view_->setAlpha(0); }, record());
  EXPECT_EQ(view_->alpha(), 0) << "the end state is there at once";
  ASSERT_TRUE(view_->layer()->animation("opacity"));
  EXPECT_EQ(view_->layer()->animation("opacity")->duration, 0.5);
  // 0.49 of a 0.5-second duration leaves the completion pending; the next 0.01 reaches it exactly.
  testing::advance(0.49);
  EXPECT_TRUE(completions_.empty());
  testing::advance(0.01);
  EXPECT_EQ(completions_, std::vector<bool>{true});
  EXPECT_EQ(view_->layer()->animation("opacity"), nullptr) << "finished animations leave";
}

TEST_F(AnimationTest, ANewerAnimationOfTheSameViewInterruptsTheOlder) {
  auto other = std::make_shared<UIView>();
  UIView::animate(
      0.5,
      [&] {
        view_->setFrame({10, 0, 100, 100});
      },
      record());
  UIView::animate(
      0.3, [&] { other->setAlpha(0.5); }, record());
  testing::advance(0.1);
  // Animating view_'s frame again at 0.1 interrupts the first 0.5-second frame animation. The
  // other view's alpha animation is untouched.
  UIView::animate(
      0.3,
      [&] {
        view_->setFrame({0, 0, 100, 100});
      },
      record());
  testing::drain();
  // drain runs queued work without moving the clock, so the interrupted completion arrives with
  // false before any more time passes.
  EXPECT_EQ(completions_, std::vector<bool>{false}) << "reported on a later turn, not finished";
  testing::advance(1);
  // The completion order is the interrupted one (false), then the other view's at 0.3, then the
  // newer frame animation at 0.1 + 0.3 = 0.4.
  EXPECT_EQ(completions_, (std::vector<bool>{false, true, true}))
      << "another view's animation runs on; the newer one finishes";
}

TEST_F(AnimationTest, DelaysAddToTheWaitAndEveryAnimationIsRecorded) {
  UIView::animate(
      0.5, 0.25, UIView::curveEaseIn,
      [&] {
        view_->setCenter({1, 1});
      },
      record());
  // The wait is the delay plus the duration, 0.25 + 0.5 = 0.75, so nothing has finished at 0.7 and
  // the completion fires after another 0.05.
  testing::advance(0.7);
  EXPECT_TRUE(completions_.empty());
  testing::advance(0.05);
  EXPECT_EQ(completions_, std::vector<bool>{true});
  // recordedViewAnimations keeps the parameters of each animate call; here there is just the one.
  ASSERT_EQ(recordedViewAnimations().size(), 1u);
  EXPECT_EQ(recordedViewAnimations()[0].duration, 0.5);
  EXPECT_EQ(recordedViewAnimations()[0].delay, 0.25);
  EXPECT_EQ(recordedViewAnimations()[0].options, UIView::curveEaseIn);
}

TEST_F(AnimationTest, ChangesOutsideABlockOrWithoutAnimationAreNotAnimated) {
  view_->setAlpha(0.2);
  // performWithoutAnimation inside the block keeps the alpha change from being animated, so the
  // layer has no animations. The completion still runs after 0.3.
  UIView::animate(
      0.3, [&] { UIView::performWithoutAnimation([&] { view_->setAlpha(0.4); }); }, record());
  EXPECT_TRUE(view_->layer()->animationKeys().empty());
  testing::advance(0.3);
  EXPECT_EQ(completions_, std::vector<bool>{true}) << "the completion runs all the same";
}

TEST_F(AnimationTest, AFadeTransitionIsRecordedUnderItsKeyAndReplacedByTheNext) {
  CATransition fade;
  fade.type = CATransition::fade;
  fade.duration = 0.4;
  fade.timingFunction = CAMediaTimingFunction::easeInEaseOut;
  view_->layer()->addAnimation(fade, CATransition::fade);
  fade.duration = 0.2;
  // Adding under the same key replaces the first transition, so the stored copy has the later 0.2
  // duration.
  view_->layer()->addAnimation(fade, CATransition::fade);
  auto recorded = std::dynamic_pointer_cast<const CATransition>(view_->layer()->animation("fade"));
  ASSERT_TRUE(recorded);
  EXPECT_EQ(recorded->duration, 0.2);
  EXPECT_EQ(recorded->timingFunction, CAMediaTimingFunction::easeInEaseOut);
  // After its 0.2-second duration the transition has been removed from the layer.
  testing::advance(0.2);
  EXPECT_EQ(view_->layer()->animation("fade"), nullptr);
}

TEST_F(AnimationTest, RepeatingForeverStaysAndFiniteRepeatsLeaveAfterTheirTime) {
  CABasicAnimation spin("transform.rotation");
  spin.toValue = static_cast<float>(M_PI) * 2;
  spin.duration = 2;
  spin.repeatCount = CAAnimation::infinity;
  // An infinite repeat count keeps the rotation on the layer however much time passes, until it is
  // removed explicitly.
  view_->layer()->addAnimation(spin, "rotationanimationkey");

  CAAnimationGroup pulse;
  pulse.duration = 1.5;
  pulse.repeatCount = 3;
  pulse.animations = {std::make_shared<CABasicAnimation>("transform.scale.xy"),
                      std::make_shared<CAKeyframeAnimation>("opacity")};
  view_->layer()->addAnimation(pulse, "pulse");
  // Clearing the local group after adding it shows that the layer stores its own copy, which still
  // holds both child animations.
  pulse.animations.clear();
  EXPECT_EQ(std::dynamic_pointer_cast<const CAAnimationGroup>(view_->layer()->animation("pulse"))
                ->animations.size(),
            2u)
      << "the layer keeps its own copy";

  // Three repeats of 1.5 seconds last 4.5 seconds, so the group is present at 4.49 and gone at
  // 4.50.
  testing::advance(4.49);
  EXPECT_TRUE(view_->layer()->animation("pulse"));
  testing::advance(0.01);
  EXPECT_EQ(view_->layer()->animation("pulse"), nullptr);
  testing::advance(100);
  EXPECT_TRUE(view_->layer()->animation("rotationanimationkey"));
  view_->layer()->removeAnimation("rotationanimationkey");
  EXPECT_TRUE(view_->layer()->animationKeys().empty());
}

}  // namespace
}  // namespace platform::ui

namespace platform::ui {
namespace {

TEST(CADisplayLinkTest, TicksSixtyTimesASecondWhileRunningAndNotPaused) {
  testing::UITestEnvironment environment;
  // meter is both the link's target and the frame counter. The link stays alive only while the
  // target does.
  auto meter = std::make_shared<int>(0);
  std::vector<double> stamps;
  auto link = CADisplayLink::make(meter, [&](CADisplayLink& tick) {
    ++*meter;
    stamps.push_back(tick.timestamp());
  });
  testing::advance(1);
  EXPECT_EQ(*meter, 0) << "not on the run loop yet";
  link->addToMainRunLoop();
  // The extra 1e-9 makes a tick due at exactly one second count. Sixty ticks span 59 intervals, so
  // the first and last timestamps differ by 59/60 of a second.
  testing::advance(1.0 + 1e-9);
  EXPECT_EQ(*meter, 60);
  EXPECT_NEAR(stamps.back() - stamps.front(), 59.0 / 60, 1e-6);

  link->setPaused(true);
  // A paused second adds no frames.
  testing::advance(1);
  EXPECT_EQ(*meter, 60);
  link->setPaused(false);
  link->setPaused(false);
  // Half an unpaused second adds 30 frames, giving 60 + 30 = 90, so the repeated setPaused(false)
  // had no extra effect.
  testing::advance(0.5 + 1e-9);
  EXPECT_EQ(*meter, 90) << "resuming twice does not double the frames";

  std::weak_ptr<CADisplayLink> weakLink = link;
  link.reset();
  meter.reset();
  // With both the local link pointer and its target released, the following frames let the run
  // loop drop its own hold, and the weak pointer expires.
  testing::advance(1);
  EXPECT_TRUE(weakLink.expired()) << "a link whose target is gone stops and is let go";
}

}  // namespace
}  // namespace platform::ui
