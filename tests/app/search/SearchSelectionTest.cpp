// A tapped result: local copies, recent searches, journey lines and the next screen; and the
// replay of recent searches.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/model/Customer_Details.h"
#include "app/model/Recent_Search_Details.h"
#include "app/model/Unit_Details.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/search/SearchFixture.h"
#include "tests/support/JourneyLog.h"

namespace tests {
namespace {

using tallowmere::RecentSearchResult;
using tallowmere::RecentSearchType;
using tallowmere::SearchCriteriaOptions;
namespace uitest = platform::ui::testing;
using namespace std::chrono_literals;

// Pins "now" to 1,800,000,000 s after the epoch. kEarlier is 10,800 s before that, at
// 1,799,989,200 s, so an entry stamped by a tap (kNow) can be told apart from one stored
// beforehand (kEarlier).
const auto kNow = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
const auto kEarlier = kNow - 3h;

// A flattened recent-search row. The defaulted == lets a whole list of rows be compared in one
// expectation.
struct StoredSearch {
  std::string type, unitNo, barcodeNo, customerId, isOffline;
  std::chrono::system_clock::time_point createdOn;
  bool operator==(const StoredSearch&) const = default;
};

// Reads every stored recent search in fetchList order. Absent fields become "", and an absent
// createdOn becomes kNow - 100h, which no test expects, so a missing stamp fails the comparison.
std::vector<StoredSearch> storedSearches() {
  std::vector<StoredSearch> rows;
  for (const auto& row :
       tallowmere::Recent_Search_Details::fetchList(SearchInteractorTest::context())) {
    rows.push_back({row.searchType().value_or(""), row.unitNo().value_or(""),
                    row.barcodeNo().value_or(""), row.customerId().value_or(""),
                    row.isOffline().value_or(""), row.createdOn().value_or(kNow - 100h)});
  }
  return rows;
}

std::size_t storedUnits(const std::string& unitNo) {
  // Counts duplicates too: two online taps on the same unit leave two copies.
  return tallowmere::Unit_Details::searchByUnitNo(unitNo, SearchInteractorTest::context()).size();
}

// A recent search the user kept offline (the details screen marks it so).
void storeKeptSearch(RecentSearchType type, const std::string& unitNo,
                     const std::string& customerId) {
  RecentSearchResult entry;
  entry.userId = "1001";
  entry.unitNo = unitNo;
  entry.customerId = customerId;
  entry.recentSearchType = type;
  // Stamped kEarlier so that a later refresh shows up as kNow.
  entry.createdOn = kEarlier;
  auto& context = SearchInteractorTest::context();
  ASSERT_TRUE(tallowmere::Recent_Search_Details::add(entry, context));
  // Marks the stored entry matching this unit and customer as offline "true".
  ASSERT_TRUE(tallowmere::Recent_Search_Details::updateOffline(unitNo, customerId, "true",
                                                               std::nullopt, context));
}

class SearchSelectionTest : public SearchInteractorTest {
 protected:
  // Every tap and stored entry in these tests is stamped with the pinned time. The destructor
  // unpins it for the tests that follow.
  SearchSelectionTest() { platform::Clock::setNowForTesting(kNow); }
  ~SearchSelectionTest() override { platform::Clock::setNowForTesting(std::nullopt); }

