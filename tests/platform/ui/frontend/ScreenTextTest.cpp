/*
 * Tests the text front end. drawAsText renders a window's views as a bordered grid of characters
 * of a given width, and findActionables with formatActionList numbers the views a person could tap
 * or edit. Each test builds views with fixed frames, shows them with showInWindow under a
 * UITestEnvironment, and compares the result with exact or partial expected text. They pin down
 * how points map to columns and rows, paint order by subview order and zPosition, and opaque or
 * rounded views drawn as boxes. They also cover clipping, hidden and zero-alpha views left out,
 * text field and picker forms, and how items are named and found covered.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/UIGestureRecognizer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/frontend/Actionables.h"
#include "platform/ui/frontend/ScreenText.h"
#include "platform/ui/frontend/TextCanvas.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/platform/ui/frontend/SampleScreens.h"

namespace platform::ui::frontend {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::shared_ptr<UILabel> makeLabel(const std::string& text, CGRect frame) {
  auto label = std::make_shared<UILabel>(frame);
  label->setText(text);
  return label;
}

class ScreenTextTest : public ::testing::Test {
 protected:
  // Each test gets its own environment, made before its body and destroyed after it.
  testing::UITestEnvironment environment_;
};

TEST_F(ScreenTextTest, SampleScreenShowsItsLabelsAndButtonsInZOrderAndLeavesHiddenViewsOut) {
  auto sample = std::make_shared<samples::SampleScreen>();
  auto window = testing::showInWindow(samples::sampleStack(sample));

  // The width counts the two border characters, so 80 leaves 78 columns for the screen.
  const std::string text = drawAsText(*window, 80);
  std::vector<std::size_t> places;
  for (const char* shown : {"Sample", "Units: 0", "[Count]", "[Units]", "[Logout]",
                            "[Unit number....", "> Aerial <", "Compaction"}) {
    // find gives the first occurrence, so sorted positions mean the title comes first and the
    // picker rows last.
    places.push_back(text.find(shown));
    EXPECT_NE(places.back(), std::string::npos) << shown << " in\n" << text;
  }
  EXPECT_TRUE(std::is_sorted(places.begin(), places.end())) << text;
  // The hidden label is in the hierarchy but must not be drawn.
  EXPECT_THAT(text, Not(HasSubstr("Secret")));
  // Labels are not listed; the picker entry names its selected row, counted from 1, out of the
  // four titles.
  EXPECT_THAT(formatActionList(findActionables(*window)),
              " 1 [Count]\n"
              " 2 [Units]\n"
              " 3 [Logout]\n"
              " 4 text field, empty, placeholder \"Unit number\"\n"
              " 5 picker \"Aerial\" (row 1 of 4)\n");

  // Unhiding shows up in the next drawing, so each drawAsText reads the views' current state.
  sample->secret->setHidden(false);
  EXPECT_THAT(drawAsText(*window, 80), HasSubstr("Secret"));
}

// A label, a button, an opaque box drawn over a label, a label lifted by its zPosition, a
// faded-out label, scaled to 40 columns: 375 points make 9.375 points a column, 18.75 a row.
TEST_F(ScreenTextTest, ScalesFramesToTheWidthAndPaintsLaterOverEarlier) {
  auto screen = std::make_shared<UIViewController>();
  auto root = screen->view();
  auto title = makeLabel("Hello", {0, 0, 375, 20});
  title->setTextAlignment(NSTextAlignment::center);
  root->addSubview(title);
  auto button = std::make_shared<UIButton>(UIButton::ButtonType::system, CGRect(0, 40, 100, 40));
  button->setTitle("OK");
  root->addSubview(button);
  // At x 200, y 60 it falls at column 21, row 3, inside the box added later, which paints over it.
  root->addSubview(makeLabel("Covered", {200, 60, 150, 20}));
  auto lifted = makeLabel("Lifted", {200, 100, 150, 20});
  // zPosition 1 lifts it above the box although it was added first: it shows at row 5, column 21.
  lifted->layer()->setZPosition(1);
  root->addSubview(lifted);
  // The box spans columns 20 to 39 and rows 2 to 7: 187.5 / 9.375 = 20 and 37.5 / 18.75 = 2, with
  // 112.5 / 18.75 = 6 rows.
  auto box = std::make_shared<UIView>(CGRect(187.5, 37.5, 187.5, 112.5));
  box->setBackgroundColor(UIColor::white());
  box->layer()->setCornerRadius(10);
  // Placed relative to the box: 187.5 + 20 = 207.5 gives column 22 and 37.5 + 80 = 117.5 gives row
  // 6.
  box->addSubview(makeLabel("Inside", {20, 80, 100, 20}));
  root->addSubview(box);
  auto faded = makeLabel("Faded", {0, 200, 100, 20});
  // Alpha 0 leaves the label out of the drawing altogether.
  faded->setAlpha(0);
  root->addSubview(faded);
  auto window = testing::showInWindow(screen);

  // The single blank row above the bottom border stands for the empty rest of the screen, as runs
  // of blank rows are folded into one.
  EXPECT_EQ(drawAsText(*window, 42),
            "+----------------------------------------+\n"
            "|                  Hello                 |\n"
            "|                                        |\n"
            "|                    +------------------+|\n"
            "|   [OK]             |                  ||\n"
            "|                    |                  ||\n"
            "|                    |Lifted            ||\n"
            "|                    | Inside           ||\n"
            "|                    +------------------+|\n"
            "|                                        |\n"
            "+----------------------------------------+\n");
}

// A pop-up's hairlines and a button squeezed to no width, as a one-button pop-up has them.
TEST_F(ScreenTextTest, HairlinesAndSqueezedButtonsLeaveACardsOutlineWhole) {
  auto screen = std::make_shared<UIViewController>();
  // 37.5 points give column 4 and row 2; 300 points are 32 columns and 150 points 8 rows, so the
  // card fills rows 2 to 9.
  auto card = std::make_shared<UIView>(CGRect(37.5, 37.5, 300, 150));
  card->setBackgroundColor(UIColor::white());
  card->layer()->setCornerRadius(10);
  // The one-point lines inside the card must leave its outline unbroken.
  auto line = std::make_shared<UIView>(CGRect(0, 90, 300, 1));
  line->setBackgroundColor(UIColor::lightGray());
  card->addSubview(line);
  auto upright = std::make_shared<UIView>(CGRect(0, 91, 1, 59));
  upright->setBackgroundColor(UIColor::lightGray());
  card->addSubview(upright);
  // With zero width the title has no room and is not drawn.
  auto squeezed = std::make_shared<UIButton>(UIButton::ButtonType::system, CGRect(0, 91, 0, 59));
  squeezed->setTitle("No");
  card->addSubview(squeezed);
  auto yes = std::make_shared<UIButton>(UIButton::ButtonType::system, CGRect(0, 91, 300, 59));
  yes->setTitle("Yes");
  card->addSubview(yes);
  screen->view()->addSubview(card);
  auto window = testing::showInWindow(screen);

  EXPECT_EQ(drawAsText(*window, 42),
            "+----------------------------------------+\n"
            "|                                        |\n"
            "|    +------------------------------+    |\n"
            "|    |                              |    |\n"
            "|    |                              |    |\n"
            "|    |                              |    |\n"
            "|    |                              |    |\n"
            "|    |                              |    |\n"
            "|    |             [Yes]            |    |\n"
            "|    +------------------------------+    |\n"
            "|                                        |\n"
            "+----------------------------------------+\n");
}

TEST_F(ScreenTextTest, ClippingViewsCutWhatLiesOutsideThem) {
  auto screen = std::make_shared<UIViewController>();
  // 93.75 points are exactly 10 columns, so only the first ten letters of the wider label survive
  // the clip.
  auto strip = std::make_shared<UIView>(CGRect(0, 0, 93.75, 40));
  strip->setClipsToBounds(true);
  strip->addSubview(makeLabel("abcdefghijklmnop", {0, 0, 300, 20}));
  screen->view()->addSubview(strip);
  auto window = testing::showInWindow(screen);

  const std::string text = drawAsText(*window, 42);
  EXPECT_THAT(text, HasSubstr("|abcdefghij                              |")) << text;
}

TEST_F(ScreenTextTest, TextFieldsShowTextPlaceholderCaretAndSecureEntry) {
  auto screen = std::make_shared<UIViewController>();
  // 187.5 points give 20 columns: two brackets and 18 characters inside.
  auto field = std::make_shared<UITextField>(CGRect(0, 0, 187.5, 30));
  field->setPlaceholder("Name");
  screen->view()->addSubview(field);
  auto window = testing::showInWindow(screen);

  // A placeholder is padded with dots; typed text is padded with underscores.
  EXPECT_THAT(drawAsText(*window, 42), HasSubstr("|[Name..............]"));
  field->setText("Ann");
  EXPECT_THAT(drawAsText(*window, 42), HasSubstr("|[Ann_______________]"));
  field->becomeFirstResponder();
  // As first responder, the field shows a caret right after its text.
  EXPECT_THAT(drawAsText(*window, 42), HasSubstr("|[Ann|______________]"));
  field->setSecureTextEntry(true);
  // Secure entry shows one bullet for each character, with the caret still after them.
  EXPECT_THAT(drawAsText(*window, 42), HasSubstr("|[\u2022\u2022\u2022|______________]"));
}

TEST(TextCanvasTest, OneBlankRowStandsForManyAndNothingLeavesTheClip) {
  // write takes a column, a row, the text and the rectangle it is clipped to.
  TextCanvas canvas(6, 6);
  // "wxyz" starts at column 4 of six, so only "wx" fits.
  canvas.write(4, 0, "wxyz", canvas.bounds());
  // The clip is three columns wide, so "bottom" is cut to "bot".
  canvas.write(0, 5, "bottom", {0, 0, 3, 6});
  // The outline begins one column left of the canvas; that part is dropped, leaving no left edge.
  canvas.outline({-1, 1, 3, 3}, canvas.bounds());
  // Six rows print as five because the blank rows between the outline and "bot" fold into one.
  EXPECT_EQ(canvas.framed(),
            "+------+\n"
            "|    wx|\n"
            "|--+   |\n"
            "|--+   |\n"
            "|      |\n"
            "|bot   |\n"
            "+------+\n");
}

// Icon-only controls are listed by the image they show, so a person can tell them apart.
TEST_F(ScreenTextTest, IconOnlyButtonsAndTappableImagesNameTheirImage) {
  auto screen = std::make_shared<UIViewController>();
  auto root = screen->view();
  auto iconButton = std::make_shared<UIButton>(UIButton::ButtonType::custom, CGRect(0, 0, 40, 40));
  // The button has no title, so it is named by the image it shows.
  iconButton->addSubview(std::make_shared<UIImageView>(UIImage::named("menu_icon")));
  root->addSubview(iconButton);
  auto blank = std::make_shared<UIButton>(UIButton::ButtonType::custom, CGRect(50, 0, 40, 40));
  // With no title and no image, the class name is all the listing has.
  root->addSubview(blank);
  auto editIcon = std::make_shared<UIImageView>(UIImage::named("edit_icon"));
  editIcon->setFrame({100, 0, 40, 40});
  editIcon->setUserInteractionEnabled(true);
  // User interaction plus a tap recognizer make the image view actionable; it is listed by its
  // class and the image name.
  editIcon->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(screen, [](auto&) {}));
  root->addSubview(editIcon);
  auto window = testing::showInWindow(screen);

  EXPECT_EQ(formatActionList(findActionables(*window)),
            " 1 [<menu_icon>]\n"
            " 2 [UIButton]\n"
            " 3 UIImageView <edit>\n");
}

// A switch drawn by views of its own: it says its state and draws its knob itself.
class Toggle : public UIView {
 public:
  // The knob and the toggle both carry tap recognizers, yet each toggle is listed once.
  explicit Toggle(CGRect frame) : UIView(frame) {
    auto knob = std::make_shared<UIView>(CGRect(0, 0, frame.size.height, frame.size.height));
    knob->addGestureRecognizer(
        std::make_shared<UITapGestureRecognizer>(std::weak_ptr<void>(), [](auto&) {}));
    addSubview(knob);
    addGestureRecognizer(
        std::make_shared<UITapGestureRecognizer>(std::weak_ptr<void>(), [](auto&) {}));
  }
  std::string_view className() const override { return "Toggle"; }
  // These details appear after a colon in the toggle's list entry.
  std::string debugDetails() const override { return "on"; }
};

// Each item says what a person reads there: a switch its caption and state, a choice whether it
// is taken, a see-through button over a box the box's text.
TEST_F(ScreenTextTest, ItemsSayTheirCaptionStateAndTheTextTheyCover) {
  auto screen = std::make_shared<UIViewController>();
  auto root = screen->view();
  auto row = std::make_shared<UIView>(CGRect(0, 100, 375, 44));
  row->addSubview(makeLabel("Notifications", {20, 12, 200, 20}));
  row->addSubview(std::make_shared<Toggle>(CGRect(300, 7, 60, 30)));
  root->addSubview(row);
  auto choice = std::make_shared<UIView>(CGRect(0, 160, 200, 30));
  auto mark = std::make_shared<UIImageView>(UIImage::named("radio_on"));
  mark->setFrame({0, 5, 20, 20});
  choice->addSubview(mark);
  choice->addSubview(makeLabel("Check-In", {28, 5, 150, 20}));
  // The choice view itself is tappable; its entry carries the label's text and the mark's image
  // name.
  choice->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(screen, [](auto&) {}));
  root->addSubview(choice);
  root->addSubview(makeLabel("Minneapolis Branch Yard", {20, 220, 250, 20}));
  // A custom button with no title over a label is listed by that label's text, in brackets.
  root->addSubview(
      std::make_shared<UIButton>(UIButton::ButtonType::custom, CGRect(10, 210, 355, 40)));
  auto card = std::make_shared<UIView>(CGRect(0, 280, 375, 80));
  card->addSubview(makeLabel("Rent Ready", {20, 0, 100, 20}));
  // Here the caption sits above the toggle rather than beside it and is still used.
  card->addSubview(std::make_shared<Toggle>(CGRect(20, 24, 60, 30)));
  root->addSubview(card);
  auto window = testing::showInWindow(screen);

  EXPECT_EQ(formatActionList(findActionables(*window)),
            " 1 Toggle \"Notifications\": on\n"
            " 2 UIView \"Check-In\" <radio_on>\n"
            " 3 [Minneapolis Branch Yard]\n"
            " 4 Toggle \"Rent Ready\": on\n");
}

// An image's label longer than the image keeps a blank apart from the text beside it.
TEST_F(ScreenTextTest, AnImageLabelStaysApartFromTheTextBesideIt) {
  auto screen = std::make_shared<UIViewController>();
  auto row = std::make_shared<UIView>(CGRect(0, 100, 375, 40));
  auto icon = std::make_shared<UIImageView>(UIImage::named("cycle_count_icon"));
  // 18.75 points are column 2, and the icon is only about three columns wide, so its label is
  // shortened with an ellipsis.
  icon->setFrame({18.75, 5, 30, 30});
  row->addSubview(icon);
  row->addSubview(makeLabel("Cycle Count", {56.25, 10, 200, 20}));
  screen->view()->addSubview(row);
  auto window = testing::showInWindow(screen);

  // A blank separates the image label from "Cycle Count" though the label is wider than the icon.
  EXPECT_THAT(drawAsText(*window, 42), HasSubstr("|<cy\u2026> Cycle Count"));
}

// Icons side by side in views of their own (bar buttons) whose labels are longer than the icons:
// each label keeps clear of those written before it on its line.
TEST_F(ScreenTextTest, ImageLabelsOfNeighbouringIconsNeverRunIntoEachOther) {
  auto screen = std::make_shared<UIViewController>();
  // At width 80 the icons are only about six columns apart, narrower than "<download_icon>".
  for (const auto& [name, x] : {std::pair{"download_icon", 280.0}, {"menu_icon", 310.0}}) {
    auto holder = std::make_shared<UIView>(CGRect(x, 100, 30, 30));
    auto icon = std::make_shared<UIImageView>(UIImage::named(name));
    icon->setFrame({0, 0, 30, 30});
    holder->addSubview(icon);
    screen->view()->addSubview(holder);
  }
  auto window = testing::showInWindow(screen);

  const std::string text = drawAsText(*window, 80);
  // The second label follows a blank and is cut short instead of writing over the first.
  EXPECT_THAT(text, HasSubstr("<download_icon> <me"));
  EXPECT_THAT(text, Not(HasSubstr("<downlo<")));
}

// A backdrop mostly under a side panel is still reachable where it shows; a view wholly under
// another stays covered.
TEST_F(ScreenTextTest, APartlyCoveredViewIsTappedWhereItShows) {
  auto screen = std::make_shared<UIViewController>();
  auto root = screen->view();
  const CGRect bounds = root->bounds();
  auto tappable = [&](CGRect frame) {
    auto view = std::make_shared<UIView>(frame);
    view->addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(screen, [](auto&) {}));
    root->addSubview(view);
    return view;
  };
  // A full-screen backdrop, then a square in the top-left corner, then a panel with no recognizer
  // covering all but the right 60 points.
  tappable(bounds);
  tappable({0, 0, 100, 100});
  root->addSubview(std::make_shared<UIView>(
      CGRect(0, 0, bounds.size.width - 60, bounds.size.height)));  // the panel
  auto window = testing::showInWindow(screen);

  const auto items = findActionables(*window);
  // The panel has no recognizer, so only the two tappable views are listed.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_FALSE(items[0].covered);
  // The backdrop's touch point moves into the strip the panel leaves uncovered.
  EXPECT_GT(items[0].touchPoint.x, bounds.size.width - 60);
  // The square lies wholly under the panel and is marked covered.
  EXPECT_TRUE(items[1].covered);
}

}  // namespace
}  // namespace platform::ui::frontend
