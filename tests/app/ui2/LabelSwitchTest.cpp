/*
 * Tests layout, state changes and delegate calls of the labelled switch. `FixedWidths` replaces
 * the global text metrics, giving "ON" 18 and "OFF" 22 points at any font, so every size below can
 * be worked out by hand. The fixture installs it on construction and removes it on destruction.
 * `RecordingDelegate` keeps the state seen at each delegate call. `makeSwitch` builds a switch in
 * state L centred at (100, 100), and `shownSwitch` also sets the delegate and puts it on screen so
 * taps and animations run. The size rule the cases trace is: width = 2 + inner + widest text + 2 ×
 * edge and height = inner + 2, with inner = 2 × font and edge = 0.4 × font.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/LabelSwitch.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "tests/app/ui2/ControlsFixture.h"

namespace tests {
namespace {

using platform::ui::CGFloat;
using platform::ui::UIColor;
using platform::ui::UIFont;
using tallowmere::LabelSwitch;
using tallowmere::LabelSwitchConfig;
using tallowmere::LabelSwitchState;

// Labels as wide as the table says, whatever their font.
class FixedWidths : public platform::ui::TextMetrics {
 public:
  // The table is taken by value and moved in, so the caller's map is not shared.
  explicit FixedWidths(std::map<std::string, CGFloat> widths) : widths_(std::move(widths)) {}
  CGFloat width(std::string_view text, const UIFont&) const override {
    const auto found = widths_.find(std::string(text));
    // Text missing from the table measures 0, which is what makes empty labels zero wide.
    return found == widths_.end() ? 0 : found->second;
  }

 private:
  std::map<std::string, CGFloat> widths_;
};

struct RecordingDelegate : tallowmere::LabelSwitchDelegate {
  // Records the state at the moment of the call, not a count, so the order of toggles can be
  // checked.
  void switchStateChanged(LabelSwitch& sender) override { seen.push_back(sender.curState()); }
  std::vector<LabelSwitchState> seen;
};

class LabelSwitchTest : public ControlsTest {
 protected:
  LabelSwitchTest() {
    // Global metrics: every label measured while this fixture lives uses these widths.
    platform::ui::setTextMetrics(
        std::make_shared<FixedWidths>(std::map<std::string, CGFloat>{{"ON", 18}, {"OFF", 22}}));
  }
  // Puts back the default metrics so tests outside this fixture measure real text.
  ~LabelSwitchTest() override { platform::ui::setTextMetrics(nullptr); }

  static LabelSwitchConfig side(std::string text, CGFloat fontSize, UIColor back) {
    // Text in white on the given background colour, at the system font of the given size.
    return {std::move(text), UIColor::white(), UIFont::systemFont(fontSize), back};
  }

  std::shared_ptr<LabelSwitch> makeSwitch(CGFloat leftFont = 14, CGFloat rightFont = 14,
                                          platform::ui::CGSize minimum = {0, 0}) {
    // Starts in state L, centred at (100, 100), with the given minimum size.
    return std::make_shared<LabelSwitch>(
        side("ON", leftFont, UIColor::green()), side("OFF", rightFont, UIColor::gray()),
        LabelSwitchState::L, platform::ui::CGPoint{100, 100}, 1, minimum);
  }

  // A switch on screen with a delegate, as the settings screen has it.
  std::shared_ptr<LabelSwitch> shownSwitch() {
    auto labelSwitch = makeSwitch();
    labelSwitch->setDelegate(delegate);
    place(labelSwitch);
    return labelSwitch;
  }

  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

// Font 14 gives edge 5.6 and circle 28; width 2 + 28 + 22 (the wider "OFF") + 11.2 = 63.2 and
// height 28 + 2 = 30. Half the height, 15, rounds the switch and 14 rounds the circle. In state R
// the circle sits at 63.2 − 1 − 28 = 34.2.
TEST_F(LabelSwitchTest, LaysOutTheWorkedExample) {
  const auto labelSwitch = makeSwitch();
  EXPECT_NEAR(labelSwitch->edge(), 5.6, 1e-9);
  EXPECT_NEAR(labelSwitch->calculatedSize().width, 63.2, 1e-9);
  EXPECT_NEAR(labelSwitch->calculatedSize().height, 30, 1e-9);
  expectRect(labelSwitch->bounds(), {0, 0, 63.2, 30});
  EXPECT_EQ(labelSwitch->center(), (platform::ui::CGPoint{100, 100}));
  EXPECT_EQ(labelSwitch->layer()->cornerRadius(), 15);

  const auto circle = labelSwitch->circleView();
  EXPECT_EQ(circle->layer()->cornerRadius(), 14);
  EXPECT_NEAR(circle->layer()->shadowRadius(), 1.5, 1e-9);
  expectRect(labelSwitch->stateL().circleFrame, {1, 1, 28, 28});
  expectRect(labelSwitch->stateR().circleFrame, {34.2, 1, 28, 28});
  expectRect(circle->frame(), {1, 1, 28, 28});
  // The two label centres, 19.4 and 43.8, add up to the width 63.2, so they are mirror images
  // about the middle.
  EXPECT_NEAR(labelSwitch->leftLabel()->center().x, 19.4, 1e-9);
  EXPECT_NEAR(labelSwitch->leftLabel()->center().y, 15, 1e-9);
  EXPECT_NEAR(labelSwitch->rightLabel()->center().x, 43.8, 1e-9);

  // State L: the right part shows, the left one is slid out to the left.
  expectRect(labelSwitch->rightBack()->frame(), {0, 0, 63.2, 30});
  // Shifted one full width to the left, the left back and the left label's mask lie wholly outside
  // the bounds, which hides them.
  expectRect(labelSwitch->leftBack()->frame(), {-63.2, 0, 63.2, 30});
  expectRect(labelSwitch->leftLabel()->layer()->mask()->frame(), {-63.2, 0, 63.2, 30});
  // Each state takes the background colour of the configuration of its letter.
  EXPECT_EQ(labelSwitch->backgroundColor(), UIColor::green());

  // Bottom to top: left back, left label, right back, right label, circle.
  const auto& order = labelSwitch->subviews();
  // The circle is last, so it is drawn over both labels and backs.
  ASSERT_EQ(order.size(), 5u);
  EXPECT_EQ(order[0], labelSwitch->leftBack());
  EXPECT_EQ(order[1], labelSwitch->leftLabel());
  EXPECT_EQ(order[2], labelSwitch->rightBack());
  EXPECT_EQ(order[3], labelSwitch->rightLabel());
  EXPECT_EQ(order[4], circle);
}

// Font sizes, a minimum size and empty texts, each checked against the size rule; a minimum only
// wins where it gives more than the fonts do.
TEST_F(LabelSwitchTest, SizeFollowsFontsMinimumAndTexts) {
  struct Case {
    const char* name;
    CGFloat leftFont, rightFont;
    platform::ui::CGSize minimum;
    bool emptyTexts;
    platform::ui::CGSize expected;
  };
  const Case cases[] = {
      // inner 40 from the 20 pt font, edge 8: 2 + 40 + 22 + 16.
      {"larger font decides", 14, 20, {0, 0}, false, {80, 42}},
      // inner 48 = 50 − 2 beats 28: width from the minimum.
      {"minimum larger", 14, 14, {200, 50}, false, {200, 50}},
      // 30 − 2 = 28 does not exceed 2 × 14: the font decides the height.
      {"minimum height not above the font", 14, 14, {0, 30}, false, {63.2, 30}},
      // 2 + 28 + 0 + 11.2.
      {"empty texts", 14, 14, {0, 0}, true, {41.2, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto labelSwitch = makeSwitch(c.leftFont, c.rightFont, c.minimum);
    if (c.emptyTexts) {
      labelSwitch->setLText("");
      labelSwitch->setRText("");
      // New texts alone do not resize the switch, as the next test shows, so the layout is redone
      // here.
      labelSwitch->refreshLayout();
    }
    EXPECT_NEAR(labelSwitch->bounds().width(), c.expected.width, 1e-9);
    EXPECT_NEAR(labelSwitch->bounds().height(), c.expected.height, 1e-9);
  }
}

TEST_F(LabelSwitchTest, NewTextResizesTheLabelOnlyUntilRefreshLayout) {
  // Replaces the fixture's table before the switch is built so "Active" measures 40.
  platform::ui::setTextMetrics(std::make_shared<FixedWidths>(
      std::map<std::string, CGFloat>{{"ON", 18}, {"OFF", 22}, {"Active", 40}}));
  const auto labelSwitch = makeSwitch();
  const auto origin = labelSwitch->leftLabel()->frame().origin;
  labelSwitch->setLText("Active");
  EXPECT_EQ(labelSwitch->leftLabel()->frame().width(), 40);
  EXPECT_EQ(labelSwitch->leftLabel()->text(), "Active");
  // The switch keeps its old width until the layout is redone.
  EXPECT_NEAR(labelSwitch->bounds().width(), 63.2, 1e-9);
  // Sized to fit where it stood; not placed anew.
  EXPECT_EQ(labelSwitch->leftLabel()->frame().origin, origin);

  labelSwitch->refreshLayout();
  // Now "Active" is the widest text: 2 + 28 + 40 + 11.2 = 81.2.
  EXPECT_NEAR(labelSwitch->bounds().width(), 2 + 28 + 40 + 11.2, 1e-9);
}

// A state set from code jumps straight to its circle frame, colour and backs with no animation,
// and the delegate is never called, even after a second of animation time.
TEST_F(LabelSwitchTest, StateFromCodeShowsAtOnceAndTellsNobody) {
  const auto labelSwitch = shownSwitch();
  labelSwitch->setCurState(LabelSwitchState::R);
  expectRect(labelSwitch->circleView()->frame(), labelSwitch->stateR().circleFrame);
  EXPECT_EQ(labelSwitch->backgroundColor(), UIColor::gray());
  expectRect(labelSwitch->leftBack()->frame(), labelSwitch->bounds());
  uitest::advance(1);
  EXPECT_TRUE(delegate->seen.empty());
}

// The state flips at the tap, but the delegate hears of it only when the animation ends, between
// 0.29 and 0.31 seconds, and only once.
TEST_F(LabelSwitchTest, TapAnimatesThenTellsTheDelegateOnce) {
  const auto labelSwitch = shownSwitch();
  ASSERT_TRUE(uitest::tap(labelSwitch->circleView()));
  EXPECT_EQ(labelSwitch->curState(), LabelSwitchState::R);
  uitest::advance(0.29);
  EXPECT_TRUE(delegate->seen.empty());
  uitest::advance(0.02);
  EXPECT_EQ(delegate->seen, std::vector{LabelSwitchState::R});
  uitest::advance(1);
  EXPECT_EQ(delegate->seen.size(), 1u);
}

// A second tap 0.1 seconds in cuts the first toggle short; only the second completes, back to L,
// and only it reports.
TEST_F(LabelSwitchTest, InterruptedToggleTellsNobody) {
  const auto labelSwitch = shownSwitch();
  ASSERT_TRUE(uitest::tap(labelSwitch->circleView()));
  uitest::advance(0.1);
  ASSERT_TRUE(uitest::tap(labelSwitch->circleView()));
  uitest::advance(1);
  // Only the second toggle finished.
  EXPECT_EQ(delegate->seen, std::vector{LabelSwitchState::L});
}

// A disabled switch ignores taps without telling the delegate, yet still takes a state set from
// code.
TEST_F(LabelSwitchTest, DisabledSwitchIgnoresTapsButNotCode) {
  const auto labelSwitch = shownSwitch();
  labelSwitch->setIsEnable(false);
  uitest::tap(labelSwitch->circleView());
  uitest::advance(1);
  EXPECT_EQ(labelSwitch->curState(), LabelSwitchState::L);
  EXPECT_TRUE(delegate->seen.empty());
  labelSwitch->setCurState(LabelSwitchState::R);
  EXPECT_EQ(labelSwitch->curState(), LabelSwitchState::R);
}

// Without full-size tap only the circle toggles; once enabled, a touch anywhere on the switch
// does; disabled again, a touch off the circle at (8, 15), which the circle spans from x 34.2 to
// 62.2 in state R, is ignored.
TEST_F(LabelSwitchTest, FullSizeTapComesAndGoes) {
  const auto labelSwitch = shownSwitch();
  // The right end lies outside the circle in state L.
  const platform::ui::CGPoint rightEnd{55, 15};
  // In state L the circle spans x 1 to 29, so (55, 15) misses it.
  uitest::touch(labelSwitch, rightEnd, rightEnd);
  uitest::advance(1);
  EXPECT_EQ(labelSwitch->curState(), LabelSwitchState::L);

  labelSwitch->setFullSizeTapEnabled(true);
  uitest::touch(labelSwitch, rightEnd, rightEnd);
  uitest::advance(1);
  EXPECT_EQ(labelSwitch->curState(), LabelSwitchState::R);

  labelSwitch->setFullSizeTapEnabled(false);
  const platform::ui::CGPoint leftEnd{8, 15};  // outside the circle in state R
  uitest::touch(labelSwitch, leftEnd, leftEnd);
  uitest::advance(1);
  EXPECT_EQ(labelSwitch->curState(), LabelSwitchState::R);
  ASSERT_TRUE(uitest::tap(labelSwitch->circleView()));
  uitest::advance(1);
  EXPECT_EQ(labelSwitch->curState(), LabelSwitchState::L);
  // The delegate hears only the two toggles that happened.
  EXPECT_EQ(delegate->seen, (std::vector{LabelSwitchState::R, LabelSwitchState::L}));
}

// Enabling full-size tap twice must not make one touch toggle twice, and a tap on the circle, seen
// by both its own recogniser and the full-size one, also toggles once.
TEST_F(LabelSwitchTest, FullSizeTapEnabledTwiceStillTogglesOncePerTap) {
  const auto labelSwitch = shownSwitch();
  labelSwitch->setFullSizeTapEnabled(true);
  labelSwitch->setFullSizeTapEnabled(true);  // as a reused cell configures it again
  const platform::ui::CGPoint rightEnd{55, 15};
  uitest::touch(labelSwitch, rightEnd, rightEnd);
  uitest::advance(1);
  EXPECT_EQ(labelSwitch->curState(), LabelSwitchState::R);
  EXPECT_EQ(delegate->seen, std::vector{LabelSwitchState::R});
  // On the circle too: its own recogniser and the full-size one make one toggle.
  ASSERT_TRUE(uitest::tap(labelSwitch->circleView()));
  uitest::advance(1);
  EXPECT_EQ(labelSwitch->curState(), LabelSwitchState::L);
  EXPECT_EQ(delegate->seen, (std::vector{LabelSwitchState::R, LabelSwitchState::L}));
}

// A gradient configuration shows the left back's gradient layer with its colours and leaves the
// state's background white; a later plain configuration sets the colour to green but leaves the
// gradient layer showing.
TEST_F(LabelSwitchTest, GradientStaysAfterAPlainConfiguration) {
  const auto labelSwitch = makeSwitch();
  labelSwitch->setSwitchConfigL(LabelSwitchConfig("ON", UIColor::white(), UIFont::systemFont(14),
                                                  {UIColor::red(), UIColor::blue()}, {0, 0},
                                                  {1, 1}));
  const auto gradient = labelSwitch->leftBack()->gradientLayer();
  EXPECT_FALSE(gradient->isHidden());
  EXPECT_EQ(gradient->colors, (std::vector{UIColor::red(), UIColor::blue()}));
  EXPECT_EQ(labelSwitch->stateL().backgroundColor, UIColor::white());

  labelSwitch->setSwitchConfigL(side("ON", 14, UIColor::green()));
  EXPECT_FALSE(gradient->isHidden());
  EXPECT_EQ(labelSwitch->stateL().backgroundColor, UIColor::green());
}

// A switch made from an interface file gets its font size and left colour as properties before
// `awakeAll`, then shows the defaults: right text "off", a width constraint equal to its bounds
// and a 30-point height.
TEST_F(LabelSwitchTest, InterfaceFileSwitchAsTheScreensSetItUp) {
  platform::ui::NibBuilder nib;
  const auto labelSwitch = nib.make<LabelSwitch>(LabelSwitch::FromInterfaceFile{});
  labelSwitch->setFontSize(14);
  labelSwitch->setLBackColor(UIColor::green());
  nib.awakeAll();
  // The defaults until the texts come.
  EXPECT_EQ(labelSwitch->rightLabel()->text(), "off");
  ASSERT_TRUE(labelSwitch->widthLayout());
  EXPECT_EQ(labelSwitch->widthLayout()->constant(), labelSwitch->bounds().width());
  EXPECT_EQ(labelSwitch->heightLayout()->constant(), 30);
  EXPECT_EQ(labelSwitch->leftLabel()->font(), UIFont::systemFont(14));

  labelSwitch->setLText("ON");
  labelSwitch->setRText("OFF");
  labelSwitch->refreshLayout();
  // In this setup the right state's background is blue, while the left keeps the green set before
  // waking.
  labelSwitch->setCurState(LabelSwitchState::R);
  labelSwitch->setCircleShadow(false);
  EXPECT_NEAR(labelSwitch->bounds().width(), 63.2, 1e-9);
  EXPECT_EQ(labelSwitch->backgroundColor(), UIColor::blue());
  EXPECT_EQ(labelSwitch->stateL().backgroundColor, UIColor::green());
  EXPECT_EQ(labelSwitch->circleView()->layer()->shadowOpacity(), 0);
  // Setting up constraints again updates the width to the new 63.2 and still leaves exactly two
  // constraints on the switch.
  labelSwitch->setupSizeConstraints();
  EXPECT_NEAR(labelSwitch->widthLayout()->constant(), 63.2, 1e-9);
  EXPECT_EQ(labelSwitch->constraints().size(), 2u);
}

}  // namespace
}  // namespace tests