  // Looks the text up with the criterion and waits for the rows.
  void search(SearchCriteriaOptions criterion, const std::string& text) {
    // Unlike SearchScreenTest::lookUp, this opens through the base fixture's open and does not
    // drain afterwards.
    open(criterion);
    ASSERT_TRUE(uitest::paste(interactor->searchView->textField.get(), text));
    uitest::advance(0.5);
    settle();
  }
};

// Each online tap on a unit row stores one more copy of the unit and adds one more entry. The
// entry takes its barcode "TM0000001" from the result row, not from the typed text. The output is
// told "unit:company/unit/serial" once per tap.
TEST_F(SearchSelectionTest, AUnitNotKeptOfflineIsCopiedAndRecordedOnEveryTap) {
  search(SearchCriteriaOptions::unitNo, "N10001");
  ASSERT_EQ(shownUnits(), std::vector<std::string>{"N10001"});
  const auto serial = interactor->searchResults[0].serialNo;
  tapRow(0);
  tapRow(0);

  EXPECT_EQ(storedUnits("N10001"), 2u);
  const StoredSearch unit{"unit", "N10001", "TM0000001", "", "", kNow};
  EXPECT_EQ(storedSearches(), (std::vector<StoredSearch>{unit, unit}));
  EXPECT_EQ(output->calls, std::vector<std::string>(2, "unit:100/N10001/" + serial));
  const auto journey = journeyTexts();
  EXPECT_EQ(std::count(journey.begin(), journey.end(), "Show Details For Unit Number N10001"), 2);
}

// An existing unit entry marked offline is refreshed to kNow and stays "true", with its empty
// barcode. No second entry is added.
TEST_F(SearchSelectionTest, AUnitWithAnOfflineMarkedEntryRefreshesItInsteadOfAdding) {
  storeKeptSearch(RecentSearchType::unit, "N10001", "");
  search(SearchCriteriaOptions::unitNo, "N10001");
  tapRow(0);
  EXPECT_EQ(storedSearches(),
            (std::vector<StoredSearch>{{"unit", "N10001", "", "", "true", kNow}}));
}

// Only an offline-marked unit entry counts. With a barcode entry for the same unit, a tap from a
// serial lookup still adds a unit entry after it and leaves the barcode entry at kEarlier.
TEST_F(SearchSelectionTest, AnOfflineMarkedBarcodeEntryDoesNotCountForAUnitTap) {
  storeKeptSearch(RecentSearchType::barcode, "N10001", "");
  search(SearchCriteriaOptions::serialNo, "OAK0WSMSFW8");
  tapRow(0);
  const auto rows = storedSearches();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (StoredSearch{"barcode", "N10001", "", "", "true", kEarlier}));
  EXPECT_EQ(rows[1], (StoredSearch{"unit", "N10001", "TM0000001", "", "", kNow}));
  const auto journey = journeyTexts();
  EXPECT_NE(std::find(journey.begin(), journey.end(), "Show Details For Serial Number N10001"),
            journey.end())
      << "a serial row's line carries the unit number";
}

// Row 1 is tapped, so at least two rows are needed. Each tap adds a barcode entry holding the
// row's unit and the text exactly as typed, lower case included.
TEST_F(SearchSelectionTest, ABarcodeRowAlwaysAddsAnEntryWithTheTypedText) {
  search(SearchCriteriaOptions::barcodeScan, "tm000000");
  ASSERT_GE(interactor->searchResults.size(), 2u);
  const auto unit = interactor->searchResults[1].unitNo;
  tapRow(1);
  tapRow(1);
  const StoredSearch barcode{"barcode", unit, "tm000000", "", "", kNow};
  EXPECT_EQ(storedSearches(), (std::vector<StoredSearch>{barcode, barcode}));
  const auto journey = journeyTexts();
  EXPECT_EQ(std::count(journey.begin(), journey.end(), "Show Details For Barcode Number tm000000"),
            2);
}

// The first tap copies the customer once, records an entry and writes a journey line with the
// customer's name. After the entry is marked offline at kEarlier, a second tap leaves the single
// row exactly as it was.
TEST_F(SearchSelectionTest, ACustomerIsCopiedAndRecordedUnlessAlreadyKept) {
  search(SearchCriteriaOptions::customerName, "Granite");
  ASSERT_EQ(shownCustomers(), std::vector<std::string>{"C10001"});
  tapRow(0);
  EXPECT_EQ(output->calls, std::vector<std::string>{"customer:100/C10001"});
  EXPECT_EQ(tallowmere::Customer_Details::search("C10001", context()).size(), 1u);
  EXPECT_EQ(storedSearches(),
            (std::vector<StoredSearch>{{"customer", "", "", "C10001", "", kNow}}));
  const auto journey = journeyTexts();
  EXPECT_NE(std::find(journey.begin(), journey.end(),
                      "Show Details For Customer Name Granite Valley Construction"),
            journey.end());

  tallowmere::Recent_Search_Details::updateOffline("", "C10001", "true", kEarlier, context());
  tapRow(0);
  EXPECT_EQ(storedSearches(),
            (std::vector<StoredSearch>{{"customer", "", "", "C10001", "true", kEarlier}}))
      << "a kept customer's entry is neither added nor refreshed";
}

// Offline, the lookup reads the local copy without a server exchange, so there is no settle. The
// tap still records an entry, with no barcode, and notifies the output, but the copy count stays
// at 1.
TEST_F(SearchSelectionTest, OfflineATapRecordsTheSearchButMakesNoCopy) {
  storeUnit("K-1", "SER-K1", true);
  goOffline();
  open(SearchCriteriaOptions::unitNo);
  type("K-1");
  uitest::advance(0.5);
  uitest::drain();
  ASSERT_EQ(shownUnits(), std::vector<std::string>{"K-1"});
  tapRow(0);
  EXPECT_EQ(storedUnits("K-1"), 1u);
  EXPECT_EQ(storedSearches(), (std::vector<StoredSearch>{{"unit", "K-1", "", "", "", kNow}}));
  EXPECT_EQ(output->calls, std::vector<std::string>{"unit:100/K-1/SER-K1"});
}

// searchRecent sets the criterion from the entry's type and raises both in-progress flags. It
// shows the loader before any answer arrives. Once settled, the request carries the text under the
// criterion's key, the rows are shown, both flags are cleared and the loader has been hidden.
TEST_F(SearchSelectionTest, ReplayOnlineLooksTheEntryUpBehindTheLoader) {
  struct Case {
    RecentSearchType type;
    SearchCriteriaOptions criterion;
    const char* path;
    const char* key;
    std::string text;
    std::vector<std::string> shown;
  } cases[] = {
      {RecentSearchType::unit,
       SearchCriteriaOptions::unitNo,
       kUnitPath,
       "UnitNo",
       "N10001",
       {"N10001"}},
      {RecentSearchType::barcode,
       SearchCriteriaOptions::barcodeScan,
       kBarcodePath,
       "BarcodeNo",
       "TM0000001",
       {"N10001"}},
      {RecentSearchType::customer,
       SearchCriteriaOptions::customerName,
       kCustomerPath,
       "CustomerNo",
       "C10001",
       {"C10001"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(tallowmere::rawValue(c.type)));
    open(std::nullopt);
    RecentSearchResult entry;
    entry.recentSearchType = c.type;
    // All three fields hold the text, so whichever field the entry's type reads finds it.
    entry.unitNo = entry.barcodeNo = entry.customerId = c.text;
    interactor->searchRecent(entry);
    EXPECT_TRUE(interactor->awaitingAnswer);
    EXPECT_EQ(interactor->searchCriteriaOption, c.criterion);
    EXPECT_TRUE(interactor->recentSearchRequestInProgress);
    EXPECT_EQ(output->loaderShown, 1);
    settle();
    const auto sent = requestsTo(c.path);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().json->value(c.key, ""), c.text);
    EXPECT_EQ(c.criterion == SearchCriteriaOptions::customerName ? shownCustomers() : shownUnits(),
              c.shown);
    EXPECT_FALSE(interactor->recentSearchRequestInProgress);
    EXPECT_FALSE(interactor->awaitingAnswer);
    EXPECT_GE(output->loaderHidden, 1);
    uitest::advance(0.5);
    EXPECT_EQ(interactor->searchView->textField->text(), c.text);
    EXPECT_FALSE(interactor->searchView->closeIconView->isHidden())
        << "the replayed text can be cleared like a typed one";
  }
}

TEST_F(SearchSelectionTest, ReplayOfOtherKindsDoesNothing) {
  // These two kinds set no criterion, show no loader, leave the field empty and send no unit
  // request.
  for (const auto type : {RecentSearchType::customerUnit, RecentSearchType::cycleCount}) {
    open(std::nullopt);
    RecentSearchResult entry;
    entry.recentSearchType = type;
    entry.unitNo = "N10001";
    interactor->searchRecent(entry);
    uitest::advance(1);
    EXPECT_FALSE(interactor->awaitingAnswer);
    EXPECT_EQ(interactor->searchCriteriaOption, std::nullopt);
    EXPECT_EQ(output->loaderShown, 0);
    EXPECT_EQ(interactor->searchView->textField->text(), "");
  }
  EXPECT_TRUE(requestsTo(kUnitPath).empty());
}

TEST_F(SearchSelectionTest, ReplayOfflineReadsEveryStoredCopy) {
  storeUnit("N5", "SER-5", true, "In Shop");
  storeUnit("n50", "SER-50", false, "In Shop");  // a copy left by an earlier online tap
  storeUnit("M1", "SER-M1", true);
  storeCustomer("C77", "Harlan Ridge", false);
  storeCustomer("C78", "Other", true);
  goOffline();

  // An entry with no type set is replayed here as a unit lookup. "N5" also finds "n50", so the
  // match ignores case and includes longer numbers. The stored "In Shop" status is not shown
  // offline.
  open(std::nullopt);
  RecentSearchResult unit;
  unit.unitNo = "N5";
  interactor->searchRecent(unit);
  EXPECT_EQ(shownUnits(), (std::vector<std::string>{"N5", "n50"}));
  EXPECT_EQ(interactor->searchResults[0].physicalStatus, "") << "no statuses offline";
  EXPECT_EQ(interactor->searchResults[0].serialNo, "SER-5");
  EXPECT_FALSE(interactor->awaitingAnswer);
  EXPECT_EQ(output->loaderShown, 0);

  open(std::nullopt);
  RecentSearchResult customer;
  customer.recentSearchType = RecentSearchType::customer;
  customer.customerId = "ridge";
  // "ridge" finds C77 through its name, "Harlan Ridge", ignoring case. "Other" does not match.
  interactor->searchRecent(customer);
  EXPECT_EQ(shownCustomers(), std::vector<std::string>{"C77"}) << "the name matches too";

  open(SearchCriteriaOptions::unitNo);
  // Leaves one row so that the check below can show that an offline barcode replay does not touch
  // the list.
  interactor->searchResults.resize(1);
  RecentSearchResult barcode;
  barcode.recentSearchType = RecentSearchType::barcode;
  barcode.barcodeNo = " TM0000001 ";
  interactor->searchRecent(barcode);
  // The search text is trimmed, while the field keeps the entry's spacing, and no barcode request
  // is sent.
  EXPECT_EQ(interactor->searchText, "TM0000001");
  uitest::advance(0.5);
  EXPECT_EQ(interactor->searchResults.size(), 1u) << "the list stays as it was";
  EXPECT_EQ(interactor->searchView->textField->text(), " TM0000001 ")
      << "the field takes the entry's text as it was";
  EXPECT_TRUE(demo.server().requestsTo(kBarcodePath).empty());
}

// An entry with no type goes to the unit endpoint. Its 500 answer reaches the output as one
// failure call, hides the loader exactly once and clears the replay flag.
TEST_F(SearchSelectionTest, AFailedReplayHidesTheLoaderAndShowsThePopup) {
  open(std::nullopt);
  demo.server().enqueueAnswer(kUnitPath, {500, R"({"error":"x"})"});
  RecentSearchResult entry;
  entry.unitNo = "N10001";
  interactor->searchRecent(entry);
  settle();
  EXPECT_EQ(output->calls, std::vector<std::string>{"failure:Error/Something went wrong."});
  EXPECT_EQ(output->loaderHidden, 1);
  EXPECT_FALSE(interactor->recentSearchRequestInProgress);
}

}  // namespace
}  // namespace tests
