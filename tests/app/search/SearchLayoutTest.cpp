// What a person sees of the search screen's results and no-match panel on a phone and a pad:
// captions whole beside their values, the offline mark inside its card, the panel across the list.
#include <gmock/gmock.h>

#include "app/model/RoleAuthorizationItem.h"
#include "app/model/Role_Authorization.h"
#include "app/search/RecentSearchCell.h"
#include "app/search/SearchResultCells.h"
#include "app/search/SearchViewController.h"
#include "app/ui/SearchView.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/search/SearchFixture.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/DeviceChoice.h"
#include "tests/support/DrawnTextMetrics.h"
#include "tests/support/TextFit.h"

namespace tests {
namespace {

namespace ui = platform::ui;
namespace uitest = platform::ui::testing;
using tallowmere::SearchCriteriaOptions;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Converts the view's bounds into window coordinates (a null target view), so rects from views
// under different superviews can be compared.
ui::CGRect onScreen(const ui::UIView& view) { return view.convert(view.bounds(), nullptr); }

// The text wider than its label, which the label then cuts.
bool cut(const ui::UILabel& label) {
  // The 0.5 slack keeps rounding from counting as a cut. Text 100.4 wide in a 100-wide label
  // passes; text 100.6 wide is cut.
  return ui::textMetrics().width(label.text().value_or(""), label.font()) >
         label.bounds().width() + 0.5;
}

using Device = ::testing::WithParamInterface<const char*>;

// Each test runs once per device name given at instantiation; the DeviceChoice member is built
// from that name.
class SearchLayoutTest : public SearchInteractorTest, public Device {
 protected:
  DeviceChoice device{Device::GetParam()};

  // Unlike open(), this uses the real controller. It is pushed without animation onto a navigation
  // stack shown in the window, then its interactor is taken so the fixture's helpers work on it.
  void openScreen(SearchCriteriaOptions criterion) {
    searchScreen = tallowmere::SearchViewController::instantiate();
    ASSERT_TRUE(searchScreen);
    searchScreen->configure("100", criterion);
    auto navigation =
        std::make_shared<ui::UINavigationController>(std::make_shared<ui::UIViewController>());
    window = uitest::showInWindow(navigation);
    navigation->pushViewController(searchScreen, false);
    uitest::drain();
    // Setting interactor lets settle() and the destructor wait on this controller's look-ups.
    interactor = searchScreen->output;
  }
  void lookUp(const std::string& text) {
    // Pasting makes the text one edit. Advancing the virtual clock half a second lets the look-up
    // go out, and settle waits for it. A final drain and layout make the frames final before they
    // are measured.
    ASSERT_TRUE(uitest::paste(searchScreen->searchView->textField.get(), text));
    uitest::advance(0.5);
    settle();
    uitest::drain();
    window->layoutIfNeeded();
  }

