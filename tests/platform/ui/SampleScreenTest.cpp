/*
 * Drives a sample screen through the test helpers the way a user would: it taps buttons, types
 * into a search field, selects table rows and answers an alert, then checks labels, the navigation
 * stack and the top screen. SampleScreen builds all its views in viewDidLoad and is its own table
 * data source, table delegate and text-field delegate. Every row call reads from shown, and filter
 * rebuilds shown and then reloads the table. The fixture shows the screen inside a navigation
 * controller in a window, so its view is already on screen when each test starts. Two further
 * tests cover finding views and the text dump of a view tree.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/InputTesting.h"
#include "platform/ui/testing/UITesting.h"

namespace platform::ui {
namespace {

// Only sets a title; the push test recognises it by its class name.
class DetailScreen : public UIViewController {
 public:
  std::string_view className() const override { return "Tallowmere.DetailScreen"; }
  void viewDidLoad() override { setTitle("Detail"); }
};

// Cell class registered under "UnitCell". The constructor adds one label to contentView, and
// cellForRowAt casts the dequeued cell back to UnitCell to set that label's text.
class UnitCell : public UITableViewCell {
 public:
  UnitCell(CellStyle style, std::string reuseIdentifier)
      : UITableViewCell(style, std::move(reuseIdentifier)),
        title(std::make_shared<UILabel>(CGRect(16, 11, 300, 21))) {
    contentView()->addSubview(title);
  }
  std::shared_ptr<UILabel> title;
};

// A label, a counting button, a push and a sign-out question, wired as app screens wire them:
// actions hold the screen weakly. Below them a search field filters a list of units; picking one
// shows it in the label.
class SampleScreen : public UIViewController,
                     public UITableViewDataSource,
                     public UITableViewDelegate,
                     public UITextFieldDelegate {
 public:
  std::string_view className() const override { return "Tallowmere.SampleScreen"; }

  void viewDidLoad() override {
    setTitle("Sample");
    label = std::make_shared<UILabel>(CGRect(16, 20, 343, 21));
    label->setText("Units: 0");
    view()->addSubview(label);
    // The counter is pre-incremented, so the first tap shows "Units: 1" and two taps give the
    // "Units: 2" that DrivenEndToEnd expects.
    addButton("Count", {16, 60, 120, 44},
              [this] { label->setText("Units: " + std::to_string(++count)); });
    addButton("Details", {16, 120, 120, 44}, [this] {
      navigationController()->pushViewController(std::make_shared<DetailScreen>(), true);
    });
    addButton("Logout", {16, 180, 120, 44}, [this] { askToSignOut(); });

    // sharedController is cast back to SampleScreen so the same owning pointer can be handed to
    // the field and the table as their delegate and data source.
    auto self = std::static_pointer_cast<SampleScreen>(sharedController());
    search = std::make_shared<UITextField>(CGRect(16, 240, 343, 40));
    search->setPlaceholder("Search");
    search->setClearButtonMode(UITextField::ViewMode::always);
    search->setDelegate(self);
    view()->addSubview(search);
    // The table is 220 high, so with 44-point rows exactly 220 / 44 = 5 rows fit, which the search
    // test checks.
    units = std::make_shared<UITableView>(CGRect(0, 290, 375, 220));
    units->setRowHeight(44);
    units->registerClass<UnitCell>("UnitCell");
    units->setDataSource(self);
    units->setDelegate(self);
    view()->addSubview(units);
    // An empty text is found in every name, so the list starts with all ten units, Unit 100 to
    // Unit 109. This call must come after units is created because filter reloads it.
    filter("");
  }

  int numberOfRowsInSection(UITableView&, int) override { return static_cast<int>(shown.size()); }
  std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& table,
                                                const IndexPath& indexPath) override {
    // The static cast relies on "UnitCell" having been registered with the UnitCell class in
    // viewDidLoad.
    auto cell =
        std::static_pointer_cast<UnitCell>(table.dequeueReusableCell("UnitCell", indexPath));
    cell->title->setText(shown[static_cast<std::size_t>(indexPath.row)]);
    return cell;
  }
  // The row indexes shown, so it names the row as currently filtered: after typing "107" the only
  // row is 0, which gives "Picked Unit 107".
  void didSelectRowAt(UITableView&, const IndexPath& indexPath) override {
    label->setText("Picked " + shown[static_cast<std::size_t>(indexPath.row)]);
  }
  // Applies the proposed edit to a copy of the current text to get what the field will hold,
  // filters on that, and returns true so the field accepts the edit. For example, text "10" with
  // replacement "7" at location 2 becomes "107", which leaves one row.
  bool textFieldShouldChangeCharacters(UITextField& field, NSRange range,
                                       const std::string& replacement) override {
    std::string text = *field.text();
    text.replace(range.location, range.length, replacement);  // the units are plain ASCII
    filter(text);
    return true;
  }
  // The clear button empties the field, so the list goes back to all ten units before returning
  // true lets the clear happen.
  bool textFieldShouldClear(UITextField&) override {
    filter("");
    return true;
  }

  // Public so the tests can reach the views and the shown list directly.
  std::shared_ptr<UILabel> label;
  std::shared_ptr<UITextField> search;
  std::shared_ptr<UITableView> units;
  std::vector<std::string> shown;
  int count = 0;

 private:
  // Wraps the action in a target handler fired on touchUpInside; the target is passed as
  // weak_from_this, so the button does not own the screen.
  void addButton(const std::string& title, CGRect frame, std::function<void()> action) {
    auto button = std::make_shared<UIButton>(UIButton::ButtonType::system, frame);
    button->setTitle(title);
    button->addTarget(
        weak_from_this(), [action](UIControl&) { action(); }, UIControl::touchUpInside);
    view()->addSubview(button);
  }

  // Rebuilds shown from the fixed names Unit 100 to Unit 109, keeps those that contain text
  // anywhere, then reloads the table so it asks for rows again. "10" matches all ten names and
  // "107" matches one.
  void filter(const std::string& text) {
    shown.clear();
    for (int unit = 100; unit < 110; ++unit) {
      std::string name = "Unit " + std::to_string(unit);
      if (name.find(text) != std::string::npos) shown.push_back(name);
    }
    units->reloadData();
  }

  // Presents a two-choice alert. "No" carries no handler. The "Yes" handler holds only a weak
  // pointer and checks the lock, so if the screen is gone by the time the alert is answered, it
  // touches nothing.
  void askToSignOut() {
    auto alert = std::make_shared<UIAlertController>("Logout", "Are you sure you want to logout?",
                                                     UIAlertController::Style::alert);
    std::weak_ptr<UIViewController> weakSelf = sharedController();
    alert->addAction(std::make_shared<UIAlertAction>("No", UIAlertAction::Style::defaultStyle));
    alert->addAction(std::make_shared<UIAlertAction>(
        "Yes", UIAlertAction::Style::defaultStyle, [weakSelf](UIAlertAction&) {
          auto self = std::static_pointer_cast<SampleScreen>(weakSelf.lock());
          if (self) self->label->setText("Signed out");
        }));
    present(alert, true);
  }
};

// Members are initialised in declaration order: the environment first, then the screen, then a
// window showing the screen at the root of a navigation controller.
class SampleScreenTest : public ::testing::Test {
 protected:
  testing::UITestEnvironment environment_;
  std::shared_ptr<SampleScreen> sample_ = std::make_shared<SampleScreen>();
  std::shared_ptr<UIWindow> window_ =
      testing::showInWindow(std::make_shared<UINavigationController>(sample_));
};

// Each advance lets the push, pop or present transition run for the given number of seconds before
// the next check of the top screen.
TEST_F(SampleScreenTest, DrivenEndToEnd) {
  EXPECT_TRUE(testing::tap(testing::findByText("Count")));
  EXPECT_TRUE(testing::tap(testing::findByText("Count")));
  EXPECT_EQ(sample_->label->text(), "Units: 2");

  EXPECT_TRUE(testing::tap(testing::findByText("Details")));
  testing::advance(0.35);
  EXPECT_EQ(testing::topScreen()->className(), "Tallowmere.DetailScreen");
  EXPECT_EQ(testing::navigationStack().size(), 2u);
  EXPECT_FALSE(testing::findByText("Count")) << "the covered screen's view left the window";

  EXPECT_TRUE(testing::tap(testing::findByText("Back")));
  testing::advance(0.35);
  EXPECT_EQ(testing::topScreen(), sample_);

  EXPECT_TRUE(testing::tap(testing::findByText("Logout")));
  testing::advance(0.3);
  EXPECT_EQ(testing::topScreen()->className(), "UIAlertController");
  EXPECT_FALSE(testing::tap(testing::findByText("Count"))) << "the alert covers the screen";
  EXPECT_TRUE(testing::tapAlertAction("Yes"));
  testing::advance(0.3);
  EXPECT_EQ(sample_->label->text(), "Signed out");
  EXPECT_EQ(testing::topScreen(), sample_);
}

TEST_F(SampleScreenTest, ItsSearchFieldFiltersTheListAndAPickedRowShows) {
  // Five rows fit in the 220-point table at 44 points per row.
  EXPECT_EQ(sample_->units->indexPathsForVisibleRows().size(), 5u) << "five rows fit";
  // Typing adds to what the field holds, so "10" followed by "7" leaves "107" and a single
  // matching row.
  ASSERT_TRUE(testing::typeText(sample_->search, "10"));
  EXPECT_EQ(sample_->units->numberOfRows(0), 10);
  ASSERT_TRUE(testing::typeText(sample_->search, "7"));
  ASSERT_EQ(sample_->units->numberOfRows(0), 1);
  EXPECT_TRUE(testing::findByText("Unit 107"));
  EXPECT_FALSE(testing::findByText("Unit 100"));

  ASSERT_TRUE(testing::selectRow(sample_->units, {0, 0}));
  EXPECT_EQ(sample_->label->text(), "Picked Unit 107");
  ASSERT_TRUE(testing::tapClear(sample_->search));
  EXPECT_EQ(sample_->units->numberOfRows(0), 10);
  ASSERT_TRUE(testing::selectRow(sample_->units, {0, 9})) << "scrolled into view first";
  EXPECT_EQ(sample_->label->text(), "Picked Unit 109");
  EXPECT_TRUE(testing::endEditing());
}

TEST_F(SampleScreenTest, FindsViewsByTagTextAndClass) {
  sample_->label->setTag(42);
  EXPECT_EQ(testing::findByTag(42), sample_->label);
  EXPECT_EQ(testing::findByText("Units: 0"), sample_->label);
  // Three buttons: Count, Details and Logout.
  EXPECT_EQ(testing::findAllByClass("UIButton").size(), 3u);
  EXPECT_EQ(testing::findByText("nothing like it"), nullptr);
}

TEST_F(SampleScreenTest, DumpsTheKeyWindowAsAnIndentedTree) {
  std::string tree = testing::dump();
  // Each line gives the class, then the frame as (x, y, width, height), then the controller, text
  // or title, indented two spaces per level of depth.
  EXPECT_THAT(tree, ::testing::StartsWith("UIWindow (0, 0, 375, 667)\n"));
  EXPECT_THAT(tree, ::testing::HasSubstr(
                        "\n  UIView (0, 0, 375, 667) controller=UINavigationController\n"));
  EXPECT_THAT(tree, ::testing::HasSubstr(
                        "\n    UIView (0, 64, 375, 603) controller=Tallowmere.SampleScreen\n"
                        "      UILabel (16, 20, 343, 21) \"Units: 0\"\n"
                        "      UIButton (16, 60, 120, 44) [Count]\n"));
  EXPECT_THAT(tree, ::testing::HasSubstr("UINavigationBar (0, 20, 375, 44) \"Sample\"\n"));
}

// In the expected dump, the hidden view prints "hidden" and its label child is not listed; tag and
// alpha follow the text.
TEST(UITestingDumpTest, MarksHiddenViewsAndSkipsTheirSubviews) {
  auto root = std::make_shared<UIView>(CGRect(0, 0, 100, 50));
  auto hidden = std::make_shared<UIView>(CGRect(1, 2, 3, 4));
  hidden->setHidden(true);
  hidden->addSubview(std::make_shared<UILabel>());
  auto faded = std::make_shared<UILabel>(CGRect(0, 0, 40, 21));
  faded->setText("Hi");
  faded->setAlpha(0.5);
  faded->setTag(7);
  root->addSubview(hidden);
  root->addSubview(faded);
  EXPECT_EQ(testing::dump(*root),
            "UIView (0, 0, 100, 50)\n"
            "  UIView (1, 2, 3, 4) hidden\n"
            "  UILabel (0, 0, 40, 21) \"Hi\" tag=7 alpha=0.5\n");
  // At 10 points wide, "Hi" no longer fits, so the dump adds what the label actually shows, an
  // ellipsis.
  faded->setFrame({0, 0, 10, 21});
  EXPECT_THAT(testing::dump(*root), ::testing::HasSubstr("\"Hi\" shows \"\u2026\""))
      << "truncation shows";
}

}  // namespace
}  // namespace platform::ui
