/*
 * Checks the command interpreter that drives the UI from text lines: tapping numbered items,
 * typing, scrolling, swiping, picking rows, answering alerts, waiting, saving snapshots and
 * opening URLs, along with its replies and refusals. The fixture shows a sample screen stack whose
 * items are numbered 1 to 5, runs each line through execute, and then drains queued work so the
 * tree has settled before checking. A failed outcome marks a mistake in the line itself. An action
 * that reaches the screen but changes nothing still succeeds, with a "Nothing happened" message.
 * Several tests also pin down how typed text is echoed and kept out of messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIPageViewController.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/frontend/Actionables.h"
#include "platform/ui/frontend/CommandInterpreter.h"
#include "platform/ui/testing/AppEvents.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/platform/ui/frontend/SampleScreens.h"
#include "tests/support/TempHome.h"

namespace platform::ui::frontend {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Members are built in declaration order: the test environment, the sample screen, the window
// showing it inside a stack, and last the interpreter, so the window exists before the interpreter
// is made.
class CommandInterpreterTest : public ::testing::Test {
 protected:
  // Draining after execute lets navigation and other queued work finish, so each check sees the
  // settled screen.
  CommandInterpreter::Outcome run(const std::string& line) {
    auto outcome = interpreter_.execute(line);
    testing::drain();
    return outcome;
  }
  std::string message(const std::string& line) { return run(line).message; }

  testing::UITestEnvironment environment_;
  std::shared_ptr<samples::SampleScreen> sample_ = std::make_shared<samples::SampleScreen>();
  std::shared_ptr<UIWindow> window_ = testing::showInWindow(samples::sampleStack(sample_));
  CommandInterpreter interpreter_;
};

// Extra spaces around the command and the number are ignored. Two taps on Count make the label
// read "Units: 2".
TEST_F(CommandInterpreterTest, TapReachesTheButtonThroughHitTesting) {
  EXPECT_EQ(message("tap 1"), "Tapped [Count].");
  EXPECT_EQ(message("tap  1 "), "Tapped [Count].");
  EXPECT_EQ(sample_->label->text(), "Units: 2");
}

// A view covering the button takes the hit test, so the tap lands on it instead. The reply names
// the blocking view's class and is not a failure. The cover is removed before the next check so
// that only the ignored touches can block it.
TEST_F(CommandInterpreterTest, ABlockedTapSaysNothingHappened) {
  auto cover = std::make_shared<UIView>(CGRect(0, 0, 375, 400));
  sample_->view()->addSubview(cover);
  const auto blocked = run("tap 1");
  EXPECT_EQ(blocked.message, "Nothing happened: the tap landed on the UIView in front of it.");
  EXPECT_FALSE(blocked.failed) << "a blocked tap is something a person sees, not a typo";
  cover->removeFromSuperview();

  // While the app ignores touches the tap is reported and dropped. The label still reading "Units:
  // 0" shows that neither tap reached Count.
  UIApplication::shared().beginIgnoringInteractionEvents();
  EXPECT_EQ(message("tap 1"), "Nothing happened: the app is ignoring touches right now.");
  UIApplication::shared().endIgnoringInteractionEvents();
  EXPECT_EQ(sample_->label->text(), "Units: 0");
}

// Logout's alert shows after 0.3 seconds and takes every tap until one of its actions is chosen.
// Choosing Yes signs out and puts the sample screen back on top.
TEST_F(CommandInterpreterTest, AnAlertTakesTheTapsUntilOneOfItsActionsIsTapped) {
  EXPECT_EQ(message("tap 3"), "Tapped [Logout].");
  testing::advance(0.3);
  EXPECT_THAT(message("tap 1"), StartsWith("Nothing happened"));
  EXPECT_EQ(message("alert Yes"), "Tapped \"Yes\" on the alert.");
  testing::advance(0.3);
  EXPECT_EQ(sample_->label->text(), "Signed out");
  EXPECT_EQ(testing::topScreen(), sample_);
}

// The delegate resigns the field on return, so return ends editing. type appends to what is
// already there, é included, while clear empties the field and the reply then shows its
// placeholder.
TEST_F(CommandInterpreterTest, TypesClearsAndReturnsThroughTheTextField) {
  struct Returns : UITextFieldDelegate {
    bool textFieldShouldReturn(UITextField& field) override {
      field.resignFirstResponder();
      return true;
    }
  };
  auto delegate = std::make_shared<Returns>();
  sample_->field->setDelegate(delegate);

  // With no field being edited there is nothing for return to act on.
  EXPECT_EQ(message("return"), "No text field is being edited.");
  EXPECT_EQ(message("type 4 EX 120"), "Typed into text field \"EX 120\" (editing).");
  EXPECT_EQ(sample_->field->text(), "EX 120");
  EXPECT_EQ(message("type 4 \u00e9"), "Typed into text field \"EX 120\u00e9\" (editing).");
  EXPECT_EQ(message("clear 4"),
            "Cleared text field, empty, placeholder \"Unit number\" (editing).");
  EXPECT_EQ(sample_->field->text(), "");
  EXPECT_EQ(message("return"), "Pressed return.");
  EXPECT_FALSE(sample_->field->isEditing());
}

// One dot a character.
std::string dots(std::size_t count) {
  std::string text;
  for (; count > 0; --count) text += "\u2022";
  return text;
}

// echoed is what the interpreter repeats of a line. It shows typed text only when the number names
// an existing item that is a text field not set to secure entry. An unknown number, a non-field or
// a secure field gets one bullet per character, with é counted once. Tabs, no-break and
// ideographic spaces and line separators all split words and come back as single spaces.
// Characters that cannot split leave the text after the digits masked. With no recognised command
// the whole line is masked, and commented-out type lines are masked too.
TEST_F(CommandInterpreterTest, ATypedTextIsEchoedInClearOnlyForAFieldKnownNotToBeSecret) {
  using namespace std::string_literals;
  const struct {
    std::string line;
    bool secure;  // item 4, the sample's field
    std::string echoed;
  } cases[] = {
      {"type 4 EX 120", false, "type 4 EX 120"},
      {"type 4 Pass 99", true, "type 4 " + dots(7)},
      // A script ahead of the screen: nothing says the item is no password field.
      {"type 42 Pass 99", false, "type 42 " + dots(7)},
      {"type 1 Pass", false, "type 1 " + dots(4)},
      {"type 4", true, "type 4"},
      // No item number: whatever follows the command may be the text.
      {"type x P\u00e9", false, "type " + dots(4)},
      {"type Harvest-Demo-24", false, "type " + dots(15)},
      // White space of any kind parts words.
      {"type 4\tPass 99", true, "type 4 " + dots(7)},
      {"type\t42\tPass", false, "type 42 " + dots(4)},
      {"type 4\u00a0Pass", true, "type 4 " + dots(4)},
      {"type\u00a04\u00a0EX 120", false, "type 4 EX 120"},
      {"type 4\u3000Pass", true, "type 4 " + dots(4)},
      {"type 4\u2028Pass", true, "type 4 " + dots(4)},
      {"type 4\u2029Pass", false, "type 4 Pass"},
      {"type 4\u202fPass\u205f99", true, "type 4 " + dots(7)},
      // What can't part words leaves the text glued to the number: it shows as dots all the same.
      {"type 4\0Pass"s, false, "type 4 " + dots(5)},
      {"type 4\xa0Pass", false, "type 4 " + dots(5)},
      {"type 4\u200bPass", false, "type 4 " + dots(5)},
      // No command: the whole line may be the text.
      {"typ 4 Pass", true, dots(10)},
      {"type\0 4 Pass"s, true, dots(12)},
      {"Pass", false, dots(4)},
      // A type line put out of use.
      {"# type 4 Pass", true, "# type 4 " + dots(4)},
      {"#type 42 Pass", false, "# type 42 " + dots(4)},
      {"# settled", false, "# settled"},
      {"tap 1", false, "tap 1"},
      {"tap\u20281", false, "tap 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // echoed depends on the live field's secure flag, so each case sets the flag before asking.
    sample_->field->setSecureTextEntry(c.secure);
    EXPECT_EQ(CommandInterpreter::echoed(c.line), c.echoed);
  }
}

// For each line, the text after the unknown item 42 must stay out of the failure message, whatever
// white space separated it.
TEST_F(CommandInterpreterTest, AnyWhiteSpacePartsATypeLineSoItsTextIsTypedAndNeverInAMessage) {
  using namespace std::string_literals;
  sample_->field->setSecureTextEntry(true);
  for (const auto& line : {"type 42\tSecretOne-1"s, "type\t42\tSecretOne-1"s,
                           "type 42 \t SecretOne-1"s, "type 42\u00a0SecretOne-1"s,
                           "type\u300042\u3000SecretOne-1"s, "type 42\u2028SecretOne-1"s}) {
    SCOPED_TRACE(line);
    const auto outcome = run(line);
    EXPECT_TRUE(outcome.failed);
    EXPECT_THAT(outcome.message, StartsWith("There is no item 42;"));
    EXPECT_THAT(outcome.message, ::testing::Not(HasSubstr("SecretOne")));
  }
  // A number the text is glued to, or no number, or no command: none of it is repeated.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"type 4\0SecretOne-1"s, "Say which text field by its number, then the text: type N TEXT."},
      {"type 4\xa0SecretOne-1", "Say which text field by its number, then the text: type N TEXT."},
      {"type SecretOne-1", "Say which text field by its number, then the text: type N TEXT."},
      {"type\0 4 SecretOne-1"s, "Unknown command; type help for the list."},
      {"typeSecretOne", "Unknown command; type help for the list."},
  };
  // Lines that do not parse as "type N TEXT" are refused with fixed wording that never quotes the
  // line. None of them typed anything, as the still-empty field shows.
  for (const auto& [line, message] : refused) {
    SCOPED_TRACE(line);
    const auto outcome = run(line);
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.message, message);
  }
  EXPECT_EQ(sample_->field->text().value_or(""), "");
  // On a secure field the typed text is still entered in full; only the reply masks it, with 11
  // bullets for SecretOne-1. The field is emptied first so each reply shows only that one entry.
  for (const auto& line : {"type 4\tSecretOne-1"s, "type\u00a04\u3000SecretOne-1"s}) {
    SCOPED_TRACE(line);
    sample_->field->setText("");
    EXPECT_EQ(message(line), "Typed into text field \"" + dots(11) + "\" (editing).");
    EXPECT_EQ(sample_->field->text(), "SecretOne-1");
  }
}

// With only the root on screen there is no back button. tap 2 pushes the unit list, which is
// settled after 0.35 seconds. "row N" picks from the only table, while "row 1 3" names the table
// as item 1 and picks its third row. back pops the list.
TEST_F(CommandInterpreterTest, PicksTableRowsAndGoesBack) {
  EXPECT_EQ(message("back"), "There is no back button on screen.");
  run("tap 2");
  testing::advance(0.35);
  auto list = std::dynamic_pointer_cast<samples::UnitListScreen>(testing::topScreen());
  ASSERT_TRUE(list);

  EXPECT_EQ(message("row 2"), "Picked row 2.");
  EXPECT_EQ(list->picked, "Wheel loader 8");
  EXPECT_EQ(message("row 1 3"), "Picked row 3.") << "row TABLE N names the table's item";
  EXPECT_EQ(list->picked, "Crawler crane 3");

  EXPECT_EQ(message("back"), "Went back.");
  testing::advance(0.35);
  EXPECT_EQ(testing::topScreen(), sample_);
}

// Row numbers count from 1, so "scroll 25" puts index path (0, 24) at the top, and the offset
// equals that row's origin y. "scroll 1 1" returns to the top without picking anything.
TEST_F(CommandInterpreterTest, ScrollsARowToTheTopOfItsTable) {
  run("tap 2");
  testing::advance(0.35);
  auto list = std::dynamic_pointer_cast<samples::UnitListScreen>(testing::topScreen());
  ASSERT_TRUE(list);
  list->units.clear();
  for (int unit = 1; unit <= 40; ++unit) list->units.push_back("Unit " + std::to_string(unit));
  list->table->reloadData();
  testing::drain();

  EXPECT_EQ(message("scroll 25"), "Scrolled to row 25.");
  EXPECT_EQ(list->table->contentOffset().y, list->table->rectForRow({0, 24}).origin.y);
  EXPECT_EQ(list->table->indexPathsForVisibleRows().front(), (IndexPath{0, 24}));
  EXPECT_EQ(message("scroll 1 1"), "Scrolled to row 1.") << "scroll TABLE N names the table";
  EXPECT_EQ(list->table->contentOffset().y, 0);
  EXPECT_TRUE(list->picked.empty()) << "scrolling picks nothing";
  // Row 41 of 40 is out of range, a bare "scroll" lacks a row, and on the list screen item 2 is
  // the back button, not a table.
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"scroll 41", "The table has no row 41."},
      {"scroll", "Say which row: scroll N, or scroll TABLE N."},
      {"scroll 2 1", "Item 2 is not a table: it is [Back]."},
  };
  for (const auto& [line, expected] : refused) {
    const auto outcome = run(line);
    EXPECT_TRUE(outcome.failed) << line;
    EXPECT_EQ(outcome.message, expected) << line;
  }
}

// A screen that shows a navigation of its own inside its view, as a side-menu container does.
class ContainerScreen : public UIViewController {
 public:
  explicit ContainerScreen(std::shared_ptr<UINavigationController> inner)
      : inner_(std::move(inner)) {}
  // Embeds the navigation in the usual order: addChild, frame and add the view, then didMove, so
  // the inner stack is a child in both the controller tree and the view tree.
  void viewDidLoad() override {
    addChild(inner_);
    inner_->view()->setFrame(view()->bounds());
    view()->addSubview(inner_->view());
    inner_->didMove(this);
  }

 private:
  std::shared_ptr<UINavigationController> inner_;
};

// A screen that draws its own back button first on the bar's left side, as the app's do.
class OwnBackScreen : public UIViewController {
 public:
  // A custom 35 by 30 button is the first left bar item. Each tap counts in backTaps and pops the
  // stack, so the test can tell this button was the one used.
  void viewDidLoad() override {
    auto button = std::make_shared<UIButton>(UIButton::ButtonType::custom);
    button->setFrame(CGRect(0, 0, 35, 30));
    button->addAction(
        [this](UIControl&) {
          ++backTaps;
          navigationController()->popViewController(true);
        },
        UIControl::touchUpInside);
    navigationItem().setLeftBarButtonItems({std::make_shared<UIBarButtonItem>(button)});
  }
  int backTaps = 0;
};

// The outer stack hides its bar, so the only bar on screen sits inside the container, and back
// must search the top screen's view to find it. Before the push, the sample is the inner root and
// has no back button. On OwnBackScreen, back taps the screen's own left bar button.
TEST(CommandInterpreterInAContainer, BackFindsTheNavigationBarNestedInTheTopScreen) {
  testing::UITestEnvironment environment;
  auto sample = std::make_shared<samples::SampleScreen>();
  auto inner = samples::sampleStack(sample);
  auto outer = std::make_shared<UINavigationController>(std::make_shared<ContainerScreen>(inner));
  outer->setNavigationBarHidden(true);
  const auto window = testing::showInWindow(outer);
  CommandInterpreter interpreter;
  // Works like the fixture's run: execute, then drain.
  const auto run = [&](const std::string& line) {
    auto outcome = interpreter.execute(line);
    testing::drain();
    return outcome;
  };

  EXPECT_EQ(run("back").message, "There is no back button on screen.");
  run("tap 2");
  testing::advance(0.35);
  ASSERT_TRUE(std::dynamic_pointer_cast<samples::UnitListScreen>(inner->topViewController()));
  EXPECT_EQ(run("back").message, "Went back.");
  testing::advance(0.35);
  EXPECT_EQ(inner->topViewController(), sample);

  auto own = std::make_shared<OwnBackScreen>();
  inner->pushViewController(own, false);
  testing::drain();
  EXPECT_EQ(run("back").message, "Went back.");
  testing::advance(0.35);
  EXPECT_EQ(own->backTaps, 1) << "the screen's own back button";
  EXPECT_EQ(inner->topViewController(), sample);
}

// Rows count from 1: "spin 5 3" chooses the third of four rows.
TEST_F(CommandInterpreterTest, SpinsThePickerToARowCountedFromOne) {
  EXPECT_EQ(message("spin 5 3"), "Turned the picker to picker \"Earthmoving\" (row 3 of 4).");
  EXPECT_EQ(sample_->categories->chosen, "Earthmoving");
}

// Each refusal is a failure with fixed wording. A word where a number belongs is treated as a
// missing item, and wait takes a plain number of seconds from 0 to 3600, so -1 and 1s are refused.
// "Units: 0" at the end shows that none of these lines acted.
TEST_F(CommandInterpreterTest, RefusesCommandsItCannotCarryOut) {
  const std::vector<std::pair<std::string, std::string>> refused = {
      {"tap 9", "There is no item 9; items go from 1 to 5."},
      {"tap x", "There is no item x; items go from 1 to 5."},
      {"tap", "Say which item, by its number in the list."},
      {"type 1 abc", "Item 1 is not a text field: it is [Count]."},
      {"clear 3", "Item 3 is not a text field: it is [Logout]."},
      {"spin 1 2", "Item 1 is not a picker: it is [Count]."},
      {"spin 5 9", "The picker has no row 9."},
      {"spin 5 1 2", "The picker has no wheel 2."},
      {"spin 5", "Say which row: spin N ROW, or spin N ROW WHEEL."},
      {"row 1", "There is no table on screen."},
      {"alert Yes", "No alert is showing."},
      {"wait", "Say how long to wait: wait SECONDS, from 0 to 3600."},
      {"wait -1", "Say how long to wait: wait SECONDS, from 0 to 3600."},
      {"wait 1s", "Say how long to wait: wait SECONDS, from 0 to 3600."},
      {"snap", "Say where to save it: snap FILE.png."},
      {"snap screen.jpg", "Say where to save it: snap FILE.png."},
      {"open", "Say which URL: open URL, such as the address a sign-in redirected to."},
      {"open not a url", "Say which URL: open URL, such as the address a sign-in redirected to."},
      {"dance", "Unknown command; type help for the list."},
  };
  for (const auto& [line, expected] : refused) {
    const auto outcome = run(line);
    EXPECT_TRUE(outcome.failed) << line;
    EXPECT_EQ(outcome.message, expected) << line;
  }
  EXPECT_EQ(sample_->label->text(), "Units: 0");
}

// An unknown action name is answered with the names the alert does have, each quoted.
TEST_F(CommandInterpreterTest, AlertNamesTheActionsItHas) {
  run("tap 3");
  EXPECT_EQ(message("alert Maybe"), "The alert has no action \"Maybe\"; it has \"No\", \"Yes\".");
}

// wait reports its seconds in the outcome, quit sets the quit flag, and help lists command usage.
// Blank lines and lines starting with #, even with no space after it, do nothing and say nothing.
TEST_F(CommandInterpreterTest, WaitQuitHelpCommentsAndBlankLines) {
  EXPECT_EQ(run("wait 0.5").waitSeconds, 0.5);
  EXPECT_TRUE(run("quit").quit);
  EXPECT_THAT(message("help"), HasSubstr("  spin N R          turn picker N to row R"));
  EXPECT_THAT(message("help"), HasSubstr("  scroll R          scroll row R of the table on top"));
  for (const char* nothing : {"", "   ", "# a note", "#tap 1"}) {
    const auto outcome = run(nothing);
    EXPECT_FALSE(outcome.failed || outcome.quit) << nothing;
    EXPECT_EQ(outcome.message, "") << nothing;
  }
  EXPECT_EQ(sample_->label->text(), "Units: 0");
}

// Snapshots are saved under the folder given to the interpreter, and the reply states the pixel
// size. A relative path that climbs out of the folder fails, as does an absolute path, and nothing
// is written outside.
TEST_F(CommandInterpreterTest, SnapshotsGoInsideTheirFolder) {
  tests::TempHome home;
  const auto folder = home.path() / "snaps";
  CommandInterpreter interpreter(folder);
  EXPECT_EQ(interpreter.execute("snap first.png").message,
            "Saved " + (folder / "first.png").string() + " (750 x 1334 pixels).");
  EXPECT_TRUE(std::filesystem::exists(folder / "first.png"));
  EXPECT_TRUE(interpreter.execute("snap ../outside.png").failed);
  EXPECT_TRUE(interpreter.execute("snap /tmp/outside.png").failed);
  EXPECT_FALSE(std::filesystem::exists(home.path() / "outside.png"));
}

// Swiping left goes to the next page and right to the previous one, as a finger would. Right on
// the first page does nothing, and up is refused for pages.
TEST_F(CommandInterpreterTest, SwipesThroughThePagesOnScreen) {
  EXPECT_EQ(message("swipe left"), "There are no pages on screen to swipe.");
  auto source = std::make_shared<samples::TutorialPages>();
  auto pages = std::make_shared<UIPageViewController>();
  pages->setDataSource(source);
  pages->setViewControllers({samples::TutorialPages::pageAt(0)},
                            UIPageViewController::NavigationDirection::forward, false);
  window_->setRootViewController(pages);
  testing::drain();

  EXPECT_EQ(message("swipe left"), "Swiped to the next page.");
  testing::advance(0.35);
  EXPECT_TRUE(testing::findByText("Page 2"));
  EXPECT_EQ(message("swipe right"), "Swiped to the previous page.");
  testing::advance(0.35);
  EXPECT_EQ(message("swipe right"), "Nothing happened: this is the first page.");
  EXPECT_TRUE(testing::findByText("Page 1"));
  EXPECT_TRUE(run("swipe up").failed);
}

// The content is twice the window's height, with a button near its bottom, so the button is out of
// sight at first. swipe up scrolls the content down: two swipes reach maximumOffsetY and the third
// reports the end. swipe down mirrors this back to 0.
TEST_F(CommandInterpreterTest, SwipesAScrollingScreenToWhatLiesBelowAndBack) {
  EXPECT_EQ(message("swipe up"), "There is nothing on screen to scroll.");
  const auto area = window_->bounds();
  auto scroll = std::make_shared<UIScrollView>(area);
  scroll->setClipsToBounds(true);
  scroll->setContentSize({area.width(), area.height() * 2});
  auto below = std::make_shared<UIButton>(UIButton::ButtonType::system,
                                          CGRect(16, area.height() * 2 - 60, 200, 44));
  below->setTitle("Below");
  scroll->addSubview(below);
  auto screen = std::make_shared<UIViewController>();
  screen->setView(scroll);
  window_->setRootViewController(screen);
  testing::drain();
  // True when the button is listed and not flagged as out of sight.
  const auto listed = [&] {
    for (const auto& item : findActionables(*window_)) {
      if (item.view == below) return !item.outOfSight;
    }
    return false;
  };
  EXPECT_FALSE(listed()) << "out of sight";

  EXPECT_EQ(message("swipe up"), "Scrolled down.");
  EXPECT_EQ(message("swipe up"), "Scrolled down.");
  EXPECT_EQ(scroll->contentOffset().y, scroll->maximumOffsetY());
  EXPECT_EQ(message("swipe up"), "Nothing happened: this is the end.");
  EXPECT_TRUE(listed());
  EXPECT_EQ(message("swipe down"), "Scrolled up.");
  EXPECT_EQ(message("swipe down"), "Scrolled up.");
  EXPECT_EQ(scroll->contentOffset().y, 0);
  EXPECT_EQ(message("swipe down"), "Nothing happened: this is the top.");
}

// What a scroll view holds below its visible part is listed as out of sight, and `scroll to`
// brings it up as a finger's drag would; `scroll down` and `up` move tables and screens alike.
TEST_F(CommandInterpreterTest, ScrollsAnyScrollViewToAnItemListedOutOfSight) {
  // The button is listed but flagged as out of sight, and tap refuses it while pointing to "scroll
  // to". After "scroll to", its bottom edge fits in the visible part and the flag goes. A second
  // "scroll to" changes nothing, and tap then reaches the button. Two "scroll up" commands return
  // to 0, and "scroll" with a number still wants a table.
  const auto area = window_->bounds();
  auto scroll = std::make_shared<UIScrollView>(area);
  scroll->setContentSize({area.width(), area.height() * 2});
  auto below = std::make_shared<UIButton>(UIButton::ButtonType::system,
                                          CGRect(16, area.height() * 2 - 60, 200, 44));
  below->setTitle("Below");
  int taps = 0;
  below->addAction([&taps](UIControl&) { ++taps; }, UIControl::touchUpInside);
  scroll->addSubview(below);
  auto screen = std::make_shared<UIViewController>();
  screen->setView(scroll);
  window_->setRootViewController(screen);
  testing::drain();

  EXPECT_EQ(formatActionList(findActionables(*window_)), " 1 [Below] (out of sight below)\n");
  const auto refused = run("tap 1");
  EXPECT_TRUE(refused.failed);
  EXPECT_EQ(refused.message, "Item 1 is out of sight below: scroll to 1 brings it into view.");
  EXPECT_EQ(taps, 0);

  EXPECT_EQ(message("scroll to 1"), "Scrolled item 1 into view.");
  EXPECT_LE(below->frame().maxY(), scroll->contentOffset().y + area.height());
  EXPECT_GT(scroll->contentOffset().y, 0);
  EXPECT_EQ(formatActionList(findActionables(*window_)), " 1 [Below]\n");
  EXPECT_EQ(message("scroll to 1"), "Nothing happened: item 1 is in view already.");
  EXPECT_EQ(message("tap 1"), "Tapped [Below].");
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(message("scroll up"), "Scrolled up.");
  EXPECT_EQ(message("scroll up"), "Scrolled up.");
  EXPECT_EQ(scroll->contentOffset().y, 0);
  EXPECT_THAT(message("scroll 1"), StartsWith("There is no table")) << "rows stay with tables";
}

// One "scroll down" moves the offset past half the table's height. One "scroll up" then returns to
// 0, and another reports the top.
TEST_F(CommandInterpreterTest, ScrollDownMovesTheTableOnTopByMostOfAScreenful) {
  run("tap 2");
  testing::advance(0.35);
  auto list = std::dynamic_pointer_cast<samples::UnitListScreen>(testing::topScreen());
  ASSERT_TRUE(list);
  list->units.clear();
  for (int unit = 1; unit <= 40; ++unit) list->units.push_back("Unit " + std::to_string(unit));
  list->table->reloadData();
  testing::drain();

  EXPECT_EQ(message("scroll down"), "Scrolled down.");
  EXPECT_GT(list->table->contentOffset().y, list->table->bounds().height() / 2);
  EXPECT_EQ(message("scroll up"), "Scrolled up.");
  EXPECT_EQ(list->table->contentOffset().y, 0);
  EXPECT_EQ(message("scroll up"), "Nothing happened: this is the top.");
}

// With the test environment set up but no window shown, a tap fails because nothing is on screen.
TEST(CommandInterpreterWithoutWindowTest, SaysNothingIsOnScreen) {
  testing::UITestEnvironment environment;
  const auto outcome = CommandInterpreter().execute("tap 1");
  EXPECT_TRUE(outcome.failed);
  EXPECT_EQ(outcome.message, "Nothing is on screen yet.");
}

// A launched app that takes the links of its own scheme, as the app takes sign-in redirects.
class LinkTakingDelegate : public UIApplicationDelegate {
 public:
  // Launching succeeds, so the app is running and can receive URLs.
  bool didFinishLaunching(UIApplication&) override { return true; }
  // Records every URL it is given and accepts only those starting with its own scheme prefix.
  bool openURL(UIApplication&, const std::string& url, const OpenURLOptions&) override {
    opened.push_back(url);
    return url.starts_with("msauth.sample://");
  }
  std::vector<std::string> opened;
};

// open hands the URL to the launched app's delegate. A refusal by the delegate is reported as
// "Nothing happened" rather than a failure, and both URLs reach the delegate in order.
TEST(CommandInterpreterOpenTest, HandsTheURLToTheLaunchedApp) {
  testing::UITestEnvironment environment;
  auto delegate = std::make_shared<LinkTakingDelegate>();
  // launch takes a factory that returns the delegate, and the test keeps its own pointer to read
  // the opened list.
  ASSERT_TRUE(testing::launch({[delegate] { return delegate; }, {}}));
  CommandInterpreter interpreter;

  const auto taken = interpreter.execute("open msauth.sample://auth?code=c1&state=s1");
  EXPECT_FALSE(taken.failed);
  EXPECT_EQ(taken.message, "Handed the URL to the app.");
  const auto refused = interpreter.execute("open https://elsewhere.example/");
  EXPECT_FALSE(refused.failed) << "the app saying no is something a person sees, not a typo";
  EXPECT_EQ(refused.message, "Nothing happened: the app did not take the URL.");
  EXPECT_EQ(delegate->opened, (std::vector<std::string>{"msauth.sample://auth?code=c1&state=s1",
                                                        "https://elsewhere.example/"}));
}

}  // namespace
}  // namespace platform::ui::frontend
