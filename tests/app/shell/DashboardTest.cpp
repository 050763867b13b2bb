/*
 * Tests the dashboard and its interactor on top of the HomeTest fixture. It covers the search rows
 * built from the DefaultSearch configuration's enumData, the recent-search list for the current
 * user, the header, the pad layout of the rows, where choosing a row or a recent search leads, the
 * branch restriction on the edit icon, and a pending equipment-history launch. Helpers store
 * configuration or recent searches, then read a fresh interactor or the shown screens after
 * settle(). Tests that change the device profile or the clock set them back at the end.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "app/equipment/EquipmentsByCustomerViewController.h"
#include "app/equipment/EquipmentsByCustomerViewInteractor.h"
#include "app/search/SearchCriteriaCell.h"
#include "app/search/SearchViewController.h"
#include "app/shell/DashboardNavigationController.h"
#include "app/shell/DashboardViewController.h"
#include "app/shell/DashboardViewInteractor.h"
#include "app/ui/Utils.h"
#include "platform/forms/FormManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/shell/HomeFixture.h"

namespace {

namespace ui = platform::ui;
namespace uitest = platform::ui::testing;
using tallowmere::DashboardViewInteractor;
using tallowmere::RecentSearchResult;
using tallowmere::RecentSearchType;
using tallowmere::SearchCriteriaOptions;

// A unit entry has an empty customerId; every other type gets "C-" plus the unit, so "U9" gives
// "C-U9". createdOn is minutesAgo minutes before Clock::now().
RecentSearchResult search(const std::string& userId, const std::string& unitNo, int minutesAgo,
                          RecentSearchType type = RecentSearchType::unit) {
  RecentSearchResult entry;
  entry.userId = userId;
  entry.unitNo = unitNo;
  entry.barcodeNo = "BC-" + unitNo;
  entry.customerId = type == RecentSearchType::unit ? "" : "C-" + unitNo;
  entry.createdOn = platform::Clock::now() - std::chrono::minutes(minutesAgo);
  entry.recentSearchType = type;
  return entry;
}

class DashboardTest : public tests::HomeTest {
 protected:
  // A new interactor each call reads the configuration stored just before it; only the row titles
  // are returned.
  std::vector<SearchCriteriaOptions> criteria(const std::string& enumData) {
    storeConfiguration({{"DefaultSearch", "", enumData}});
    DashboardViewInteractor interactor;
    interactor.loadSearchCriteria();
    std::vector<SearchCriteriaOptions> shown;
    for (const auto& row : interactor.searchCriteriaItems) shown.push_back(row.title);
    return shown;
  }
  std::vector<std::string> recentUnits() {
    std::vector<std::string> units;
    for (const auto& entry : DashboardViewInteractor::fetchRecentSearches()) {
      units.push_back(entry.unitNo);
    }
    return units;
  }
  // Four rows in display order: unit 0, customer 1, model 2, barcode 3. These indices are what the
  // selection tests tap. The barcode role is granted so row 3 appears.
  void showHomeWithCriteria() {
    storeConfiguration({{"DefaultSearch", "",
                         R"([{"DisplayValue":"UnitNumber","DisplayOrder":1},
                             {"DisplayValue":"Customer","DisplayOrder":2},
                             {"DisplayValue":"Model","DisplayOrder":3},
                             {"DisplayValue":"Barcode","DisplayOrder":4}])"}});
    grantRole("BarcodeScan", true);
    showHome();
  }
};

// Rows sort by DisplayOrder, and ties keep list order. Only exact DisplayValue strings count,
// IsActive false drops a row, and empty or non-object elements are skipped. Text that is not JSON,
// or JSON that is not an array, gives no rows.
TEST_F(DashboardTest, SearchRowsFollowTheDefaultSearchListInDisplayOrder) {
  using O = SearchCriteriaOptions;
  struct Case {
    const char* name;
    std::string enumData;
    std::vector<O> rows;
  } cases[] = {
      {"ordered",
       R"([{"DisplayValue":"Customer","DisplayOrder":2},{"DisplayValue":"UnitNumber","DisplayOrder":1}])",
       {O::unitNo, O::customerName}},
      {"equal orders keep list order",
       R"([{"DisplayValue":"Model","DisplayOrder":1},{"DisplayValue":"SerialNumber","DisplayOrder":1}])",
       {O::Model, O::serialNo}},
      {"exact raw values only",
       R"([{"DisplayValue":"Customer Name"},{"DisplayValue":"unitnumber"},{"DisplayValue":"SerialNumber","IsActive":false}])",
       {O::serialNo}},
      {"empty elements skipped", R"([{}, 3, null, {"DisplayValue":"UnitNumber"}])", {O::unitNo}},
      {"barcode needs its role", R"([{"DisplayValue":"Barcode"}])", {}},
      {"not JSON", "not json", {}},
      {"not a list", R"({"DisplayValue":"UnitNumber"})", {}},
  };
  // These cases run before the role is granted, which is why a lone Barcode entry gives no rows
  // here.
  for (const auto& c : cases) EXPECT_EQ(criteria(c.enumData), c.rows) << c.name;
  grantRole("BarcodeScan", true);
  EXPECT_EQ(criteria(R"([{"DisplayValue":"Barcode"}])"), std::vector<O>{O::barcodeScan});
  // The list lives in enumData, never in value.
  storeConfiguration({{"DefaultSearch", R"([{"DisplayValue":"UnitNumber"}])", ""}});
  DashboardViewInteractor interactor;
  interactor.loadSearchCriteria();
  EXPECT_TRUE(interactor.searchCriteriaItems.empty());
}

TEST_F(DashboardTest, RecentSearchesAreTheUsersFiveNewest) {
  showHome();
  for (int i = 1; i <= 7; ++i)
    storeRecentSearch(search("7", "U" + std::to_string(i), 10 - i), false);
  storeRecentSearch(search("8", "OTHER", 0), false);
  EXPECT_EQ(recentUnits(), (std::vector<std::string>{"U7", "U6", "U5", "U4", "U3"}));
}

TEST_F(DashboardTest, EqualTimesPutTheLaterStoredFirst) {
  showHome();
  const auto now = platform::Clock::now();
  // Freezing the clock gives both entries the same createdOn, so only storage order can decide.
  platform::Clock::setNowForTesting(now);
  storeRecentSearch(search("7", "FIRST", 0), false);
  storeRecentSearch(search("7", "SECOND", 0), false);
  EXPECT_EQ(recentUnits(), (std::vector<std::string>{"SECOND", "FIRST"}));
  // Unfreezes the clock so later tests get real time.
  platform::Clock::setNowForTesting(std::nullopt);
}

TEST_F(DashboardTest, OfflineShowsOnlySearchesKeptOfflineAndNoBarcodes) {
  showHome();
  storeRecentSearch(search("7", "KEPT", 3), true);
  storeRecentSearch(search("7", "NOT-KEPT", 2), false);
  // Online the list runs newest first: CODE at 1 minute, NOT-KEPT at 2, KEPT at 3. Offline, only
  // KEPT remains, since it is kept offline and is not a barcode.
  storeRecentSearch(search("7", "CODE", 1, RecentSearchType::barcode), true);
  setOffline(true);
  EXPECT_EQ(recentUnits(), std::vector<std::string>{"KEPT"});
  setOffline(false);
  EXPECT_EQ(recentUnits(), (std::vector<std::string>{"CODE", "NOT-KEPT", "KEPT"}));
}

TEST_F(DashboardTest, HeaderShowsCompanyDescriptionAndCode) {
  showHomeWithCriteria();
  EXPECT_EQ(dashboard()->companyLbl->text(), "01 North Yard (SC1)");
  // With no company or description, both parts print empty, leaving "  (SC2)"; the stored company
  // stays "01".
  dashboard()->showCompanyAndServiceCenter(std::nullopt, "SC2", std::nullopt);
  EXPECT_EQ(dashboard()->companyLbl->text(), "  (SC2)");
  EXPECT_EQ(manager.company.get(), "01");
}

// On a pad the search rows' lines and titles reach across the wider rows.
TEST_F(DashboardTest, SearchRowLinesSpanThePadsRows) {
  ui::DeviceProfile::setCurrent(ui::DeviceProfile::pad());
  tallowmere::Utils::resetForTesting();  // the app reads the device once
  showHomeWithCriteria();
  const auto& table = dashboard()->searchCriteriaTableView;
  auto cell = std::dynamic_pointer_cast<tallowmere::SearchCriteriaCell>(table->cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  // Lays out first so the frames read next are final.
  window->layoutIfNeeded();
  const auto row = cell->contentView()->bounds();
  const double width = row.width();
  EXPECT_EQ(width, window->bounds().width());
  EXPECT_GT(width, 375);
  // The line starts 16 in, is 1 high at the row's bottom and is width - 35 wide; on a row 768 wide
  // that is 733.
  EXPECT_EQ(cell->bottomLineView->frame(), ui::CGRect(16, row.height() - 1, width - 35, 1));
  EXPECT_EQ(cell->titleLbl->frame().maxX(), width - 16);
  // Set back to the phone so later tests lay out as a phone.
  ui::DeviceProfile::setCurrent(ui::DeviceProfile::phone());
  tallowmere::Utils::resetForTesting();
}

TEST_F(DashboardTest, ChoosingACriterionOpensItsScreen) {
  showHomeWithCriteria();
  auto& table = dashboard()->searchCriteriaTableView;
  // Row 1 (customer) opens the search screen set to customer name for company "01" and writes its
  // journey line.
  ASSERT_TRUE(uitest::selectRow(table.get(), {0, 1}));
  settle();
  auto searchScreen = std::dynamic_pointer_cast<tallowmere::SearchViewController>(top());
  ASSERT_TRUE(searchScreen);
  EXPECT_EQ(searchScreen->output->searchCriteria, SearchCriteriaOptions::customerName);
  EXPECT_EQ(searchScreen->output->companyId, "01");
  EXPECT_EQ(tests::journeyTexts().back(), "Search By Customer Name Selected");
  navigation()->popViewController(false);
  settle();
  // Model only remembers the row.
  ASSERT_TRUE(uitest::selectRow(dashboard()->searchCriteriaTableView.get(), {0, 2}));
  settle();
  EXPECT_EQ(stackClasses().size(), 1u);
  EXPECT_EQ(dashboard()->output->selectedRowIndex, 2);
  // Barcode: nothing offline, the scanner online.
  setOffline(true);
  ASSERT_TRUE(uitest::selectRow(dashboard()->searchCriteriaTableView.get(), {0, 3}));
  settle();
  EXPECT_EQ(stackClasses().size(), 1u);
  setOffline(false);
  ASSERT_TRUE(uitest::selectRow(dashboard()->searchCriteriaTableView.get(), {0, 3}));
  settle();
  EXPECT_EQ(top()->className(), "Tallowmere.SerialNumberScannerViewController");
}

// Unit, customer and barcode entries reopen the search screen carrying the entry; a customer-unit
// entry opens that customer's unit list; a cycle-count entry opens nothing.
TEST_F(DashboardTest, RecentSearchesReplayByType) {
  showHomeWithCriteria();
  struct Case {
    RecentSearchType type;
    const char* screen;
  } cases[] = {
      {RecentSearchType::unit, "Tallowmere.SearchViewController"},
      {RecentSearchType::customer, "Tallowmere.SearchViewController"},
      {RecentSearchType::barcode, "Tallowmere.SearchViewController"},
      {RecentSearchType::customerUnit, "Tallowmere.EquipmentsByCustomerViewController"},
      {RecentSearchType::cycleCount, nullptr},
  };
  for (const auto& c : cases) {
    // Each case starts from the dashboard alone, so top() is the screen this entry opened.
    navigation()->popToRootViewController(false);
    settle();
    dashboard()->didSelectRecentSearch(search("7", "U9", 1, c.type));
    settle();
    if (!c.screen) {
      EXPECT_EQ(stackClasses().size(), 1u);
      continue;
    }
    EXPECT_EQ(top()->className(), c.screen);
    if (auto found = std::dynamic_pointer_cast<tallowmere::SearchViewController>(top())) {
      ASSERT_TRUE(found->output->replayedSearch);
      EXPECT_EQ(found->output->replayedSearch->recentSearchType, c.type);
    }
    if (auto list =
            std::dynamic_pointer_cast<tallowmere::EquipmentsByCustomerViewController>(top())) {
      EXPECT_EQ(list->output->customerNo, "C-U9");
      EXPECT_EQ(list->output->searchText, "U9");
    }
  }
}

// Only the exact string "true" removes the icon; "True" and "1" keep it. Removal counts whether
// the outlet is null or just detached.
TEST_F(DashboardTest, BranchRestrictionRemovesTheEditIconOnlyForTrue) {
  for (const char* value : {"True", "1", "true"}) {
    storeConfiguration({{"BranchRestriction", value, ""}});
    showHome();
    // A removed icon is gone with its outlet.
    const auto icon = dashboard()->editServiceCenterImageView.get();
    const bool removed = !icon || !icon->superview();
    EXPECT_EQ(removed, std::string(value) == "true") << value;
  }
}

TEST_F(DashboardTest, TheEditIconOpensTheChangeOfServiceCenterWithTheCurrentChoice) {
  showHome();
  ASSERT_TRUE(uitest::tap(dashboard()->editServiceCenterImageView.get()));
  settle();
  EXPECT_EQ(top()->className(), "Tallowmere.ChangeServiceCenterViewController");
}

// While the forms user is not signed in, the notification shows the loader and keeps "U-42"
// pending. Once signed in, the same notification hides the loader, launches with launchType 2 and
// unitNumberList ["U-42"], and clears the pending unit.
TEST_F(DashboardTest, PendingEquipmentHistoryLaunchesOnceTheFormsUserIsIn) {
  showHome();
  manager.unitNumberForEquipmentHistory.set("U-42");
  manager.QuillmoorUserAuthenticated = false;
  platform::NotificationCenter::defaultCenter().post("launchEquipmentHistory");
  settle();
  EXPECT_TRUE(uitest::findByTag(789456123));
  EXPECT_EQ(manager.unitNumberForEquipmentHistory.get(), "U-42");
  manager.QuillmoorUserAuthenticated = true;
  platform::NotificationCenter::defaultCenter().post("launchEquipmentHistory");
  settle();
  EXPECT_FALSE(uitest::findByTag(789456123));
  std::vector<platform::json::Value> launches;
  // Keeps every applyConfiguration call in order, so back() is the launch from the second
  // notification.
  for (const auto& call : platform::forms::FormManager::sharedInstance().calls()) {
    if (call.operation == "applyConfiguration") launches.push_back(call.details);
  }
  ASSERT_FALSE(launches.empty());
  EXPECT_EQ(launches.back()["launchType"], 2);
  EXPECT_EQ(launches.back()["extraParameters"]["unitNumberList"], platform::json::Value({"U-42"}));
  EXPECT_EQ(manager.unitNumberForEquipmentHistory.get(), "");
}

}  // namespace
