// The unit, customer and recent-search cells.
#include <gtest/gtest.h>

#include "app/core/DefaultsKeys.h"
#include "app/search/RecentSearchCell.h"
#include "app/search/SearchResultCells.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIStackView.h"
#include "tests/app/search/SearchFixture.h"

namespace tests {
namespace {

using tallowmere::CustSearchResultCell;
using tallowmere::RecentSearchCell;
using tallowmere::RecentSearchResult;
using tallowmere::RecentSearchType;
using tallowmere::SearchCriteriaOptions;
using tallowmere::SearchResultCell;
using namespace std::chrono_literals;

// Instantiates the cell's nib and casts its first top-level view to Cell. The cast yields null
// when that view is another type, which the tests assert against.
template <class Cell>
std::shared_ptr<Cell> fromNib() {
  auto views = Cell::nib()->instantiate();
  return std::dynamic_pointer_cast<Cell>(views.at(0));
}

// The stretch of the label's text on yellow, or "" without one.
std::string highlighted(const platform::ui::UILabel& label) {
  const auto& text = label.attributedText();
  if (!text) return "";
  // Runs are scanned in order and only the first yellow one is returned.
  for (const auto& run : text->runs()) {
    if (run.attributes.backgroundColor == platform::ui::UIColor::yellow()) {
      return text->string().substr(run.range.location, run.range.length);
    }
  }
  return "";
}

using SearchCellsTest = SearchInteractorTest;

// Empty serial and barcode show "N/A", the status label shows physicalStatus, and highlighting an
// N/A field marks nothing. With both flags false the offline label is hidden and both width
// constraints are 0. Configuring again with both true shows "Available offline" and widens them to
// 5 and 54.
TEST_F(SearchCellsTest, UnitRowShowsItsFieldsWithNotAvailableForEmptyOnes) {
  auto cell = fromNib<SearchResultCell>();
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->unitNoTitleLbl->text(), "Unit #");
  EXPECT_EQ(cell->modelCodeTitleLbl->text(), "Model / Mfg");
  tallowmere::AutoUnitNoDetails::EquipmentInfo unit;
  unit.unitNo = "N10001";
  unit.physicalStatus = "In Shop";
  unit.status = "Active";
  cell->configure(unit, false, false);
  cell->highlight("ABC", SearchCriteriaOptions::serialNo);
  EXPECT_EQ(cell->titleLbl->text(), " ") << "two empty descriptions leave one blank";
  EXPECT_EQ(cell->serialNoLbl->text(), "N/A");
  EXPECT_EQ(highlighted(*cell->serialNoLbl), "") << "an empty serial stays N/A, unmarked";
  EXPECT_EQ(cell->statusLbl->text(), "In Shop") << "the physical status, not the status";
  EXPECT_EQ(cell->barcodeNoLbl->text(), "N/A");
  EXPECT_TRUE(cell->offlineAvailabilityLbl->isHidden());
  EXPECT_EQ(cell->offlineAvailableViewWidthLayoutConstraint->constant(), 0);
  EXPECT_EQ(cell->thumbnailImageViewWidthConstraint->constant(), 0);
  EXPECT_FALSE(cell->barcodeStackView->isHidden());

  cell->configure(unit, true, true);
  cell->highlight("1000", SearchCriteriaOptions::unitNo);
  EXPECT_EQ(highlighted(*cell->unitNoLbl), "1000");
  EXPECT_FALSE(cell->offlineAvailabilityLbl->isHidden());
  EXPECT_EQ(cell->offlineAvailabilityLbl->text(), "Available offline");
  EXPECT_EQ(cell->offlineAvailableViewWidthLayoutConstraint->constant(), 5);
  EXPECT_EQ(cell->thumbnailImageViewWidthConstraint->constant(), 54);
}

// With the force-offline default set, even an empty unit hides the barcode stack.
TEST_F(SearchCellsTest, OfflineTheBarcodeIsHidden) {
  platform::UserDefaults::standard().setBool(tallowmere::defaults_keys::IsForceOfflineModeActive,
                                             true);
  auto cell = fromNib<SearchResultCell>();
  cell->configure({}, false, false);
  EXPECT_TRUE(cell->barcodeStackView->isHidden());
}

// Highlighting ignores case, and the shown name uses the plain apostrophe, so "o'brien" marks
// "O'Brien". Each call replaces the earlier marks: "1000" then marks only the id C10003 and clears
// the name. A cell never configured keeps no title text.
TEST_F(SearchCellsTest, CustomerRowMarksTheSearchTextInNameAndId) {
  auto cell = fromNib<CustSearchResultCell>();
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->custIdTitleLbl->text(), "Customer ID :");
  tallowmere::AutoCustNameDetails::CustomerInfo customer;
  customer.customerId = "C10003";
  customer.customerName =
      "O\xE2\x80\x99"
      "Brien Excavating";
  cell->configure(customer, false, false);
  cell->highlight("o'brien");
  EXPECT_EQ(cell->titleLbl->text(), "O'Brien Excavating") << "shown with the plain apostrophe";
  EXPECT_EQ(highlighted(*cell->titleLbl), "O'Brien");
  EXPECT_EQ(highlighted(*cell->custIdLbl), "");

