/*
 * Checks how UIStackView places its arranged views. A parameterised test runs one three-view row
 * through several distributions and alignments and compares the resulting frames. Single tests
 * cover stretching, hidden views, fitting size and removal. The helper sized pins a plain view to
 * a fixed width and height with active constraints, and the stack works from that size.
 */
#include <gtest/gtest.h>

#include "platform/ui/UILabel.h"
#include "platform/ui/UIStackView.h"
#include "platform/ui/testing/UITesting.h"

namespace platform::ui {
namespace {

std::shared_ptr<UIView> sized(CGFloat width, CGFloat height) {
  auto view = std::make_shared<UIView>();
  NSLayoutConstraint::activate({view->widthAnchor().constraintEqualToConstant(width),
                                view->heightAnchor().constraintEqualToConstant(height)});
  return view;
}

struct StackCase {
  std::string name;
  UIStackView::Distribution distribution;
  UIStackView::Alignment alignment;
  CGFloat spacing;
  std::vector<CGRect> expected;  // first, (hidden) second, third
  // Makes gtest print the case's name in test output instead of a byte dump of the struct.
  friend void PrintTo(const StackCase& c, std::ostream* out) { *out << c.name; }
};

class StackViewFrames : public ::testing::TestWithParam<StackCase> {};

// Three views of 30 x 10, 40 x 20 (hidden) and 50 x 30 in a 300 x 40 row.
TEST_P(StackViewFrames, HiddenArrangedViewsTakeNoRoom) {
  const auto& c = GetParam();
  testing::UITestEnvironment environment;
  auto stack = std::make_shared<UIStackView>(CGRect(0, 0, 300, 40));
  stack->setDistribution(c.distribution);
  stack->setAlignment(c.alignment);
  stack->setSpacing(c.spacing);
  auto first = sized(30, 10), hidden = sized(40, 20), third = sized(50, 30);
  hidden->setHidden(true);
  // The hidden view stays in the arrangement but should get neither a frame nor spacing.
  for (const auto& view : {first, hidden, third}) stack->addArrangedSubview(view);
  stack->layoutIfNeeded();
  EXPECT_EQ(first->frame(), c.expected[0]);
  EXPECT_EQ(third->frame(), c.expected[2]);
  EXPECT_EQ(hidden->frame(), CGRect()) << "never placed";
}

using D = UIStackView::Distribution;
using A = UIStackView::Alignment;
// Worked numbers with the hidden view dropped. fillEqually splits 300 − 10 into two widths of 145.
// equalSpacing keeps 30 at the left and 50 at the right (x = 250) with all leftover width between
// them. fill keeps the first view at 30 and stretches the last to 300 − 30 − 10 = 260. center puts
// a view 10 high at y = (40 − 10) / 2 = 15, and bottom puts it at 40 − 10 = 30.
INSTANTIATE_TEST_SUITE_P(
    Distributions, StackViewFrames,
    ::testing::Values(
        StackCase{"fillEqually",
                  D::fillEqually,
                  A::fill,
                  10,
                  {CGRect(0, 0, 145, 40), {}, CGRect(155, 0, 145, 40)}},
        StackCase{"equalSpacing",
                  D::equalSpacing,
                  A::top,
                  10,
                  {CGRect(0, 0, 30, 10), {}, CGRect(250, 0, 50, 30)}},
        StackCase{
            "fill", D::fill, A::center, 10, {CGRect(0, 15, 30, 10), {}, CGRect(40, 5, 260, 30)}},
        StackCase{"fillBottom",
                  D::fill,
                  A::bottom,
                  0,
                  {CGRect(0, 30, 30, 10), {}, CGRect(30, 10, 270, 30)}}),
    [](const auto& info) { return info.param.name; });

// The label's 20 x 12 size comes from its text and font, not from a constraint. The fixed 35-point
// view keeps its width, the label takes the remaining 100 − 35 = 65, and both fill the 30-point
// height.
TEST(StackViewTest, FillStretchesTheFirstViewWithoutAFixedSize) {
  testing::UITestEnvironment environment;
  auto label = std::make_shared<UILabel>();
  label->setFont(UIFont::systemFont(10));
  label->setText("abcd");  // 20 x 12 by the built-in metrics
  auto button = sized(35, 30);
  UIStackView stack({button, label});
  stack.setFrame({0, 0, 100, 30});
  stack.layoutIfNeeded();
  EXPECT_EQ(button->frame(), CGRect(0, 0, 35, 30));
  EXPECT_EQ(label->frame(), CGRect(35, 0, 65, 30));
}

TEST(StackViewTest, ShowingAHiddenViewRearrangesAndFittingSizeSkipsHidden) {
  testing::UITestEnvironment environment;
  auto first = sized(30, 30), second = sized(30, 30);
  auto stack = std::make_shared<UIStackView>(std::vector<std::shared_ptr<UIView>>{first, second});
  stack->setAxis(UIStackView::Axis::vertical);
  stack->setSpacing(10);
  // Vertical with spacing 10 gives 30 + 10 + 30 = 70; with one view hidden the height is just 30,
  // with no spacing.
  EXPECT_EQ(stack->fittingSize(), (CGSize{30, 70}));
  first->setHidden(true);
  EXPECT_EQ(stack->fittingSize(), (CGSize{30, 30}));
  EXPECT_TRUE(stack->needsLayout()) << "hiding an arranged view asks for layout";
  stack->setFrame({0, 0, 30, 70});
  stack->layoutIfNeeded();
  // The one visible view stretches over the whole 70-point height.
  EXPECT_EQ(second->frame(), CGRect(0, 0, 30, 70));
}

// Bringing a view to the front changes only subview order. Removing a view from its superview also
// drops it from the arrangement, while removeArrangedSubview leaves it as a subview.
TEST(StackViewTest, RemovingASubviewRemovesItFromTheArrangement) {
  testing::UITestEnvironment environment;
  auto first = sized(30, 30), second = sized(30, 30);
  UIStackView stack({first, second});
  stack.bringSubviewToFront(*first);
  EXPECT_EQ(stack.arrangedSubviews().front(), first) << "reordering keeps the arrangement";
  second->removeFromSuperview();
  EXPECT_EQ(stack.arrangedSubviews().size(), 1u);
  stack.removeArrangedSubview(*first);
  EXPECT_TRUE(stack.arrangedSubviews().empty());
  EXPECT_EQ(stack.subviews().size(), 1u) << "it stays a subview";
}

}  // namespace
}  // namespace platform::ui