  DrawnTextMetrics metrics;
  std::shared_ptr<tallowmere::SearchViewController> searchScreen;
};

TEST_P(SearchLayoutTest, AKeptUnitsCardShowsEveryCaptionWholeAndItsOfflineMarkInside) {
  storeUnit("N10001", "OAK0WSMSFW8", true);
  // Capture starts before the screen opens, so any constraint conflict logged while the card is
  // laid out is caught by the last check.
  ConsoleCapture console;
  openScreen(SearchCriteriaOptions::unitNo);
  lookUp("N10001");
  auto cell = std::dynamic_pointer_cast<tallowmere::SearchResultCell>(
      searchScreen->tableView->cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  // Each pair is a caption label and the value label beside it.
  const std::pair<const tallowmere::Outlet<ui::UILabel>*, const tallowmere::Outlet<ui::UILabel>*>
      rows[] = {{&cell->unitNoTitleLbl, &cell->unitNoLbl},
                {&cell->serialNoTitleLbl, &cell->serialNoLbl},
                {&cell->barcodeNoTitlelbl, &cell->barcodeNoLbl},
                {&cell->statusTitleLbl, &cell->statusLbl},
                {&cell->modelCodeTitleLbl, &cell->modelCodeLbl}};
  for (const auto& [caption, value] : rows) {
    const auto& title = **caption;
    EXPECT_FALSE(cut(title)) << *title.text();
    // The caption's text ends at its left edge plus its measured width, and must stop at least 4
    // points before the value begins. A caption at x 16 with text 70 wide ends at 86, so its value
    // must start at 90 or later.
    const auto textEnd =
        onScreen(title).minX() + ui::textMetrics().width(title.text().value_or(""), title.font());
    EXPECT_LE(textEnd + 4, onScreen(**value).minX()) << *title.text() << " runs into its value";
  }
  const auto& mark = *cell->offlineAvailabilityLbl;
  ASSERT_FALSE(mark.isHidden());
  EXPECT_EQ(mark.text(), "Available offline");
  // The mark's rect must lie wholly within the card's rect in window coordinates.
  EXPECT_TRUE(onScreen(*cell->containerView).contains(onScreen(mark)))
      << onScreen(mark) << " leaves the card " << onScreen(*cell->containerView);
  // A logged line with this phrase would mean the layout met constraints it could not satisfy
  // together.
  EXPECT_THAT(console.lines(), Not(Contains(HasSubstr("Unable to simultaneously"))));
}

TEST_P(SearchLayoutTest, TheNoMatchPanelSpansTheListAndShowsItsRowsWhole) {
  // The AddEquipment role is granted before the screen opens, so the panel can offer adding
  // equipment as well as checking in.
  tallowmere::RoleAuthorizationItem addEquipment;
  addEquipment.roleMenuCode = "AddEquipment";
  addEquipment.authorize = true;
  ASSERT_TRUE(tallowmere::Role_Authorization::add(addEquipment, context()));
  openScreen(SearchCriteriaOptions::serialNo);
  // A serial text with no match, so the no-match panel is shown.
  lookUp("ZZZ-NONE");
  const auto& panel = *searchScreen->serialNumberCheckInAnywayView;
  ASSERT_FALSE(panel.isHidden());
  const auto screen = onScreen(*searchScreen->view());
  // The panel must sit exactly 16 points in from each side of the controller's view.
  EXPECT_EQ(onScreen(panel).minX(), screen.minX() + 16);
  EXPECT_EQ(onScreen(panel).maxX(), screen.maxX() - 16);
  for (const auto* title : {&searchScreen->lblProductCategoryTitle,
                            &searchScreen->lblProdductLineTitle, &searchScreen->lblManufactureTitle,
                            &searchScreen->lblModelTitle, &searchScreen->lblCheckInAnyway}) {
    EXPECT_FALSE(cut(**title)) << (*title)->text().value_or("");
    EXPECT_LE(onScreen(**title).maxX(), onScreen(panel).maxX()) << (*title)->text().value_or("");
  }
  // An option's caption is whole, and never leaves its last word alone on a line.
  for (const auto* option : {&searchScreen->lblCheckInAnyway, &searchScreen->lblAddEquipment}) {
    const auto& caption = **option;
    EXPECT_FALSE(caption.isTruncated()) << caption.text().value_or("");
    const auto lines = caption.displayedLines();
    ASSERT_FALSE(lines.empty());
    // A caption passes when it fits on one line, or when its last line holds a space, meaning at
    // least two words. A caption wrapped so that its last line is one word fails.
    EXPECT_TRUE(lines.size() == 1 || lines.back().find(' ') != std::string::npos)
        << caption.text().value_or("") << " ends with \"" << lines.back() << "\" alone";
  }
}

// The lowest edge of what the view shows inside it: texts and images, in groups or alone.
ui::CGFloat shownBottom(const ui::UIView& view) {
  ui::CGFloat bottom = 0;
  for (const auto& child : view.subviews()) {
    if (child->isHidden() || child->alpha() == 0 || child->frame().height() <= 0) continue;
    if (const auto* label = dynamic_cast<const ui::UILabel*>(child.get())) {
      if (!label->text().value_or("").empty()) bottom = std::max(bottom, onScreen(*label).maxY());
    } else if (!child->subviews().empty()) {
      bottom = std::max(bottom, shownBottom(*child));
    } else {
      bottom = std::max(bottom, onScreen(*child).maxY());
    }
  }
  return bottom;
}

TEST_P(SearchLayoutTest, TheNoMatchPanelEndsBelowWhatItShows) {
  const struct {
    const char* name;
    bool mayAdd;
    bool addChosen;
  } cases[] = {
      {"check-in only", false, false},
      {"check-in chosen, add offered", true, false},
      {"add chosen", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Role rows are cleared for each case, so a grant from an earlier case does not carry over.
    tallowmere::Role_Authorization::deleteAll(context());
    if (c.mayAdd) {
      tallowmere::RoleAuthorizationItem item;
      item.roleMenuCode = "AddEquipment";
      item.authorize = true;
      ASSERT_TRUE(tallowmere::Role_Authorization::add(item, context()));
    }
    openScreen(SearchCriteriaOptions::serialNo);
    lookUp("ZZZ-NONE");
    // Choosing add changes the panel's content, so layout runs again before measuring.
    if (c.addChosen) searchScreen->addNewEquipment();
    window->layoutIfNeeded();
    const auto& panel = *searchScreen->serialNumberCheckInAnywayView;
    ASSERT_FALSE(panel.isHidden());
    // The criteria view's constraint is 0 once add is chosen, and 200 otherwise.
    EXPECT_EQ(searchScreen->criatariaViewLayoutConstraint->constant(), c.addChosen ? 0 : 200);
    // At most 12.5 points may lie between the lowest shown content and the panel's bottom edge.
    EXPECT_LE(onScreen(panel).maxY() - shownBottom(panel), 12.5) << "an empty band at the bottom";
    for (const auto* label :
         {&searchScreen->labelSerialNumberNotPresent, &searchScreen->lblCheckInAnyway,
          &searchScreen->lblSelectCriteria, &searchScreen->lblAddEquipment}) {
      const auto& shown = **label;
      // Labels inside a hidden container are skipped, since they are not on screen.
      if (shown.superview()->isHidden()) continue;
      EXPECT_FALSE(shown.isTruncated()) << shown.text().value_or("");
      // The text's laid-out height must fit the label's height, with half a point of slack.
      EXPECT_LE(shown.currentLayout().size().height, shown.bounds().height() + 0.5)
          << shown.text().value_or("") << " taller than its place";
    }
  }
}

TEST_P(SearchLayoutTest, ARecentSearchShowsItsTimeWholeBesideItsTitle) {
  // A fixed clock makes the elapsed text predictable: the entry is stamped 11 seconds earlier, so
  // the cell must read "11 seconds ago".
  const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
  platform::Clock::setNowForTesting(now);
  auto cell = std::dynamic_pointer_cast<tallowmere::RecentSearchCell>(
      tallowmere::RecentSearchCell::nib()->instantiate().at(0));
  ASSERT_TRUE(cell);
  tallowmere::RecentSearchResult entry;
  entry.recentSearchType = tallowmere::RecentSearchType::unit;
  entry.unitNo = "N10001";
  entry.createdOn = now - std::chrono::seconds(11);
  cell->configure(entry);
  // The cell is given the full screen width of the chosen device and a height of 44 points.
  cell->setFrame(ui::CGRect(0, 0, ui::DeviceProfile::current().screenSize.width, 44));
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->timeLapsedLbl->text(), "11 seconds ago");
  EXPECT_THAT(unreadableTexts(*cell), IsEmpty());
  platform::Clock::setNowForTesting(std::nullopt);
}

// Names each instance after its device, so failures read as ".../phone" or ".../pad".
INSTANTIATE_TEST_SUITE_P(Devices, SearchLayoutTest, ::testing::Values("phone", "pad"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tests