  cell->highlight("1000");
  EXPECT_EQ(highlighted(*cell->titleLbl), "");
  EXPECT_EQ(highlighted(*cell->custIdLbl), "1000");

  auto empty = fromNib<CustSearchResultCell>();
  empty->highlight("x");
  EXPECT_EQ(empty->titleLbl->text(), std::nullopt);
}

// The cases fix the boundaries. 45 seconds reads as 1 minute and 90 as 2; 36 hours reads as 2
// days; 96 hours reaches 1 week; 16 days is already 1 month and 200 days 1 year. Under a second,
// or a time in the future, gives nullopt.
TEST_F(SearchCellsTest, RecentSearchTimeInWords) {
  const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
  platform::Clock::setNowForTesting(now);
  const std::vector<std::pair<std::chrono::duration<double>, std::optional<std::string>>> cases{
      {29s, "29 seconds ago"},   {45s, "1 minute ago"},     {90s, "2 minutes ago"},
      {36h, "2 days ago"},       {96h, "1 week ago"},       {15 * 24h, "2 weeks ago"},
      {16 * 24h, "1 month ago"}, {200 * 24h, "1 year ago"}, {600 * 24h, "2 years ago"},
      {0.4s, std::nullopt},      {-10s, std::nullopt},
  };
  for (const auto& [ago, text] : cases) {
    const auto since = now - std::chrono::duration_cast<std::chrono::system_clock::duration>(ago);
    EXPECT_EQ(RecentSearchCell::timeAgo(since), text) << ago.count();
  }
  // EXPECT failures do not leave the test, so the clock is always unpinned here.
  platform::Clock::setNowForTesting(std::nullopt);
}

// Unit and customer-unit entries show the unit, barcode entries the barcode, and customer entries
// the customer id. The one reused cell carries each title into the next configure. The real clock
// places the entry 5 minutes back.
TEST_F(SearchCellsTest, RecentSearchTitleByKind) {
  auto cell = fromNib<RecentSearchCell>();
  ASSERT_TRUE(cell);
  RecentSearchResult entry;
  entry.unitNo = "N1";
  entry.barcodeNo = "TM1";
  entry.customerId = "C1";
  entry.createdOn = platform::Clock::now() - std::chrono::minutes(5);
  for (const auto& [type, title] : std::vector<std::pair<RecentSearchType, std::string>>{
           {RecentSearchType::unit, "N1"},
           {RecentSearchType::customerUnit, "N1"},
           {RecentSearchType::barcode, "TM1"},
           {RecentSearchType::customer, "C1"},
           {RecentSearchType::cycleCount, "C1"}}) {  // keeps what the reused cell showed
    entry.recentSearchType = type;
    cell->configure(entry);
    EXPECT_EQ(cell->titleLbl->text(), title);
    EXPECT_EQ(cell->timeLapsedLbl->text(), "5 minutes ago");
  }
  // An hour ahead, timeAgo gives nullopt, and configure then leaves the label's earlier text.
  entry.createdOn = platform::Clock::now() + std::chrono::hours(1);
  cell->configure(entry);
  EXPECT_EQ(cell->timeLapsedLbl->text(), "5 minutes ago") << "no text leaves the label";
}

}  // namespace
}  // namespace tests
