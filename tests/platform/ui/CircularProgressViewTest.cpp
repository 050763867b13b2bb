/*
 * Draws a CircularProgressView through its layer and checks the recorded stroke operations. At
 * zero progress only a grey track is drawn, inside the shorter side; above zero a blue arc
 * follows, starting at the top and going clockwise. Progress is clamped to 0 through 1, and NaN is
 * read as 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/CALayer.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/testing/UITesting.h"

namespace platform::ui {
namespace {

using Kind = CGContext::Operation::Kind;

// Forces a display pass and returns what the layer recorded, or an empty list when the layer has
// no drawing.
std::vector<CGContext::Operation> drawn(CircularProgressView& view) {
  view.displayIfNeeded();
  return view.layer()->drawing() ? view.layer()->drawing()->operations()
                                 : std::vector<CGContext::Operation>{};
}

TEST(CircularProgressViewTest, ATrackAndAnArcClockwiseFromTheTop) {
  testing::UITestEnvironment environment;
  CircularProgressView view(CGRect(0, 0, 120, 100));
  view.lineWidth = 10;
  view.trackColor = UIColor::lightGray();
  view.progressColor = UIColor::blue();

  auto ops = drawn(view);
  ASSERT_EQ(ops.size(), 1u) << "no arc at 0";
  EXPECT_EQ(ops[0].kind, Kind::stroke);
  EXPECT_EQ(ops[0].state.strokeColor, UIColor::lightGray());
  // The shorter side of 100 less the line width of 10 leaves a diameter of 90 around the centre
  // (60, 50), so the box starts at 15, 5.
  EXPECT_EQ(ops[0].path.boundingBox(), CGRect(15, 5, 90, 90)) << "inside the shorter side";

  struct Case {
    double progress;
    double shown;
    CGPoint end;
  } cases[] = {
      {0.25, 0.25, {105, 50}},  // a quarter: the right-hand side
      {0.5, 0.5, {60, 95}},
      {1.5, 1, {60, 5}},  // more than full stays full
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    view.setProgress(c.progress, true);
    EXPECT_EQ(view.progress(), c.shown);
    ops = drawn(view);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[1].state.strokeColor, UIColor::blue());
    EXPECT_EQ(ops[1].state.lineWidth, 10);
    const auto& elements = ops[1].path.elements();
    EXPECT_NEAR(elements.front().point.x, 60, 1e-9);
    EXPECT_NEAR(elements.front().point.y, 5, 1e-9);
    EXPECT_NEAR(elements.back().point.x, c.end.x, 1e-9);
    EXPECT_NEAR(elements.back().point.y, c.end.y, 1e-9);
  }
  view.setProgress(-1);
  EXPECT_EQ(view.progress(), 0);
  view.setProgress(std::nan(""));
  EXPECT_EQ(view.progress(), 0);
}

}  // namespace
}  // namespace platform::ui
