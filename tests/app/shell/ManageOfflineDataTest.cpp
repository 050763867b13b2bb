/*
 * Drives the Manage Offline Data screen, opened above home as the side menu opens it. It checks
 * what the screen lists, what its row menu's Delete and Continue do, and what its Clear All button
 * removes. keepOffline seeds a unit for the signed-in user (read back as user 7) in every place
 * that records it: the configuration row, offline marks in three tables and the forms engine's
 * units file. storeOtherUsersRow adds a row owned by user 99. storedUnits, marked and engineKeeps
 * read each of those places back, so each test can prove that only the signed-in user's units go
 * and that they go from everywhere.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/equipment/UnitConfigurationViewController.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Customer_Unit_Details.h"
#include "app/model/Recent_Search_Details.h"
#include "app/model/Unit_Configuration_Details.h"
#include "app/model/Unit_Details.h"
#include "app/settings/ManageOfflineDataViewController.h"
#include "app/settings/ManageOfflineDataViewInteractor.h"
#include "app/settings/OfflineDataCell.h"
#include "app/shell/ContainerViewController.h"
#include "app/shell/DashboardNavigationController.h"
#include "platform/forms/FormDataFolder.h"
#include "platform/forms/FormManager.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "tests/app/shell/HomeFixture.h"

namespace {

namespace ui = platform::ui;
namespace uitest = platform::ui::testing;
using tallowmere::CoreDataManager;
using tallowmere::ManageOfflineDataViewController;
using tallowmere::OfflineDataCell;
using tallowmere::Unit_Configuration_Details;

platform::store::ManagedObjectContext& store() {
  return *CoreDataManager::shared().persistentContainer().viewContext();
}

// A unit kept offline by the signed-in user: its configuration row, its marks in the unit,
// customer-unit and recent-search rows, and the forms engine's copy.
void keepOffline(const std::string& unitNo) {
  // The descriptive fields feed the cell labels checked later, e.g. description "Loader" with
  // model code "M-U1" shows as "Loader (M-U1)".
  tallowmere::EquipmentByUnitDetails::ConfigurationInfo row;
  row.unitNo = unitNo;
  row.modelCode = "M-" + unitNo;
  row.modelDesc = "Loader";
  row.serialNo = "S-" + unitNo;
  row.equipmentType = "Wheel loader";
  row.manufacturer = "CAT";
  row.manufacturerDesc = "Caterpillar";
  row.productCategory = "PC1";
  row.productCategoryDesc = "Earthmoving";
  ASSERT_TRUE(Unit_Configuration_Details::add(row, store()));
  tallowmere::AutoUnitNoDetails::EquipmentInfo unit;
  unit.unitNo = unitNo;
  ASSERT_TRUE(tallowmere::Unit_Details::add(unit, store()));
  // The unit, customer-unit and recent-search tables each keep their own "true" mark, and marked()
  // stays true while any one is left, so a delete must clear all three.
  ASSERT_TRUE(tallowmere::Unit_Details::updateOffline(unitNo, "true", store()));
  tallowmere::EquipmentByCustDetails::EquipmentInfo customerUnit;
  customerUnit.unitNo = unitNo;
  ASSERT_TRUE(tallowmere::Customer_Unit_Details::add(customerUnit, "C1", store()));
  ASSERT_TRUE(tallowmere::Customer_Unit_Details::updateOffline(unitNo, "C1", "true", store()));
  tallowmere::RecentSearchResult search;
  search.userId = "7";
  search.unitNo = unitNo;
  ASSERT_TRUE(tallowmere::Recent_Search_Details::add(search, store()));
  ASSERT_TRUE(
      tallowmere::Recent_Search_Details::updateOffline(unitNo, "", "true", std::nullopt, store()));
  // Reading with an empty-object default means a missing file starts as an empty map. The unit is
  // then added under its own number as the key, and the file is written back.
  auto units = platform::forms::FormDataFolder::read(
      platform::forms::FormDataFolder::offlineUnitsFile, platform::json::Value::object());
  units[unitNo] = {{"unitNo", unitNo}};
  platform::forms::FormDataFolder::write(platform::forms::FormDataFolder::offlineUnitsFile, units);
}

// Another user's kept row, which this user's screen never touches.
void storeOtherUsersRow(const std::string& unitNo) {
  // Only the unit number is set. The row is then reassigned to user 99 by taking the last fetched
  // row, so this relies on fetchList returning the newly added row last.
  tallowmere::EquipmentByUnitDetails::ConfigurationInfo row;
  row.unitNo = unitNo;
  ASSERT_TRUE(Unit_Configuration_Details::add(row, store()));
  auto rows = Unit_Configuration_Details::fetchList(store());
  rows.back().setUserId("99");
  store().save();
}

// Each entry is "unit@user", e.g. "U2@7", with absent fields read as empty strings, so a
// comparison shows both which units survive and whose they are.
std::vector<std::string> storedUnits() {
  std::vector<std::string> units;
  for (const auto& row : Unit_Configuration_Details::fetchList(store())) {
    units.push_back(row.unitNo().value_or("") + "@" + row.userId().value_or(""));
  }
  return units;
}

// Whether any mark still says the unit is kept offline.
bool marked(const std::string& unitNo) {
  // The unit counts as kept while any one of the three tables still marks it; the result is false
  // only once every mark is gone.
  const bool unit = !tallowmere::Unit_Details::fetchOfflineList("true", unitNo, store()).empty();
  const bool customerUnit =
      !tallowmere::Customer_Unit_Details::fetchOfflineUnit(unitNo, "true", store()).empty();
  bool search = false;
  for (const auto& row : tallowmere::Recent_Search_Details::fetchList(store())) {
    if (row.unitNo() == unitNo && row.isOffline() == "true") search = true;
  }
  return unit || customerUnit || search;
}

bool engineKeeps(const std::string& unitNo) {
  // Reads the forms engine's live view of its offline units, not the file directly.
  return platform::forms::FormManager::sharedInstance().offlineUnits().contains(unitNo);
}

class ManageOfflineDataTest : public tests::HomeTest {
 protected:
  ManageOfflineDataTest() { showHome(); }

  // The menu's "Manage Offline Data" row, as the user picks it from home.
  std::shared_ptr<ManageOfflineDataViewController> openFromMenu() {
    tallowmere::MenuItem item;
    // Type "4" is the item that leads to this screen. settle() lets the push finish so top() is
    // the new screen, and a null result means some other screen came up.
    item.type = "4";
    item.title = "Manage Offline Data";
    container()->setExpanded(false);
    container()->didSelectMenuItem(item);
    settle();
    return std::dynamic_pointer_cast<ManageOfflineDataViewController>(top());
  }
  static std::vector<std::string> listed(const ManageOfflineDataViewController& screen) {
    std::vector<std::string> units;
    // Reads the interactor's output rather than the cells, so the list order is checked apart from
    // drawing.
    for (const auto& row : screen.output->equipmentByUnitResults) units.push_back(row.unitNo);
    return units;
  }
  // Picks an item of a row's menu with the finger.
  static void choose(const ManageOfflineDataViewController& screen, int row,
                     const std::string& item) {
    // cellForRow needs the row laid out, so the row must be on screen.
    auto cell = std::dynamic_pointer_cast<OfflineDataCell>(
        screen.tableView->cellForRow(ui::IndexPath{0, row}));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(uitest::tap(cell->buttonDropDown.get()));
    settle();
    ASSERT_TRUE(ui::DropDown::visibleDropDown());
    // The finger lands on the list's row that shows the item.
    auto shown = uitest::findByText(item);
    // findByText can return the label inside a row, so the search climbs superviews to the
    // enclosing table cell and taps that cell as a finger would. On a miss, the view that was hit
    // is printed.
    while (shown && !std::dynamic_pointer_cast<ui::UITableViewCell>(shown))
      shown = shown->superview();
    ASSERT_TRUE(shown);
    const auto tapped = uitest::tap(shown);
    ASSERT_TRUE(tapped) << (tapped.hitView ? tapped.hitView->className() : "nothing");
    settle();
  }
  static double buttonHeight(const ManageOfflineDataViewController& screen) {
    // The constraint is held weakly, so lock() needs the screen to keep it alive. Its constant is
    // 44 while there is data and 0 once the button hides.
    return screen.clearAllDataButtonHeightConstraint.lock()->constant();
  }
};

TEST_F(ManageOfflineDataTest, TheMenuShowsTheSignedInUsersKeptUnitsAboveHome) {
  keepOffline("U1");
  keepOffline("U2");
  storeOtherUsersRow("X9");
  auto screen = openFromMenu();
  ASSERT_TRUE(screen);
  // The screen is pushed above the dashboard rather than replacing it.
  EXPECT_EQ(stackClasses(),
            (std::vector<std::string>{"Tallowmere.DashboardViewController",
                                      "Tallowmere.ManageOfflineDataViewController"}));
  // X9 belongs to user 99, so only this user's two units are listed, in the order stored.
  EXPECT_EQ(listed(*screen), (std::vector<std::string>{"U1", "U2"}));
  EXPECT_FALSE(screen->clearAllDataButton->isHidden());
  EXPECT_EQ(buttonHeight(*screen), 44);
  EXPECT_TRUE(uitest::findByText("CLEAR ALL DATA"));
  auto cell = std::dynamic_pointer_cast<OfflineDataCell>(
      screen->tableView->cellForRow(ui::IndexPath{0, 0}));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->modelDescLbl->text(), "Loader (M-U1)");
  EXPECT_EQ(cell->manufacturerDescLbl->text(), "CAT / Caterpillar");
  // The stored product category code is not read, and no empty brackets stand for it.
  EXPECT_EQ(cell->productCategoryDescLbl->text(), "Earthmoving");
  EXPECT_EQ(cell->equipmentTypeLbl->text(), "Wheel loader / S-U1");
  EXPECT_FALSE(cell->bottomLineView->isHidden());
  EXPECT_EQ(tests::journeyTexts().back(), "ManageOffline");
}

TEST_F(ManageOfflineDataTest, DeleteAsksThenRemovesTheRowItsMarksAndTheEnginesCopy) {
  keepOffline("U1");
  keepOffline("U2");
  storeOtherUsersRow("X9");
  auto screen = openFromMenu();
  ASSERT_TRUE(screen);

  // Answering No must leave the list, the rows and the marks as they were.
  choose(*screen, 0, "Delete");
  EXPECT_EQ(tests::journeyTexts().back(), "Delete all records alert displayed");
  ASSERT_TRUE(uitest::tapAlertAction("No"));
  settle();
  EXPECT_EQ(listed(*screen), (std::vector<std::string>{"U1", "U2"}));
  EXPECT_TRUE(marked("U1"));

  choose(*screen, 0, "Delete");
  ASSERT_TRUE(uitest::tapAlertAction("Yes"));
  settle();
  EXPECT_EQ(tests::journeyTexts().back(), "Delete all records - selected yes");
  EXPECT_EQ(listed(*screen), std::vector<std::string>{"U2"});
  EXPECT_EQ(screen->tableView->numberOfRows(0), 1);
  // Only U1 goes: its row, its marks and the engine's copy. U2 and user 99's X9 stay.
  EXPECT_EQ(storedUnits(), (std::vector<std::string>{"U2@7", "X9@99"}));
  EXPECT_FALSE(marked("U1"));
  EXPECT_FALSE(engineKeeps("U1"));
  EXPECT_TRUE(marked("U2"));
  EXPECT_TRUE(engineKeeps("U2"));

  // The last row takes its section and the button with it.
  choose(*screen, 0, "Delete");
  ASSERT_TRUE(uitest::tapAlertAction("Yes"));
  settle();
  // Deleting the last row removes its section, hides the button, zeroes its height and shows the
  // empty-state text.
  EXPECT_EQ(screen->tableView->numberOfSections(), 0);
  EXPECT_TRUE(screen->clearAllDataButton->isHidden());
  EXPECT_EQ(buttonHeight(*screen), 0);
  EXPECT_TRUE(uitest::findByText("No data available"));
  EXPECT_EQ(storedUnits(), std::vector<std::string>{"X9@99"});
}

TEST_F(ManageOfflineDataTest, ClearAllAsksThenEmptiesOnlyTheUsersUnits) {
  keepOffline("U1");
  keepOffline("U2");
  storeOtherUsersRow("X9");
  auto screen = openFromMenu();
  ASSERT_TRUE(screen);
  // The cases run in order on one screen. No leaves the data, then Yes clears it, and the
  // ClearAllClick count builds up to 1 and then 2, one per tap of the button.
  struct Case {
    const char* answer;
    const char* journey;
  } cases[] = {{"No", "Clear all data - selected no"}, {"Yes", "Clear all data - selected yes"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    ASSERT_TRUE(uitest::tap(screen->clearAllDataButton.get()));
    settle();
    ASSERT_TRUE(uitest::tapAlertAction(c.answer));
    settle();
    EXPECT_EQ(tests::journeyTexts().back(), c.journey);
    const auto events = eventNames();
    EXPECT_EQ(std::count(events.begin(), events.end(), "ClearAllClick"),
              std::string(c.answer) == "No" ? 1 : 2);
  }
  EXPECT_TRUE(listed(*screen).empty());
  EXPECT_EQ(storedUnits(), std::vector<std::string>{"X9@99"});
  EXPECT_FALSE(marked("U1"));
  EXPECT_FALSE(marked("U2"));
  EXPECT_FALSE(engineKeeps("U1"));
  EXPECT_FALSE(engineKeeps("U2"));
  EXPECT_TRUE(screen->clearAllDataButton->isHidden());
  EXPECT_EQ(buttonHeight(*screen), 0);
  EXPECT_TRUE(uitest::findByText("No data available"));
}

TEST_F(ManageOfflineDataTest, ClearAllLeavesTheEnginesCopyOfAUnitAnotherUserStillKeeps) {
  // N10144 is kept by this user and also has a row for user 99. Clear All removes this user's row,
  // but the engine keeps its copy because another user's row still names the unit.
  keepOffline("N10144");
  keepOffline("U2");
  storeOtherUsersRow("N10144");
  auto screen = openFromMenu();
  ASSERT_TRUE(screen);
  ASSERT_TRUE(uitest::tap(screen->clearAllDataButton.get()));
  settle();
  ASSERT_TRUE(uitest::tapAlertAction("Yes"));
  settle();
  EXPECT_EQ(storedUnits(), std::vector<std::string>{"N10144@99"});
  EXPECT_TRUE(engineKeeps("N10144")) << "the other user's unit stays with the forms engine";
  EXPECT_FALSE(engineKeeps("U2"));
}

// With nothing stored, the table has no sections and the button is hidden with zero height.
TEST_F(ManageOfflineDataTest, AnEmptyStoreShowsNoDataWithoutTheButton) {
  auto screen = openFromMenu();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->tableView->numberOfSections(), 0);
  EXPECT_TRUE(uitest::findByText("No data available"));
  EXPECT_TRUE(screen->clearAllDataButton->isHidden());
  EXPECT_EQ(buttonHeight(*screen), 0);
}

TEST_F(ManageOfflineDataTest, ContinueOpensTheUnitAndBackLeaves) {
  keepOffline("U1");
  auto screen = openFromMenu();
  ASSERT_TRUE(screen);
  // Continue pushes the unit's configuration screen. Popping it returns here, and goBack then
  // leaves to the dashboard and logs the back-click event.
  choose(*screen, 0, "Continue");
  EXPECT_TRUE(std::dynamic_pointer_cast<tallowmere::UnitConfigurationViewController>(top()));
  navigation()->popViewController(false);
  settle();
  screen->goBack();
  settle();
  EXPECT_EQ(stackClasses(), std::vector<std::string>{"Tallowmere.DashboardViewController"});
  const auto events = eventNames();
  EXPECT_NE(std::find(events.begin(), events.end(), "ManageOfflineBackClick"), events.end());
}

}  // namespace
