/*
 * Lays out small view trees with constraints and compares the resulting frames with hand-computed
 * ones. Each test builds a Tree, activates constraints, then calls layoutIfNeeded on the root,
 * which solves the system and writes frames; a view that leaves autoresizing translation on keeps
 * its frame throughout. The tests cover fixed systems, constant changes and deactivation between
 * passes, a required conflict reported once to the console, and sizes that labels, buttons, text
 * fields and image views take from their content under the built-in text metrics.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/Console.h"
#include "platform/ui/LayoutPriority.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/testing/UITesting.h"

namespace platform::ui {
namespace {

using C = NSLayoutConstraint;

// A 400 x 300 root holding placed views a and b (and a held one, fixed at 5, 5, 20, 20).
struct Tree {
  std::shared_ptr<UIView> root = std::make_shared<UIView>(CGRect(0, 0, 400, 300));
  // a and b turn autoresizing translation off, so only constraints place them.
  std::shared_ptr<UIView> a = placed();
  std::shared_ptr<UIView> b = placed();
  // held keeps autoresizing translation on, so constraints never move it; it gives the chain case
  // a fixed edge at 25 on both axes.
  std::shared_ptr<UIView> held = std::make_shared<UIView>(CGRect(5, 5, 20, 20));

  Tree() {
    root->addSubview(a);
    root->addSubview(b);
    root->addSubview(held);
  }
  static std::shared_ptr<UIView> placed() {
    auto view = std::make_shared<UIView>();
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    return view;
  }
};

// One parameterised case: build activates constraints on a fresh Tree, and a and b are the frames
// expected after one layout pass. PrintTo makes gtest show the name instead of the struct's bytes.
struct LayoutCase {
  std::string name;
  std::function<void(Tree&)> build;
  CGRect a, b;
  friend void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }
};

class ConstraintFrames : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ConstraintFrames, ViewsGetHandComputedFrames) {
  testing::UITestEnvironment environment;
  Tree tree;
  GetParam().build(tree);
  tree.root->layoutIfNeeded();
  EXPECT_EQ(tree.a->frame(), GetParam().a);
  EXPECT_EQ(tree.b->frame(), GetParam().b);
  EXPECT_EQ(tree.held->frame(), CGRect(5, 5, 20, 20)) << "held views keep their frames";
  EXPECT_EQ(tree.root->frame(), CGRect(0, 0, 400, 300));
}

INSTANTIATE_TEST_SUITE_P(
    Systems, ConstraintFrames,
    ::testing::Values(
        LayoutCase{"pinnedToEdgesWithInsets",
                   [](Tree& t) {
                     // Constants add to the second anchor, so -6 on bottom and right puts a 6
                     // inside: 400 - 12 = 388 wide and 300 - 12 = 288 tall. b's 10 x 10 centres on
                     // (200, 150), so it starts at 195, 145.
                     C::activate({t.a->topAnchor().constraintEqualTo(t.root->topAnchor(), 6),
                                  t.a->bottomAnchor().constraintEqualTo(t.root->bottomAnchor(), -6),
                                  t.a->leftAnchor().constraintEqualTo(t.root->leftAnchor(), 6),
                                  t.a->rightAnchor().constraintEqualTo(t.root->rightAnchor(), -6),
                                  t.b->widthAnchor().constraintEqualToConstant(10),
                                  t.b->heightAnchor().constraintEqualToConstant(10),
                                  t.b->centerXAnchor().constraintEqualTo(t.root->centerXAnchor()),
                                  t.b->centerYAnchor().constraintEqualTo(t.root->centerYAnchor())});
                   },
                   CGRect(6, 6, 388, 288), CGRect(195, 145, 10, 10)},
        LayoutCase{"equalWidthsInARow",
                   [](Tree& t) {
                     // With a and b equal in width and a 10 gap in the 400 row, 2w + 10 = 400
                     // gives w = 195, so b starts at 195 + 10 = 205; both are 44 tall at the top.
                     C::activate({t.a->leadingAnchor().constraintEqualTo(t.root->leadingAnchor()),
                                  t.b->leadingAnchor().constraintEqualTo(t.a->trailingAnchor(), 10),
                                  t.b->trailingAnchor().constraintEqualTo(t.root->trailingAnchor()),
                                  t.a->widthAnchor().constraintEqualTo(t.b->widthAnchor()),
                                  t.a->topAnchor().constraintEqualTo(t.root->topAnchor()),
                                  t.b->topAnchor().constraintEqualTo(t.a->topAnchor()),
                                  t.a->heightAnchor().constraintEqualToConstant(44),
                                  t.b->heightAnchor().constraintEqualTo(t.a->heightAnchor())});
                   },
                   CGRect(0, 0, 195, 44), CGRect(205, 0, 195, 44)},
        LayoutCase{
            "multiplierAndPriorities",
            // a: 0.4 of the root's width; b wants 500 wide at 750 but may not pass the
            // root's trailing edge.
            [](Tree& t) {
              auto wish = t.b->widthAnchor().constraintEqualToConstant(500);
              wish->setPriority(layoutPriority::defaultHigh);
              // a is 0.4 x 400 = 160 wide and flush right, so it starts at 240. The trailing bound
              // caps b at 400 - 50 = 350. b's top has only the lower bound 10 + 8, and it settles
              // there.
              C::activate(
                  {t.a->widthAnchor().constraintEqualTo(t.root->widthAnchor(), 0.4, 0),
                   t.a->heightAnchor().constraintEqualToConstant(10),
                   t.a->topAnchor().constraintEqualTo(t.root->topAnchor()),
                   t.a->trailingAnchor().constraintEqualTo(t.root->trailingAnchor()),
                   t.b->leadingAnchor().constraintEqualTo(t.root->leadingAnchor(), 50),
                   t.b->trailingAnchor().constraintLessThanOrEqualTo(t.root->trailingAnchor()),
                   t.b->topAnchor().constraintGreaterThanOrEqualTo(t.a->bottomAnchor(), 8),
                   t.b->heightAnchor().constraintEqualToConstant(20), wish});
            },
            CGRect(240, 0, 160, 10), CGRect(50, 18, 350, 20)},
        LayoutCase{"chainBelowAHeldView",
                   [](Tree& t) {
                     // held ends at 25 on both axes, so a starts at (25, 29) and is 2 x 30 = 60
                     // tall. b begins at 29 + 60 = 89 and stretches to the root's edges: 400 - 25
                     // = 375 wide and 300 - 89 = 211 tall.
                     C::activate({t.a->topAnchor().constraintEqualTo(t.held->bottomAnchor(), 4),
                                  t.a->leadingAnchor().constraintEqualTo(t.held->trailingAnchor()),
                                  t.a->widthAnchor().constraintEqualToConstant(30),
                                  t.a->heightAnchor().constraintEqualTo(t.a->widthAnchor(), 2, 0),
                                  t.b->topAnchor().constraintEqualTo(t.a->bottomAnchor()),
                                  t.b->leadingAnchor().constraintEqualTo(t.a->leadingAnchor()),
                                  t.b->trailingAnchor().constraintEqualTo(t.root->trailingAnchor()),
                                  t.b->bottomAnchor().constraintEqualTo(t.root->bottomAnchor())});
                   },
                   CGRect(25, 29, 30, 60), CGRect(25, 89, 375, 211)},
        LayoutCase{"underdeterminedKeepsTheLastFrame",
                   // Only b's trailing edge is given: it keeps its width and moves.
                   [](Tree& t) {
                     // Frames set before activation are kept for anything the constraints leave
                     // open. b's trailing edge goes to 400 - 60 = 340, so x = 290. a has no
                     // constraints and stays at 1, 2, 3, 4.
                     t.b->setFrame({0, 7, 50, 9});
                     t.a->setFrame({1, 2, 3, 4});
                     C::activate(
                         {t.b->trailingAnchor().constraintEqualTo(t.root->trailingAnchor(), -60)});
                   },
                   CGRect(1, 2, 3, 4), CGRect(290, 7, 50, 9)}));

// One system spans two levels of the tree: inner hangs between a, which sits in the root, and a's
// sibling b. Its frame comes back in a's coordinates.
TEST(ConstraintLayout, SubviewsOfPlacedViewsFollowTheirSuperview) {
  testing::UITestEnvironment environment;
  Tree tree;
  auto inner = Tree::placed();
  tree.a->addSubview(inner);
  C::activate({tree.a->leadingAnchor().constraintEqualTo(tree.root->leadingAnchor(), 100),
               tree.a->topAnchor().constraintEqualTo(tree.root->topAnchor(), 50),
               tree.a->widthAnchor().constraintEqualToConstant(200),
               tree.a->heightAnchor().constraintEqualToConstant(100),
               inner->leadingAnchor().constraintEqualTo(tree.a->leadingAnchor(), 10),
               inner->trailingAnchor().constraintEqualTo(tree.a->trailingAnchor(), -10),
               inner->topAnchor().constraintEqualTo(tree.a->topAnchor(), 5),
               inner->bottomAnchor().constraintEqualTo(tree.b->topAnchor())});
  // b's top comes from a second activate call, yet it feeds the same pass and puts inner's bottom
  // at 120 in root terms.
  C::activate({tree.b->topAnchor().constraintEqualTo(tree.root->topAnchor(), 120)});
  tree.root->layoutIfNeeded();
  EXPECT_EQ(tree.a->frame(), CGRect(100, 50, 200, 100));
  // In the root, inner runs from 100 + 10 to 300 - 10 across and from 55 to 120 down, so it is 180
  // x 65; subtracting a's origin gives 10, 5.
  EXPECT_EQ(inner->frame(), CGRect(10, 5, 180, 65)) << "in its superview's coordinates";
}

TEST(ConstraintLayout, ConstantChangeAndDeactivationMarkLayoutAndMoveViews) {
  testing::UITestEnvironment environment;
  Tree tree;
  auto height = tree.a->heightAnchor().constraintEqualToConstant(150);
  auto stickToTop = tree.b->topAnchor().constraintEqualTo(tree.root->topAnchor(), 280);
  stickToTop->setPriority(layoutPriority::defaultLow);
  // b's bottom is pinned to 300 and its top must clear a's bottom. The low-priority stickToTop
  // pulls the top to 280 while nothing required stands in the way.
  C::activate({tree.a->topAnchor().constraintEqualTo(tree.root->topAnchor()),
               tree.a->leadingAnchor().constraintEqualTo(tree.root->leadingAnchor()),
               tree.a->trailingAnchor().constraintEqualTo(tree.root->trailingAnchor()), height,
               tree.b->topAnchor().constraintGreaterThanOrEqualTo(tree.a->bottomAnchor()),
               tree.b->leadingAnchor().constraintEqualTo(tree.root->leadingAnchor()),
               tree.b->trailingAnchor().constraintEqualTo(tree.root->trailingAnchor()),
               tree.b->bottomAnchor().constraintEqualTo(tree.root->bottomAnchor()), stickToTop});
  auto minimumTop = tree.b->topAnchor().constraintGreaterThanOrEqualTo(tree.root->topAnchor(), 200);
  minimumTop->setActive(true);
  tree.root->layoutIfNeeded();
  // First pass: a's bottom at 150 and the 200 floor both allow 280, so b is 20 tall.
  EXPECT_EQ(tree.b->frame(), CGRect(0, 280, 400, 20));

  height->setConstant(290);  // read by the next pass
  tree.root->layoutIfNeeded();
  // At 290 the required bound on the top beats the 280 wish, leaving b 300 - 290 = 10 tall.
  EXPECT_EQ(tree.a->frame(), CGRect(0, 0, 400, 290));
  EXPECT_EQ(tree.b->frame(), CGRect(0, 290, 400, 10)) << "pushed down";

  // Without the wish to stay low, a weaker wish for height lifts b to its minimum top.
  height->setConstant(0);
  stickToTop->setActive(false);
  EXPECT_TRUE(tree.root->needsLayout());
  auto tall = tree.b->heightAnchor().constraintEqualToConstant(150);
  tall->setPriority(layoutPriority::defaultLow - 1);
  tall->setActive(true);
  tree.root->layoutIfNeeded();
  EXPECT_EQ(tree.a->frame(), CGRect(0, 0, 400, 0));
  // b's bottom stays at 300 and its top may not rise above 200, so the 150 wish can reach only
  // 100; the top then rests on the 200 floor.
  EXPECT_EQ(tree.b->frame(), CGRect(0, 200, 400, 100));
}

TEST(ConstraintLayout, RequiredConflictIsReportedOnceNamingTheViewsAndLayoutGoesOn) {
  testing::UITestEnvironment environment;
  std::vector<std::string> lines;
  console::setCaptureForTesting([&](std::string_view line) { lines.emplace_back(line); });
  Tree tree;
  auto label = std::make_shared<UILabel>();
  label->setText("Ship to");
  label->setTranslatesAutoresizingMaskIntoConstraints(false);
  tree.root->addSubview(label);
  C::activate({label->widthAnchor().constraintEqualToConstant(100),
               tree.a->widthAnchor().constraintEqualToConstant(60),
               label->topAnchor().constraintEqualTo(tree.root->topAnchor(), 12)});
  tree.root->layoutIfNeeded();
  // The label is already required to be 100 wide and a to be 60, so making the two widths equal
  // cannot hold alongside them.
  C::activate({label->widthAnchor().constraintEqualTo(tree.a->widthAnchor())});
  tree.root->layoutIfNeeded();
  label->setText("Bill to");  // a new layout pass says nothing again
  tree.root->setNeedsLayout();
  tree.root->layoutIfNeeded();
  // Clearing the capture before the checks keeps later console output out of this test's vector.
  console::setCaptureForTesting({});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Unable to simultaneously satisfy constraints"), std::string::npos);
  // The report names each view by its class, and the label also by the text it had at that moment,
  // followed by the attribute.
  EXPECT_NE(lines[0].find("UILabel \"Ship to\".width"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("UIView.width"), std::string::npos) << lines[0];
  EXPECT_EQ(label->frame().origin.y, 12) << "the rest is laid out";
  EXPECT_EQ(tree.a->frame().size.width, 60);
}

TEST(ConstraintLayout, ConstraintsBetweenHeldViewsMoveNothing) {
  testing::UITestEnvironment environment;
  std::vector<std::string> lines;
  console::setCaptureForTesting([&](std::string_view line) { lines.emplace_back(line); });
  Tree tree;
  // Constraints on a view that keeps autoresizing translation on neither move it nor produce a
  // console report.
  C::activate({tree.held->widthAnchor().constraintEqualToConstant(90),
               tree.held->topAnchor().constraintEqualTo(tree.root->topAnchor(), 40)});
  tree.root->layoutIfNeeded();
  console::setCaptureForTesting({});
  EXPECT_EQ(tree.held->frame(), CGRect(5, 5, 20, 20));
  EXPECT_TRUE(lines.empty());
}

// --- Content sizes ---

// The built-in metrics: a character is half the point size wide, a line 1.2 times it tall.
TEST(IntrinsicSize, LabelWrapsToThreeLinesAtItsWidth) {
  testing::UITestEnvironment environment;
  Tree tree;
  auto label = std::make_shared<UILabel>();
  label->setTranslatesAutoresizingMaskIntoConstraints(false);
  label->setFont(UIFont::systemFont(10));
  label->setNumberOfLines(0);
  label->setText("aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee");
  tree.root->addSubview(label);
  // Only left, width and top are given; the height comes from the label's content at 100 wide.
  C::activate({label->leadingAnchor().constraintEqualTo(tree.root->leadingAnchor(), 20),
               label->widthAnchor().constraintEqualToConstant(100),
               label->topAnchor().constraintEqualTo(tree.root->topAnchor(), 10),
               tree.a->topAnchor().constraintEqualTo(label->bottomAnchor(), 8)});
  tree.root->layoutIfNeeded();
  // Each word is 9 x 5 = 45 wide. Two words and a space take 95 and fit in 100, while a third
  // would need 145, so the lines hold 2, 2 and 1 words. That makes 3 x 12 = 36 tall, and a sits at
  // 10 + 36 + 8 = 54.
  EXPECT_EQ(label->frame(), CGRect(20, 10, 100, 36));
  EXPECT_EQ(label->displayedLines().size(), 3u);
  EXPECT_FALSE(label->isTruncated());
  EXPECT_EQ(tree.a->frame().origin.y, 54);

  label->setText("short");
  tree.root->layoutIfNeeded();
  EXPECT_EQ(label->frame().size.height, 12) << "shrinks with its text";
  // The new text is 25 wide on one 12-point line, so a moves up to 10 + 12 + 8 = 30.
  EXPECT_EQ(tree.a->frame().origin.y, 30);
}

TEST(IntrinsicSize, HuggingAndCompressionResistanceDecideWhoGivesWay) {
  testing::UITestEnvironment environment;
  Tree tree;
  auto title = std::make_shared<UILabel>(), value = std::make_shared<UILabel>();
  for (const auto& label : {title, value}) {
    label->setTranslatesAutoresizingMaskIntoConstraints(false);
    label->setFont(UIFont::systemFont(10));
    tree.root->addSubview(label);
  }
  title->setText(std::string(40, 't'));  // 200 wide
  value->setText(std::string(50, 'v'));  // 250 wide
  C::activate({title->leadingAnchor().constraintEqualTo(tree.root->leadingAnchor()),
               value->leadingAnchor().constraintEqualTo(title->trailingAnchor(), 10),
               value->trailingAnchor().constraintEqualTo(tree.root->trailingAnchor()),
               title->topAnchor().constraintEqualTo(tree.root->topAnchor()),
               value->topAnchor().constraintEqualTo(tree.root->topAnchor())});
  // 450 + 10 do not fit in 400: the one that resists less is cut.
  setContentCompressionResistancePriority(*value, 751, LayoutAxis::horizontal);
  // value's resistance of 751 outranks title's, so title gives up the 60 points that don't fit:
  // 400 - 10 - 250 = 140, and value starts at 150.
  tree.root->layoutIfNeeded();
  EXPECT_EQ(value->frame(), CGRect(150, 0, 250, 12));
  EXPECT_EQ(title->frame(), CGRect(0, 0, 140, 12));

  // Room to spare: the one that hugs less grows.
  title->setText(std::string(10, 't'));
  value->setText(std::string(10, 'v'));
  // With 10 characters each, both want 50 and 290 points are spare. title now hugs at 251, harder
  // than value, so value takes the space: 400 - 60 = 340.
  setContentHuggingPriority(*title, 251, LayoutAxis::horizontal);
  tree.root->layoutIfNeeded();
  EXPECT_EQ(title->frame(), CGRect(0, 0, 50, 12));
  EXPECT_EQ(value->frame(), CGRect(60, 0, 340, 12));
}

TEST(IntrinsicSize, ButtonsImageViewsAndTextFieldsSizeToTheirContent) {
  testing::UITestEnvironment environment;
  Tree tree;
  auto button = std::make_shared<UIButton>();
  button->setTitle("Reset", UIControl::normal);
  button->titleLabel()->setFont(UIFont::systemFont(10));
  button->setContentEdgeInsets({4, 6, 4, 6});
  auto image = std::make_shared<UIImageView>();
  image->setImage(UIImage::named("no-such-asset"));  // a placeholder's size
  auto field = std::make_shared<UITextField>();
  field->setFont(UIFont::systemFont(10));
  field->setPlaceholder("Email address");  // 13 characters: 65 wide
  field->setBorderStyle(UITextField::BorderStyle::roundedRect);
  for (const std::shared_ptr<UIView>& view :
       std::vector<std::shared_ptr<UIView>>{button, field, image}) {
    view->setTranslatesAutoresizingMaskIntoConstraints(false);
    tree.root->addSubview(view);
    C::activate({view->leadingAnchor().constraintEqualTo(tree.root->leadingAnchor())});
  }
  C::activate({button->topAnchor().constraintEqualTo(tree.root->topAnchor()),
               field->topAnchor().constraintEqualTo(button->bottomAnchor()),
               image->topAnchor().constraintEqualTo(field->bottomAnchor())});
  tree.root->layoutIfNeeded();
  // Reset is 5 x 5 = 25 wide, and 6 + 6 of insets makes 37; 12 + 4 + 4 makes 20. The field adds 14
  // to its 65-point placeholder and 12 to one line. The three views stack at 0, 20 and 44.
  EXPECT_EQ(button->frame(), CGRect(0, 0, 37, 20)) << "5 characters and the insets";
  EXPECT_EQ(field->frame(), CGRect(0, 20, 79, 24)) << "placeholder, padding, one line";
  EXPECT_EQ(image->frame(), CGRect(0, 44, 24, 24));
  EXPECT_EQ(button->titleLabel()->displayedLines(), std::vector<std::string>{"Reset"});

  button->setTitle("Reset Service Center");
  tree.root->layoutIfNeeded();
  // 20 characters give 100, plus 12 for the side insets.
  EXPECT_EQ(button->frame().size.width, 112) << "a new title, a new size";
}

}  // namespace
}  // namespace platform::ui
