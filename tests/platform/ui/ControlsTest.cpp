/*
 * Exercises the built-in controls without any constraint layout. It covers label measuring,
 * wrapping, truncation, font shrinking and plain versus attributed text. It also covers button
 * titles, colours and content layout per control state, image views sized by their image, and when
 * the activity indicator hides. Sizes follow the fixed text metrics, so each expected number can
 * be worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/testing/UITesting.h"

namespace platform::ui {
namespace {

// Built-in metrics at 10 points: 5 per character, 12 per line.
std::shared_ptr<UILabel> label10(std::string text, CGRect frame = {}) {
  auto label = std::make_shared<UILabel>(frame);
  label->setFont(UIFont::systemFont(10));
  label->setText(std::move(text));
  return label;
}

TEST(UILabelTest, SizeToFitTakesTheWholeTextOnOneLineAndWrapsOtherwise) {
  auto label = label10("one two three", {3, 4, 40, 100});
  label->sizeToFit();
  // 13 characters at 5 each make 65 wide on one 12-point line; the origin stays put and the 40
  // width is ignored.
  EXPECT_EQ(label->frame(), CGRect(3, 4, 65, 12));

  label->setNumberOfLines(0);
  // With no line limit, one two (35) fits in 40 but three must start a new line, so the widest
  // line and two line heights give 35 x 24.
  EXPECT_EQ(label->sizeThatFits({40, 0}), (CGSize{35, 24}));
  EXPECT_EQ(label10("")->sizeThatFits({40, 0}), (CGSize{0, 0})) << "empty text needs no room";
  label->setText(std::nullopt);
  EXPECT_EQ(label->intrinsicContentSize(), (CGSize{0, 0}));
}

TEST(UILabelTest, ShowsLinesTruncatedToItsBounds) {
  auto label = label10("one two three four", {0, 0, 40, 24});
  // The single line takes one two plus the ellipsis, 8 x 5 = 40, which is exactly the width.
  EXPECT_EQ(label->displayedLines(), (std::vector<std::string>{"one two\u2026"}));
  EXPECT_TRUE(label->isTruncated());
  label->setNumberOfLines(2);
  // The last allowed line is cut mid-word so that its text and the ellipsis fill the 40.
  EXPECT_EQ(label->displayedLines(), (std::vector<std::string>{"one two", "three f\u2026"}));
  label->setLineBreakMode(NSLineBreakMode::byWordWrapping);
  label->setNumberOfLines(0);
  // Word wrapping with no line limit shows all three lines, even though they need 36 against a
  // height of 24, and reports no truncation.
  EXPECT_EQ(label->displayedLines(), (std::vector<std::string>{"one two", "three", "four"}));
  EXPECT_FALSE(label->isTruncated());
}

TEST(UILabelTest, ShrinksToItsMinimumScaleFactorOnlyWhileAdjusting) {
  auto label = label10("abcdefghij", {0, 0, 40, 12});  // 50 wide at full size
  label->setMinimumScaleFactor(0.5);
  EXPECT_EQ(label->actualFontSize(), 10) << "the factor alone shrinks nothing";
  label->setAdjustsFontSizeToFitWidth(true);
  // Shrinking scales the font by 40 / 50, from 10 to 8.
  EXPECT_DOUBLE_EQ(label->actualFontSize(), 8);
  EXPECT_EQ(label->displayedLines(), (std::vector<std::string>{"abcdefghij"}));
  label->setFrame({0, 0, 10, 12});
  // At 10 wide the text would need a factor of 0.2; the floor of 0.5 stops it at 5 points, where
  // 25 still doesn't fit.
  EXPECT_DOUBLE_EQ(label->actualFontSize(), 5) << "never below half";
  EXPECT_TRUE(label->isTruncated());
}

TEST(UILabelTest, PlainAndAttributedTextReplaceEachOther) {
  auto label = label10("plain");
  label->setTextColor(UIColor::red());
  auto derived = label->attributedText();
  ASSERT_TRUE(derived);
  EXPECT_EQ(derived->attributes(0).foregroundColor, UIColor::red());

  NSAttributedString styled("styled", {.font = UIFont::boldSystemFont(20)});
  label->setAttributedText(styled);
  EXPECT_EQ(label->text(), "styled");
  EXPECT_EQ(label->attributedText(), styled);
  // 6 characters at 20 points make 60 wide, and one line is 24 tall.
  EXPECT_EQ(label->sizeThatFits({}), (CGSize{60, 24})) << "measured with the run's font";
  label->setText("again");
  EXPECT_EQ(label->attributedText()->attributes(0).font, label->font());
  EXPECT_FALSE(label->isUserInteractionEnabled()) << "labels let touches through";
}

TEST(UIButtonTest, TitlesAndColoursFallBackToTheNormalState) {
  testing::UITestEnvironment environment;
  auto button = std::make_shared<UIButton>();
  button->setTitle("Save");
  button->setTitle("Saving", UIControl::disabled);
  button->setTitleColor(UIColor::blue());
  EXPECT_EQ(button->currentTitle(), "Save");
  EXPECT_EQ(button->titleLabel()->text(), "Save");
  EXPECT_EQ(button->title(UIControl::highlighted), "Save");

  button->setEnabled(false);
  EXPECT_EQ(button->currentTitle(), "Saving");
  EXPECT_EQ(button->titleLabel()->text(), "Saving");
  // Only a normal title colour was set, so the disabled state uses it too.
  EXPECT_EQ(button->currentTitleColor(), UIColor::blue());
  EXPECT_EQ(button->displayedText(), "Saving");

  EXPECT_EQ(UIButton().titleColor(), UIColor::white()) << "custom buttons start white";
  UIButton system(UIButton::ButtonType::system);
  EXPECT_EQ(system.titleColor(), UIColor::systemBlue()) << "system buttons follow the tint";
}

TEST(UIButtonTest, LaysOutImageThenTitleCentred) {
  testing::UITestEnvironment environment;
  auto button = std::make_shared<UIButton>(CGRect(0, 0, 100, 40));
  button->titleLabel()->setFont(UIFont::systemFont(10));
  button->setTitle("Menu");                            // 20 x 12
  button->setImage(UIImage::named("hamburger_icon"));  // 24 x 24
  // Image and title sit side by side: 24 + 20 wide, and as tall as the image.
  EXPECT_EQ(button->intrinsicContentSize(), (CGSize{44, 24}));
  button->layoutIfNeeded();
  // The 44-wide content is centred in 100, so the image starts at (100 - 44) / 2 = 28 and at (40 -
  // 24) / 2 = 8 down. The title follows at 28 + 24 = 52, centred at (40 - 12) / 2 = 14.
  EXPECT_EQ(button->imageView()->frame(), CGRect(28, 8, 24, 24));
  EXPECT_EQ(button->titleLabel()->frame(), CGRect(52, 14, 20, 12));
  EXPECT_EQ(button->currentImage()->name(), "hamburger_icon");
}

TEST(UIImageViewTest, TakesItsImagesSize) {
  auto view = std::make_shared<UIImageView>(UIImage::named("logo"));
  EXPECT_EQ(view->frame().size, UIImage::placeholderSize);
  EXPECT_EQ(view->intrinsicContentSize(), UIImage::placeholderSize);
  EXPECT_EQ(view->debugDetails(), "<logo?>");
  view->setImage(nullptr);
  // Without an image the view reports no intrinsic width.
  EXPECT_EQ(view->intrinsicContentSize().width, UIView::noIntrinsicMetric);
}

TEST(UIActivityIndicatorViewTest, HidesWhenStoppedWhileAsked) {
  UIActivityIndicatorView spinner(UIActivityIndicatorView::Style::large);
  EXPECT_EQ(spinner.frame().size, (CGSize{37, 37}));
  EXPECT_TRUE(spinner.isHidden());
  spinner.startAnimating();
  EXPECT_TRUE(spinner.isAnimating());
  EXPECT_FALSE(spinner.isHidden());
  spinner.stopAnimating();
  EXPECT_TRUE(spinner.isHidden());
  spinner.setHidesWhenStopped(false);
  // Turning hiding off while the spinner is stopped shows it at once.
  EXPECT_FALSE(spinner.isHidden());
  // The raw value of Style is pinned here, so renumbering the enum fails this test.
  EXPECT_EQ(static_cast<int>(UIActivityIndicatorView::Style::large), 101);
}

}  // namespace
}  // namespace platform::ui
