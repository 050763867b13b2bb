/*
 * Tests the rounded segmented control and the drawn switch. The segmented control fixture places a
 * 300 × 44 control at (10, 100) on screen and then splits comma-separated titles into buttons,
 * counting every value-changed event. Its selector sits 6 points in, so the 288 inner points are
 * shared equally among the buttons and the selector is 32 high. The switch fixture counts
 * value-changed events the same way, and `drawing` reads back the operations its layer recorded
 * when last drawn.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/ui/CustomSwitch.h"
#include "app/ui/RoundedSegmentedControl.h"
#include "app/ui/Utils.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewAnimation.h"
#include "tests/app/ui2/ControlsFixture.h"

namespace tests {
namespace {

using platform::ui::CGRect;
using platform::ui::UIColor;
using platform::ui::UIControl;
using tallowmere::CustomSwitch;
using tallowmere::RoundedSegmentedControl;

class SegmentedControlTest : public ControlsTest {
 protected:
  // A 300 × 44 control on screen, counting its value-changed events.
  std::shared_ptr<RoundedSegmentedControl> shownControl(const std::string& titles) {
    // Placed on screen before the titles are set; a later test shows nothing is built until the
    // control is drawn.
    auto control = std::make_shared<RoundedSegmentedControl>(CGRect(10, 100, 300, 44));
    // Counts every value-changed event, including ones that select nothing new.
    control->addAction([this](UIControl&) { ++changes; }, UIControl::valueChanged);
    place(control);
    control->setCommaSeparatedButtonTitles(titles);
    return control;
  }
  int changes = 0;
};

TEST_F(SegmentedControlTest, TwoTitlesTapSecondMovesTheSelector) {
  const auto control = shownControl("Company,Service Center");
  ASSERT_EQ(control->buttons().size(), 2u);
  EXPECT_EQ(control->buttons()[1]->title(), "Service Center");
  // Two titles give a selector 288 / 2 = 144 wide at (6, 6); the selected title is white and the
  // others light gray.
  expectRect(control->selector()->frame(), {6, 6, 144, 32});
  EXPECT_EQ(control->buttons()[0]->titleColor(), UIColor::white());
  EXPECT_EQ(control->buttons()[1]->titleColor(), UIColor::lightGray());

  // Empties the animation record so its last entry is the selector's move.
  platform::ui::resetViewAnimationsForTesting();
  ASSERT_TRUE(uitest::tap(control->buttons()[1]));
  EXPECT_EQ(control->selectedSegmentIndex(), 1);
  EXPECT_EQ(changes, 1);
  // The selector moves to 6 + 144 = 150 in a 0.3-second animation, and the bold and regular fonts
  // swap with the colours.
  EXPECT_NEAR(control->selector()->frame().minX(), 150, 1e-9);
  ASSERT_FALSE(platform::ui::recordedViewAnimations().empty());
  EXPECT_EQ(platform::ui::recordedViewAnimations().back().duration, 0.3);
  EXPECT_EQ(control->buttons()[1]->titleColor(), UIColor::white());
  EXPECT_EQ(control->buttons()[1]->titleLabel()->font(),
            tallowmere::Utils::scaledFont("Helvetica-Bold", 14));
  EXPECT_EQ(control->buttons()[0]->titleColor(), UIColor::lightGray());
  EXPECT_EQ(control->buttons()[0]->titleLabel()->font(),
            tallowmere::Utils::scaledFont("Helvetica", 14));
}

// Titles split at every comma and keep empty pieces, so "" gives one empty title and "A,,B" gives
// three buttons with 96-point selectors.
TEST_F(SegmentedControlTest, TitlesSplitAtEveryComma) {
  struct Case {
    const char* titles;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"A,,B", {"A", "", "B"}},
      {"", {""}},
      {"Single Scan,Multiple Scan", {"Single Scan", "Multiple Scan"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.titles);
    const auto control = shownControl(c.titles);
    std::vector<std::string> titles;
    for (const auto& button : control->buttons()) titles.push_back(*button->title());
    EXPECT_EQ(titles, c.expected);
    expectRect(control->selector()->frame(),
               {6, 6, 288.0 / static_cast<double>(c.expected.size()), 32});
  }
}

// Tapping the selected button again still sends the event, and a button the control does not own
// sends it too while the index stays put.
TEST_F(SegmentedControlTest, ReselectingSendsTheEventAgain) {
  const auto control = shownControl("Company,Service Center");
  control->buttonTapped(*control->buttons()[0]);
  control->buttonTapped(*control->buttons()[0]);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(control->selectedSegmentIndex(), 0);
  EXPECT_NEAR(control->selector()->frame().minX(), 6, 1e-9);
  // A button from elsewhere selects nothing but still reports.
  platform::ui::UIButton stranger;
  control->buttonTapped(stranger);
  EXPECT_EQ(changes, 3);
}

// Changing the text colour rebuilds the buttons: the index stays 1, but the first button shows the
// selected white and the selector goes back to x 6, while the second takes the new black.
TEST_F(SegmentedControlTest, RebuildShowsFirstSegmentButKeepsTheIndex) {
  const auto control = shownControl("Company,Service Center");
  control->buttonTapped(*control->buttons()[1]);
  control->setTextColor(UIColor::black());
  EXPECT_EQ(control->selectedSegmentIndex(), 1);
  EXPECT_EQ(control->buttons()[0]->titleColor(), UIColor::white());
  EXPECT_EQ(control->buttons()[1]->titleColor(), UIColor::black());
  expectRect(control->selector()->frame(), {6, 6, 144, 32});
}

// Before it is drawn the control has no buttons and no selector, and a tap does nothing harmful;
// once drawn it is rounded to half its 44-point height and built with one button for the empty
// title list.
TEST_F(SegmentedControlTest, NothingBuiltUntilDrawnThenRoundedAndBuilt) {
  auto control = std::make_shared<RoundedSegmentedControl>(CGRect(10, 100, 300, 44));
  EXPECT_TRUE(control->buttons().empty());
  EXPECT_FALSE(control->selector());
  control->setRegularFontName("NoSuchFace");
  control->buttonTapped(*std::make_shared<platform::ui::UIButton>());  // no buttons: no harm
  place(control);
  EXPECT_EQ(control->layer()->cornerRadius(), 22);
  ASSERT_EQ(control->buttons().size(), 1u);
  // The first button shows the selected font; an unknown face falls back to the system font.
  control->buttonTapped(*std::make_shared<platform::ui::UIButton>());
  EXPECT_EQ(control->buttons()[0]->titleLabel()->font(), platform::ui::UIFont::systemFont(14));
}

class CustomSwitchTest : public ControlsTest {
 protected:
  // Same setup as the segmented control: placed on screen with its value-changed events counted.
  std::shared_ptr<CustomSwitch> shownSwitch(CGRect frame) {
    auto customSwitch = std::make_shared<CustomSwitch>(frame);
    customSwitch->addAction([this](UIControl&) { ++changes; }, UIControl::valueChanged);
    place(customSwitch);
    return customSwitch;
  }
  int changes = 0;
};

// The recorded drawing: track fill, track stroke, thumb fill.
const std::vector<platform::ui::CGContext::Operation>& drawing(const CustomSwitch& view) {
  return view.layer()->drawing()->operations();
}

// A 51 × 31 switch: the track is 30.85 × 10.85 with corner radius 5.425, half its height, and the
// off thumb is a 20.15-point circle at x 0; turning it on moves the thumb to x 30.25 with the on
// colour and a red shadow.
TEST_F(CustomSwitchTest, DrawsTrackAndThumbForBothValues) {
  const auto customSwitch = shownSwitch({20, 100, 51, 31});
  ASSERT_TRUE(customSwitch->layer()->drawing());
  auto operations = drawing(*customSwitch);
  ASSERT_EQ(operations.size(), 3u);
  const auto& track = operations[0].path.elements().front();
  expectRect(track.rect, {10.075, 10.075, 30.85, 10.85});
  EXPECT_NEAR(track.cornerRadius, 5.425, 1e-9);
  EXPECT_EQ(operations[0].state.fillColor, customSwitch->trackOffColor);
  EXPECT_EQ(operations[1].kind, platform::ui::CGContext::Operation::Kind::stroke);
  EXPECT_EQ(operations[1].state.strokeColor, UIColor::lightText());
  ASSERT_TRUE(operations[1].state.shadow);
  EXPECT_EQ(operations[1].state.shadow->blur, 1.25);
  expectRect(operations[2].path.boundingBox(), {0, 5.425, 20.15, 20.15});
  EXPECT_EQ(operations[2].state.fillColor, customSwitch->thumbOffColor);
  EXPECT_NEAR(customSwitch->trackCornerRadius(), 20.15, 1e-9);

  customSwitch->setOn(true);
  // The new value shows only once the pending redraw runs.
  uitest::drain();
  operations = drawing(*customSwitch);
  ASSERT_EQ(operations.size(), 3u);
  expectRect(operations[2].path.boundingBox(), {30.25, 5.425, 20.15, 20.15});
  EXPECT_EQ(operations[2].state.fillColor, customSwitch->thumbOnColor);
  EXPECT_EQ(operations[2].state.shadow->color, UIColor::red());
  // Setting the value from code sends no value-changed event.
  EXPECT_EQ(changes, 0);
}

// Each finished touch flips the switch and sends one event, even when the touch ends far outside
// it.
TEST_F(CustomSwitchTest, TouchesFlipItWhereverTheyEnd) {
  const auto customSwitch = shownSwitch({20, 100, 51, 31});
  ASSERT_TRUE(uitest::tap(customSwitch));
  EXPECT_TRUE(customSwitch->isOn());
  // Begun on the switch, ended far away: still a flip.
  uitest::touch(customSwitch, {25, 15}, {300, 400});
  EXPECT_FALSE(customSwitch->isOn());
  EXPECT_EQ(changes, 2);
}

TEST_F(CustomSwitchTest, ShortSwitchTakesTouchesInA44PointBand) {
  // Only 20 high, centred at y 110, so a 44-point band runs from y 88 to 132.
  const auto customSwitch = shownSwitch({20, 100, 51, 20});
  // 12 points above its top edge, inside the 44-point square around its centre.
  EXPECT_EQ(uitest::tapAt({45, 88}), customSwitch);
  EXPECT_TRUE(customSwitch->isOn());
  EXPECT_NE(uitest::tapAt({45, 70}), customSwitch);
  EXPECT_EQ(changes, 1);
}

// A colour set after drawing does not show on a drain alone; it shows only when something else,
// here the tap that turns the switch on, causes the next redraw.
TEST_F(CustomSwitchTest, NewColourShowsFromTheNextRedraw) {
  const auto customSwitch = shownSwitch({20, 100, 51, 31});
  customSwitch->trackOffColor = UIColor::blue();
  uitest::drain();
  // Still the colour from the first drawing, since nothing asked for a redraw.
  EXPECT_NE(drawing(*customSwitch)[0].state.fillColor, UIColor::blue());
  customSwitch->trackOnColor = UIColor::blue();
  ASSERT_TRUE(uitest::tap(customSwitch));
  uitest::drain();
  EXPECT_EQ(drawing(*customSwitch)[0].state.fillColor, UIColor::blue());
}

}  // namespace
}  // namespace tests
