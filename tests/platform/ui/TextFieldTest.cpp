/*
 * Tests the text field's editing lifecycle. Each test gets two fields on one screen shown in a
 * window. Each field has a logging delegate and control-event actions that all append to one
 * shared vector, so a test can assert the exact interleaving of delegate questions and events.
 * Tests drive input through the testing helpers (type, paste, replace, clear, return, end
 * editing). They then check the text, the selection, responder state and the log, flipping the
 * delegates' public switches to make a question fail.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/InputTesting.h"
#include "platform/ui/testing/UITesting.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;

// Logs every question and answers as told; refuses a change that would make the text longer
// than `maxCharacters`.
class LoggingDelegate : public UITextFieldDelegate {
 public:
  // The log is shared with the other delegate and the fixture's actions so all entries land in one
  // ordered vector; the name prefixes each entry, as in "a.shouldBegin".
  explicit LoggingDelegate(std::string name, std::shared_ptr<std::vector<std::string>> log)
      : name_(std::move(name)), log_(std::move(log)) {}

  bool textFieldShouldBeginEditing(UITextField&) override {
    note("shouldBegin");
    return allowBegin;
  }
  void textFieldDidBeginEditing(UITextField&) override { note("didBegin"); }
  bool textFieldShouldEndEditing(UITextField&) override {
    note("shouldEnd");
    return allowEnd;
  }
  void textFieldDidEndEditing(UITextField& field) override {
    // A field with no text is logged as "?".
    note("didEnd " + field.text().value_or("?"));
  }
  bool textFieldShouldChangeCharacters(UITextField& field, NSRange range,
                                       const std::string& replacement) override {
    // The field's text before the change is logged so a test can see what the delegate saw,
    // including a change it then refuses.
    std::string before = field.text().value_or("");
    note("change " + std::to_string(range.location) + "+" + std::to_string(range.length) + " \"" +
         replacement + "\" on \"" + before + "\"");
    // The new length is the old size minus the replaced length plus the replacement's size; with
    // maxBytes 3, typing "d" on "abc" at 3+0 gives 3 - 0 + 1 = 4, so the change is refused.
    return before.size() - range.length + replacement.size() <= maxBytes;
  }
  bool textFieldShouldClear(UITextField&) override {
    note("shouldClear");
    return allowClear;
  }
  bool textFieldShouldReturn(UITextField&) override {
    note("shouldReturn");
    return true;
  }

  // Public switches a test sets before driving input to make the matching question answer no.
  bool allowBegin = true;
  bool allowEnd = true;
  bool allowClear = true;
  // The default of 100 is above every text the tests type, so only a test that lowers it sees a
  // refusal.
  std::size_t maxBytes = 100;

 private:
  // Each entry is prefixed with the delegate's name, so the two delegates' entries can be told
  // apart in the shared log.
  void note(const std::string& entry) { log_->push_back(name_ + "." + entry); }

  std::string name_;
  std::shared_ptr<std::vector<std::string>> log_;
};

class TextFieldTest : public ::testing::Test {
 protected:
  // Fields are added to the screen and wired to the log before the window is shown, so both are on
  // screen with their delegates and actions in place when a test starts.
  TextFieldTest() {
    // Iterates over pointers to the shared pointers, so each field is reached through a double
    // dereference.
    for (auto* field : {&first_, &second_}) {
      screen_->view()->addSubview(*field);
      (*field)->addAction([this](UIControl&) { log_->push_back("event changed"); },
                          UIControl::editingChanged);
      (*field)->addAction([this](UIControl&) { log_->push_back("event begin"); },
                          UIControl::editingDidBegin);
      (*field)->addAction([this](UIControl&) { log_->push_back("event end"); },
                          UIControl::editingDidEnd);
      (*field)->addAction([this](UIControl&) { log_->push_back("event return"); },
                          UIControl::editingDidEndOnExit);
    }
    // The fixture keeps both delegates alive for the whole test through its own members.
    first_->setDelegate(firstDelegate_);
    second_->setDelegate(secondDelegate_);
    window_ = testing::showInWindow(screen_);
  }

  // Declared first, so it is constructed before and destroyed after every other member.
  testing::UITestEnvironment environment_;
  // Must be declared before the delegates: their initializers copy this pointer, and a later
  // declaration would hand them a null one.
  std::shared_ptr<std::vector<std::string>> log_ = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<UITextField> first_ = std::make_shared<UITextField>(CGRect(16, 100, 300, 40));
  std::shared_ptr<UITextField> second_ = std::make_shared<UITextField>(CGRect(16, 200, 300, 40));
  std::shared_ptr<LoggingDelegate> firstDelegate_ = std::make_shared<LoggingDelegate>("a", log_);
  std::shared_ptr<LoggingDelegate> secondDelegate_ = std::make_shared<LoggingDelegate>("b", log_);
  std::shared_ptr<UIViewController> screen_ = std::make_shared<UIViewController>();
  std::shared_ptr<UIWindow> window_;
};

// The begin questions and event come once, then each keystroke asks the delegate before its change
// event; the second key is an insertion at 1+0 on "a".
TEST_F(TextFieldTest, TypingAsksBeforeEveryKeystrokeAndReportsEachChange) {
  ASSERT_TRUE(testing::typeText(first_, "ab"));
  EXPECT_THAT(
      *log_, ElementsAre("a.shouldBegin", "a.didBegin", "event begin", "a.change 0+0 \"a\" on \"\"",
                         "event changed", "a.change 1+0 \"b\" on \"a\"", "event changed"));
  EXPECT_EQ(first_->text(), "ab");
  EXPECT_TRUE(first_->isFirstResponder());
  EXPECT_EQ(window_->firstResponder(), first_);
}

// The fourth key is refused (3 - 0 + 1 > 3). It still reaches the delegate but fires no change
// event, and pasting "xyz" (3 + 3 > 3) is refused whole.
TEST_F(TextFieldTest, ARefusedChangeKeepsTheTextAfterTheDelegateHasSeenIt) {
  firstDelegate_->maxBytes = 3;
  testing::typeText(first_, "abcd");
  EXPECT_EQ(first_->text(), "abc");
  EXPECT_EQ(std::count(log_->begin(), log_->end(), "event changed"), 3);
  EXPECT_EQ(log_->back(), "a.change 3+0 \"d\" on \"abc\"") << "the delegate saw the refused key";
  EXPECT_FALSE(testing::paste(first_, "xyz"));
  EXPECT_EQ(first_->text(), "abc");
}

// In UTF-8 "aé" is 3 bytes but 2 characters, so the euro sign's range 2+0 and the caret at 3 count
// characters.
TEST_F(TextFieldTest, RangesCountCharactersNotBytes) {
  testing::typeText(first_, "aé€");
  EXPECT_EQ(log_->back(), "event changed");
  EXPECT_THAT(*log_, ::testing::Contains("a.change 2+0 \"€\" on \"aé\""));
  EXPECT_EQ(first_->selectedRange(), (NSRange{3, 0}));

  ASSERT_TRUE(testing::replace(first_, {1, 1}, "ü"));
  EXPECT_EQ(first_->text(), "aü€");
  ASSERT_TRUE(testing::deleteBackward(first_));
  EXPECT_EQ(first_->text(), "a€") << "the caret stood after the replacement";
  // The second-to-last entry is the delegate's question, since a change event follows it; deleting
  // backward from caret 2 removes the one character before it.
  EXPECT_EQ(log_->at(log_->size() - 2), "a.change 1+1 \"\" on \"aü€\"");
}

// Replacing 3 characters at 7 with "45" leaves the caret at 7 + 2 = 9, where the typed "6" lands.
TEST_F(TextFieldTest, ReplacingARangeLeavesTheCaretAfterTheNewText) {
  first_->setText("serial 123");
  testing::replace(first_, {7, 3}, "45");
  EXPECT_EQ(first_->text(), "serial 45");
  EXPECT_EQ(first_->selectedRange(), (NSRange{9, 0}));
  testing::typeText(first_, "6");
  EXPECT_EQ(first_->text(), "serial 456");
}

// While not editing, whileEditing hides the button; with always, a refused clear still starts
// editing, and an allowed one asks then fires one change event.
TEST_F(TextFieldTest, TheClearButtonAsksFirstAndShowsOnlyAsItsModeSays) {
  first_->setText("abc");
  EXPECT_FALSE(testing::tapClear(first_)) << "mode never";
  first_->setClearButtonMode(UITextField::ViewMode::whileEditing);
  EXPECT_FALSE(first_->isClearButtonShown());
  first_->setClearButtonMode(UITextField::ViewMode::always);

  firstDelegate_->allowClear = false;
  EXPECT_FALSE(testing::tapClear(first_));
  EXPECT_EQ(first_->text(), "abc");
  EXPECT_TRUE(first_->isEditing()) << "tapping the button started editing";

  firstDelegate_->allowClear = true;
  log_->clear();
  ASSERT_TRUE(testing::tapClear(first_));
  EXPECT_EQ(first_->text(), "");
  EXPECT_THAT(*log_, ElementsAre("a.shouldClear", "event changed"));
  EXPECT_FALSE(first_->isClearButtonShown()) << "nothing left to clear";
}

// The first shouldEnd comes from the refused resign, the second from endEditing; once editing has
// ended, return is not handled.
TEST_F(TextFieldTest, ReturnAsksTheDelegateAndEndingEditingTellsIt) {
  testing::typeText(first_, "x");
  log_->clear();
  ASSERT_TRUE(testing::pressReturn(first_));
  EXPECT_THAT(*log_, ElementsAre("a.shouldReturn", "event return"));
  EXPECT_TRUE(first_->isEditing()) << "return alone does not end editing";

  log_->clear();
  firstDelegate_->allowEnd = false;
  EXPECT_FALSE(first_->resignFirstResponder());
  EXPECT_TRUE(first_->isEditing());
  firstDelegate_->allowEnd = true;
  ASSERT_TRUE(testing::endEditing());
  EXPECT_THAT(*log_, ElementsAre("a.shouldEnd", "a.shouldEnd", "a.didEnd x", "event end"));
  EXPECT_FALSE(first_->isEditing());
  EXPECT_EQ(window_->firstResponder(), nullptr);
  EXPECT_FALSE(testing::pressReturn(first_));
}

// The second field is asked first, then the first field ends, then the second begins; typing the
// empty string only focuses the field.
TEST_F(TextFieldTest, OneFieldPerWindowIsEdited) {
  testing::typeText(first_, "a");
  log_->clear();
  ASSERT_TRUE(testing::typeText(second_, ""));
  EXPECT_THAT(*log_, ElementsAre("b.shouldBegin", "a.shouldEnd", "a.didEnd a", "event end",
                                 "b.didBegin", "event begin"));
  EXPECT_FALSE(first_->isEditing());
  EXPECT_EQ(window_->firstResponder(), second_);
}

// The cover spans the whole 375 by 667 screen and is added after the fields, so it lies on top of
// them.
TEST_F(TextFieldTest, EditingDoesNotStartWhenRefusedDisabledOrCovered) {
  firstDelegate_->allowBegin = false;
  EXPECT_FALSE(testing::typeText(first_, "a"));
  EXPECT_EQ(first_->text(), "");

  second_->setEnabled(false);
  EXPECT_FALSE(testing::typeText(second_, "a"));
  second_->setEnabled(true);
  auto cover = std::make_shared<UIView>(CGRect(0, 0, 375, 667));
  screen_->view()->addSubview(cover);
  EXPECT_FALSE(testing::typeText(second_, "a"));
  EXPECT_FALSE(second_->isEditing());
}

// The input view joins the window only while editing, along the bottom of the 667-high screen at
// the field's default input height.
TEST_F(TextFieldTest, TheInputViewTakesTheKeyboardsPlaceWhileEditing) {
  auto wheel = std::make_shared<UIView>();
  first_->setInputView(wheel);
  EXPECT_EQ(wheel->window(), nullptr);
  testing::typeText(first_, "");
  EXPECT_TRUE(first_->isShowingInputView());
  EXPECT_EQ(wheel->window(), window_.get());
  EXPECT_EQ(wheel->frame(), CGRect(0, 667 - UITextField::defaultInputViewHeight, 375,
                                   UITextField::defaultInputViewHeight));
  testing::endEditing();
  EXPECT_EQ(wheel->window(), nullptr);
}

// Removal ends editing without asking shouldEnd: only didEnd and the end event are logged.
TEST_F(TextFieldTest, LeavingTheWindowEndsEditing) {
  testing::typeText(first_, "q");
  log_->clear();
  first_->removeFromSuperview();
  EXPECT_FALSE(first_->isEditing());
  EXPECT_THAT(*log_, ElementsAre("a.didEnd q", "event end"));
}

// Setting the plain placeholder fills the attributed one, and setting the attributed one updates
// the plain string.
TEST_F(TextFieldTest, TextAndPlaceholdersAsTheFieldKeepsThem) {
  first_->setText(std::nullopt);
  EXPECT_EQ(first_->text(), "") << "no text reads as the empty text";
  first_->setPlaceholder("Search");
  ASSERT_TRUE(first_->attributedPlaceholder());
  EXPECT_EQ(first_->attributedPlaceholder()->string(), "Search");
  first_->setAttributedPlaceholder(
      NSAttributedString("Serial #", {.foregroundColor = UIColor::red()}));
  EXPECT_EQ(first_->placeholder(), "Serial #");
  EXPECT_THAT(testing::dump(*first_), ::testing::HasSubstr("placeholder=\"Serial #\""));
}

// The dump shows one bullet per character: "pässwörd" is 8 characters, though 10 bytes in UTF-8.
TEST_F(TextFieldTest, SecureTextNeverShowsInDumps) {
  second_->setSecureTextEntry(true);
  testing::typeText(second_, "pässwörd");
  EXPECT_EQ(second_->text(), "pässwörd");
  std::string shown = testing::dump();
  EXPECT_THAT(shown, ::testing::Not(::testing::HasSubstr("pässwörd")));
  EXPECT_THAT(shown, ::testing::HasSubstr("text=\"••••••••\" editing"));
  EXPECT_EQ(testing::findByText("pässwörd"), nullptr);
}

// In the 300 by 40 field the left view sits at x 0 with y (40 - 20) / 2 = 10. The right view,
// shown only while editing, sits at x 300 - 30 = 270 with y (40 - 10) / 2 = 15.
TEST_F(TextFieldTest, SideViewsShowInTheirRectanglesAsTheirModesSay) {
  auto left = std::make_shared<UIView>(CGRect(0, 0, 20, 20));
  auto right = std::make_shared<UIView>(CGRect(0, 0, 30, 10));
  first_->setLeftView(left);
  first_->setLeftViewMode(UITextField::ViewMode::always);
  first_->setRightView(right);
  first_->setRightViewMode(UITextField::ViewMode::whileEditing);
  first_->layoutIfNeeded();
  EXPECT_EQ(left->superview(), first_);
  EXPECT_EQ(left->frame(), CGRect(0, 10, 20, 20));
  EXPECT_EQ(right->superview(), nullptr);

  testing::typeText(first_, "");
  first_->layoutIfNeeded();
  EXPECT_EQ(right->frame(), CGRect(270, 15, 30, 10));
  first_->setLeftView(nullptr);
  EXPECT_EQ(left->superview(), nullptr);
}

}  // namespace
}  // namespace platform::ui
