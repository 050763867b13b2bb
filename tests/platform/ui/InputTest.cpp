/*
 * Checks how touches find their view and what happens to them once found. Touches go through
 * hit-testing, visibility and interaction rules, controls and their targets, gesture recognisers
 * and the responder chain. Every test starts with the fixture's screen already shown in a window.
 * Helper views count the touches that reach them, and the testing helpers return the view a tap
 * hit, or false when the intended view did not get it.
 */
#include <gtest/gtest.h>

#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/UITesting.h"

namespace platform::ui {
namespace {

// Counts the touches that reach it.
class TouchCounter : public UIView {
 public:
  using UIView::UIView;
  void touchesBegan(const UITouches&) override { ++began; }
  void touchesEnded(const UITouches&) override { ++ended; }
  void touchesCancelled(const UITouches&) override { ++cancelled; }
  int began = 0, ended = 0, cancelled = 0;
};

// Takes touches in a 44-point square around its middle, however small it is.
class WideSwitch : public UIView {
 public:
  using UIView::UIView;
  std::shared_ptr<UIView> hitTest(CGPoint point) override {
    // For 51×20 bounds the square is (3.5, -12, 44, 44), so the union spans x from 0 to 51 and y
    // from -12 to 32.
    CGRect wide = bounds().unionWith({bounds().midX() - 22, bounds().midY() - 22, 44, 44});
    // A hidden or non-interactive view falls back to the standard hit test instead of claiming the
    // widened area.
    if (!isHidden() && isUserInteractionEnabled() && wide.contains(point)) return sharedView();
    return UIView::hitTest(point);
  }
};

class InputTest : public ::testing::Test {
 protected:
  // Shows the screen before each test, so views added later can be tapped at once.
  void SetUp() override { window_ = testing::showInWindow(screen_); }
  std::shared_ptr<TouchCounter> add(CGRect frame) {
    auto view = std::make_shared<TouchCounter>(frame);
    screen_->view()->addSubview(view);
    return view;
  }

