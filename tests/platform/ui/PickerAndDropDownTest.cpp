/*
 * Checks a picker used as a text field's input view, and a drop-down list anchored to a view. A
 * single object serves as the picker's data source and delegate, recording titles asked for and
 * rows selected. Drop-down tests place an anchor field and a full-width button below it on a shown
 * screen. They open the list, then check its frame, the picked row, the dismissal modes, the
 * shared row look, nib-made rows, and that only one list shows at a time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/DropDown.h"
#include "platform/ui/DropDownCell.h"
#include "platform/ui/HitTestProbe.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/InputTesting.h"
#include "platform/ui/testing/UITesting.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

// One wheel of options, as a line-of-business row offers them.
class Options : public UIPickerViewDataSource, public UIPickerViewDelegate {
 public:
  int numberOfComponents(UIPickerView&) override { return 1; }
  int numberOfRowsInComponent(UIPickerView&, int) override {
    return static_cast<int>(titles.size());
  }
  // Records each title asked for, so a test can see which row the wheel displayed last.
  std::optional<std::string> titleForRow(UIPickerView&, int row, int) override {
    lastTitle = titles[static_cast<std::size_t>(row)];
    return lastTitle;
  }
  void didSelectRow(UIPickerView&, int row, int component) override {
    selections.emplace_back(row, component);
  }

  std::vector<std::string> titles{"Aerial", "Compaction", "Earthmoving", "Forklift", "Lighting"};
  std::string lastTitle;
  // Pairs of (row, component), in the order the delegate was told of them.
  std::vector<std::pair<int, int>> selections;
};

class ScreenTest : public ::testing::Test {
 protected:
  void show() { window_ = testing::showInWindow(screen_); }

  testing::UITestEnvironment environment_;
  std::shared_ptr<UIViewController> screen_ = std::make_shared<UIViewController>();
  std::shared_ptr<UIWindow> window_;
};

class PickerTest : public ScreenTest {
 protected:
  // Makes the picker the field's input view and shows the field. The picker itself appears only
  // while the field is being edited.
  PickerTest() {
    picker_->setDataSource(options_);
    picker_->setDelegate(options_);
    field_->setInputView(picker_);
    screen_->view()->addSubview(field_);
    show();
  }

  std::shared_ptr<Options> options_ = std::make_shared<Options>();
  std::shared_ptr<UIPickerView> picker_ = std::make_shared<UIPickerView>();
  std::shared_ptr<UITextField> field_ = std::make_shared<UITextField>(CGRect(16, 100, 300, 40));
};

TEST_F(PickerTest, AsTheInputViewItTurnsOnlyWhileTheFieldIsEdited) {
  EXPECT_FALSE(testing::spinPicker(picker_, 2)) << "not on screen yet";
  // Typing empty text starts editing without changing the field, which brings up the picker.
  ASSERT_TRUE(testing::typeText(field_, ""));
  testing::drain();
  EXPECT_THAT(picker_->shownTitles(0),
              ElementsAre(Pair(0, "Aerial"), Pair(1, "Compaction"), Pair(2, "Earthmoving")));

  // Spinning to row 3 tells the delegate (3, 0). Showing the rows around it asks for row 4,
  // "Lighting", last.
  ASSERT_TRUE(testing::spinPicker(picker_, 3));
  EXPECT_THAT(options_->selections, ElementsAre(Pair(3, 0)));
  EXPECT_EQ(picker_->selectedRow(0), 3);
  EXPECT_EQ(options_->lastTitle, "Lighting") << "the wheel showed the rows around the new one";
  EXPECT_FALSE(testing::spinPicker(picker_, 5)) << "no such row";

  testing::endEditing();
  EXPECT_FALSE(testing::spinPicker(picker_, 1));
  EXPECT_EQ(options_->selections.size(), 1u);
}

TEST_F(PickerTest, SelectingInCodeTellsTheDelegateNothing) {
  picker_->selectRow(2, 0, true);
  // Row 9 is past the five titles and is ignored, so row 2 stays selected.
  picker_->selectRow(9, 0, true);
  EXPECT_EQ(picker_->selectedRow(0), 2);
  EXPECT_TRUE(options_->selections.empty());
  options_->titles.clear();
  picker_->reloadAllComponents();
  // With no titles, the wheel reports -1 as its selected row.
  EXPECT_EQ(picker_->selectedRow(0), -1) << "an empty wheel has no row";
  EXPECT_EQ(picker_->numberOfComponents(), 1);
}

class DropDownTest : public ScreenTest {
 protected:
  DropDownTest() {
    screen_->view()->addSubview(below_);
    screen_->view()->addSubview(anchor_);
    below_->addAction([this](UIControl&) { events_.push_back("button below"); },
                      UIControl::touchUpInside);
    list_->setAnchorView(anchor_);
    // Offset by the anchor's 40-point height, so the list's top meets the anchor's bottom.
    list_->setBottomOffset({0, anchor_->bounds().height()});
    list_->setDataSource({"Continue", "Delete", "Share"});
    list_->selectionAction = [this](int index, const std::string& item) {
      events_.push_back("picked " + std::to_string(index) + " " + item);
    };
    list_->cancelAction = [this] { events_.push_back("cancelled"); };
    show();
  }

  std::vector<std::string> events_;
  std::shared_ptr<UITextField> anchor_ = std::make_shared<UITextField>(CGRect(16, 100, 300, 40));
  std::shared_ptr<UIButton> below_ =
      std::make_shared<UIButton>(UIButton::ButtonType::custom, CGRect(0, 500, 375, 100));
  std::shared_ptr<DropDown> list_ = std::make_shared<DropDown>();
};

TEST_F(DropDownTest, OpensUnderItsAnchorAndReportsThePickedRow) {
  ASSERT_TRUE(list_->show());
  EXPECT_EQ(DropDown::visibleDropDown(), list_);
  // The x of 16 and width of 300 come from the anchor, y is 100 + 40 = 140, and the height is 3
  // rows × 44.
  EXPECT_EQ(list_->listFrame(), CGRect(16, 140, 300, 3 * 44));
  ASSERT_TRUE(testing::selectDropDownRow(1));
  EXPECT_THAT(events_, ElementsAre("picked 1 Delete"));
  EXPECT_FALSE(list_->isVisible());
  EXPECT_EQ(list_->indexForSelectedRow(), 1);

  list_->show();
  auto row = std::dynamic_pointer_cast<DropDownCell>(list_->tableView()->cellForRow({0, 1}));
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->isSelected()) << "the picked row stays marked";
  EXPECT_FALSE(testing::selectDropDownRow(7));
}

TEST_F(DropDownTest, ATapOutsideClosesItAndGoesThroughWhenAutomatic) {
  list_->show();
  // The default dismissal closes the list, reports cancelled, and lets the same tap through.
  EXPECT_TRUE(testing::tap(below_)) << "the tap reaches the button under the overlay";
  EXPECT_THAT(events_, ElementsAre("cancelled", "button below"));
  EXPECT_FALSE(list_->isVisible());
  EXPECT_FALSE(testing::selectDropDownRow(0));
}

TEST_F(DropDownTest, AProbeOfWhatLiesOutsideIsNoTouch) {
  list_->show();
  const auto point = below_->convert(below_->bounds(), nullptr).mid();
  {
    // While the probe is in scope, hitTest is only a query and does not close the list.
    const HitTestProbe probe;
    EXPECT_EQ(screen_->view()->window()->hitTest(point), below_);
  }
  EXPECT_TRUE(list_->isVisible()) << "asking what lies there does not close the list";
  EXPECT_TRUE(events_.empty());
  EXPECT_TRUE(testing::tap(below_));
  EXPECT_THAT(events_, ElementsAre("cancelled", "button below"));
}

TEST_F(DropDownTest, ATapOutsideIsTakenWhenDismissedOnTapAndIgnoredWhenManual) {
  list_->setDismissMode(DropDown::DismissMode::onTap);
  list_->show();
  // In onTap mode the outside tap is consumed, so the button never gets it.
  EXPECT_FALSE(testing::tap(below_));
  EXPECT_THAT(events_, ElementsAre("cancelled"));
  EXPECT_FALSE(list_->isVisible());

  events_.clear();
  list_->setDismissMode(DropDown::DismissMode::manual);
  list_->show();
  EXPECT_TRUE(testing::tap(below_));
  EXPECT_THAT(events_, ElementsAre("button below"));
  EXPECT_TRUE(list_->isVisible());
  list_->hide();
  EXPECT_EQ(DropDown::visibleDropDown(), nullptr);
}

TEST_F(DropDownTest, RowsTakeTheSharedLookTheirTextsAndTheOwnersTouches) {
  DropDown::appearance().cellHeight = 40;
  DropDown::appearance().textColor = UIColor::blue();
  list_->cellConfiguration = [](int index, const std::string& item) {
    return std::to_string(index + 1) + ". " + item;
  };
  std::vector<std::string> configured;
  list_->customCellConfiguration = [&](int index, const std::string& item, DropDownCell& cell) {
    configured.push_back(std::to_string(index) + item + *cell.optionLabel()->text());
  };
  list_->setWidth(150);
  list_->setBottomOffset({-142, 40});
  list_->show();
  // Here x = 16 - 142 = -126 and y = 100 + 40 = 140, with a height of 3 rows × 40.
  EXPECT_EQ(list_->listFrame(), CGRect(-126, 140, 150, 120));
  EXPECT_THAT(configured,
              ElementsAre("0Continue1. Continue", "1Delete2. Delete", "2Share3. Share"));
  auto row = std::dynamic_pointer_cast<DropDownCell>(list_->tableView()->cellForRow({0, 2}));
  EXPECT_EQ(row->optionLabel()->textColor(), UIColor::blue());
  EXPECT_EQ(row->frame().height(), 40);
}

TEST_F(DropDownTest, RowsComeFromTheOwnersNib) {
  class MediaCell : public DropDownCell {
   public:
    using DropDownCell::DropDownCell;
    std::string_view className() const override { return "MediaCell"; }
  };
  list_->setCellNib(std::make_shared<UINib>([](NibBuilder& nib, UIResponder*) {
    return std::vector<std::shared_ptr<UIView>>{nib.make<MediaCell>()};
  }));
  std::vector<std::string> classes;
  list_->customCellConfiguration = [&](int, const std::string&, DropDownCell& cell) {
    classes.emplace_back(cell.className());
  };
  list_->show();
  EXPECT_THAT(classes, ElementsAre("MediaCell", "MediaCell", "MediaCell"));
}

TEST_F(DropDownTest, OpensAboveWhenThereIsNoRoomBelowAndOneListShowsAtATime) {
  anchor_->setFrame({16, 600, 300, 40});
  list_->show();
  // Below the anchor only 667 - 640 = 27 points remain, fewer than 132, so the list opens above at
  // 600 - 132 = 468.
  EXPECT_EQ(list_->listFrame(), CGRect(16, 600 - 132, 300, 132));
  list_->setDirection(DropDown::Direction::bottom);
  list_->show();
  EXPECT_EQ(list_->listFrame(), CGRect(16, 640, 300, 27)) << "cut at the window's bottom";

  auto other = std::make_shared<DropDown>();
  other->setAnchorView(anchor_);
  other->setDataSource({"x"});
  // Showing a second list hides the first one without reporting a cancel.
  other->show();
  EXPECT_FALSE(list_->isVisible());
  EXPECT_EQ(DropDown::visibleDropDown(), other);
  EXPECT_TRUE(events_.empty()) << "replacing a list does not cancel it";
}

TEST_F(DropDownTest, NeedsAnAnchorInAWindow) {
  auto loose = std::make_shared<DropDown>();
  // With no anchor, and then with an anchor outside any window, show refuses both times.
  EXPECT_FALSE(loose->show());
  loose->setAnchorView(std::make_shared<UIView>());
  EXPECT_FALSE(loose->show());
  DropDown::startListeningToKeyboard();
  EXPECT_TRUE(DropDown::isListeningToKeyboard());
}

}  // namespace
}  // namespace platform::ui