  testing::UITestEnvironment environment_;
  std::shared_ptr<UIViewController> screen_ = std::make_shared<UIViewController>();
  std::shared_ptr<UIWindow> window_;
};

TEST_F(InputTest, ATapReachesTheTopmostSiblingUnderTheFinger) {
  auto below = add({0, 0, 100, 100});
  auto above = add({60, 60, 100, 100});
  auto result = testing::tapAt({75, 75});
  EXPECT_EQ(result, above);
  EXPECT_EQ(above->ended, 1);
  EXPECT_EQ(below->began, 0);
  EXPECT_TRUE(testing::tap(below)) << "its own middle is outside the overlap";
}

// One way to block a tap. PrintTo and the name generator make each case appear under its name in
// test output.
struct BlockCase {
  std::string name;
  std::function<void(UIView& target, UIView& overlay)> block;
  friend void PrintTo(const BlockCase& c, std::ostream* out) { *out << c.name; }
};

class TapBlocking : public InputTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(TapBlocking, ABlockedTapIsObservableAndNeverArrives) {
  auto target = add({10, 10, 100, 100});
  auto overlay = add({0, 0, 375, 667});
  // The overlay starts hidden, so it blocks only in the case that unhides it.
  overlay->setHidden(true);
  GetParam().block(*target, *overlay);
  auto result = testing::tap(target);
  EXPECT_FALSE(result);
  EXPECT_EQ(target->began, 0);
}

// Each case must stop the tap at the target's middle. An alpha of 0.005 counts as invisible for
// hit-testing, and the ancestor case turns off interaction on the target's superview.
INSTANTIATE_TEST_SUITE_P(
    Rules, TapBlocking,
    ::testing::Values(
        BlockCase{"hidden", [](UIView& target, UIView&) { target.setHidden(true); }},
        BlockCase{"interactionOff",
                  [](UIView& target, UIView&) { target.setUserInteractionEnabled(false); }},
        BlockCase{"nearlyTransparent", [](UIView& target, UIView&) { target.setAlpha(0.005); }},
        BlockCase{"overlayAbove", [](UIView&, UIView& overlay) { overlay.setHidden(false); }},
        BlockCase{
            "ancestorInteractionOff",
            [](UIView& target, UIView&) { target.superview()->setUserInteractionEnabled(false); }},
        BlockCase{
            "applicationIgnoring",
            [](UIView&, UIView&) { UIApplication::shared().beginIgnoringInteractionEvents(); }}),
    [](const auto& info) { return info.param.name; });

// The visible overlay covers the whole 375×667 screen and was added last, so a tap at the target's
// middle lands on it. The result is false, yet it still reports the view that was hit.
TEST_F(InputTest, AnOverlayTakesTheTapItBlocks) {
  auto target = add({10, 10, 100, 100});
  auto overlay = add({0, 0, 375, 667});
  auto result = testing::tap(target);
  EXPECT_FALSE(result);
  EXPECT_EQ(result.hitView, overlay);
  EXPECT_EQ(overlay->ended, 1);
}

TEST_F(InputTest, AnOverriddenHitTestWidensTheArea) {
  auto toggle = std::make_shared<WideSwitch>(CGRect(100, 100, 51, 20));
  screen_->view()->addSubview(toggle);
  // The frame starts at (100,100), so (125,95) is at local y -5, inside the band that reaches -12.
  // The point (125,85) is at -15, outside it.
  EXPECT_EQ(testing::tapAt({125, 95}), toggle) << "12 points above, inside the 44-point band";
  EXPECT_NE(testing::tapAt({125, 85}), toggle);
}

TEST_F(InputTest, IgnoringTouchesNestsAndExtraEndsDoNothing) {
  auto target = add({0, 0, 50, 50});
  auto& application = UIApplication::shared();
  // Begins and ends are counted: after two begins and one end, touches are still ignored.
  application.beginIgnoringInteractionEvents();
  application.beginIgnoringInteractionEvents();
  application.endIgnoringInteractionEvents();
  EXPECT_FALSE(testing::tap(target));
  application.endIgnoringInteractionEvents();
  // This third end has no matching begin. The count stays at zero rather than going to -1, which
  // the final begin proves.
  application.endIgnoringInteractionEvents();
  EXPECT_FALSE(application.isIgnoringInteractionEvents());
  EXPECT_TRUE(testing::tap(target));
  application.beginIgnoringInteractionEvents();
  EXPECT_TRUE(application.isIgnoringInteractionEvents()) << "the extra end did not go negative";
}

TEST_F(InputTest, ButtonsSendTouchUpInsideOnlyWhenTheFingerLiftsInside) {
  auto button = std::make_shared<UIButton>(CGRect(0, 0, 100, 44));
  screen_->view()->addSubview(button);
  std::vector<std::string> events;
  button->addAction([&](UIControl&) { events.push_back("down"); }, UIControl::touchDown);
  button->addAction([&](UIControl&) { events.push_back("up"); }, UIControl::touchUpInside);
  button->addAction([&](UIControl&) { events.push_back("outside"); }, UIControl::touchUpOutside);

  EXPECT_TRUE(testing::tap(button));
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
  events.clear();
  // The finger goes down at the middle of the 100×44 button and lifts at y 200, far below it, so
  // the release counts as outside.
  testing::touch(button, {50, 22}, {50, 200});
  EXPECT_EQ(events, (std::vector<std::string>{"down", "outside"}));
  EXPECT_FALSE(button->isHighlighted());

  events.clear();
  button->setEnabled(false);
  testing::tap(button);
  EXPECT_TRUE(events.empty()) << "a disabled control sends nothing";
}

TEST_F(InputTest, ActionsOfAGoneTargetDoNothing) {
  auto control = std::make_shared<UIControl>(CGRect(0, 0, 10, 10));
  int calls = 0;
  auto target = std::make_shared<int>(0);
  // The target is held weakly: once it is reset, the action stays registered but no longer runs.
  control->addTarget(
      target, [&](UIControl&) { ++calls; }, UIControl::valueChanged);
  control->sendActions(UIControl::valueChanged);
  target.reset();
  control->sendActions(UIControl::valueChanged);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(control->numberOfActions(), 1u);

  auto other = std::make_shared<int>(0);
  control->addTarget(
      other, [&](UIControl&) { ++calls; }, UIControl::valueChanged | UIControl::editingChanged);
  // Removing only valueChanged leaves the editingChanged half of that registration. Of the two
  // sends, only the first adds a call, taking the count from 1 to 2.
  control->removeTarget(other, UIControl::valueChanged);
  control->sendActions(UIControl::editingChanged);
  control->sendActions(UIControl::valueChanged);
  EXPECT_EQ(calls, 2) << "only the events not removed remain";
}

TEST_F(InputTest, ATapRecognizerFiresAndCancelsTheViewsTouches) {
  auto view = add({0, 0, 100, 100});
  auto owner = std::make_shared<int>(0);
  auto tap = std::make_shared<UITapGestureRecognizer>(owner, [&](UIGestureRecognizer& r) {
    EXPECT_EQ(r.state(), UIGestureRecognizer::State::ended);
    EXPECT_EQ(r.location(view.get()), (CGPoint{50, 50}));
    ++*owner;
  });
  view->addGestureRecognizer(tap);
  EXPECT_EQ(tap->view(), view);
  // A recognised tap cancels the view's own touches instead of ending them.
  testing::tap(view);
  EXPECT_EQ(*owner, 1);
  EXPECT_EQ(view->cancelled, 1);
  EXPECT_EQ(view->ended, 0);

  // Moving from (10,10) to (60,60) makes the tap fail, so the view gets its normal end.
  testing::touch(view, {10, 10}, {60, 60});
  EXPECT_EQ(*owner, 1) << "a drag is no tap";
  EXPECT_EQ(view->ended, 1);

  // Removing the recogniser's only target leaves it attached but with no actions.
  tap->removeTarget(owner);
  testing::tap(view);
  EXPECT_EQ(*owner, 1);
  EXPECT_EQ(tap->numberOfActions(), 0u) << "the recogniser stays attached, inert";
  EXPECT_EQ(view->gestureRecognizers().size(), 1u);
}

TEST_F(InputTest, AButtonInsideATappableViewKeepsItsTap) {
  auto card = add({0, 0, 200, 200});
  int cardTaps = 0, buttonTaps = 0;
  auto owner = std::make_shared<int>(0);
  card->addGestureRecognizer(
      std::make_shared<UITapGestureRecognizer>(owner, [&](UIGestureRecognizer&) { ++cardTaps; }));
  auto button = std::make_shared<UIButton>(CGRect(10, 10, 50, 50));
  button->addAction([&](UIControl&) { ++buttonTaps; }, UIControl::touchUpInside);
  card->addSubview(button);
  auto label = std::make_shared<UIView>(CGRect(100, 100, 50, 50));
  card->addSubview(label);

  // The button's own tap wins over the ancestor's recogniser. A plain subview like the label
  // passes the touch on to the card's recogniser.
  testing::tap(button);
  EXPECT_EQ(buttonTaps, 1);
  EXPECT_EQ(cardTaps, 0);
  testing::tap(label);
  EXPECT_EQ(cardTaps, 1) << "elsewhere the card's recogniser sees the touch";
}

TEST_F(InputTest, UntakenTouchesTravelUpTheResponderChain) {
  // A local controller that counts the touch ends reaching it.
  struct Screen : UIViewController {
    void touchesEnded(const UITouches&) override { ++ended; }
    int ended = 0;
  };
  auto screen = std::make_shared<Screen>();
  auto window = testing::showInWindow(screen);
  auto plain = std::make_shared<UIView>(CGRect(0, 0, 50, 50));
  screen->view()->addSubview(plain);
  testing::tap(plain);
  EXPECT_EQ(screen->ended, 1) << "through the plain view and the root view to the screen";
}

}  // namespace
}  // namespace platform::ui
