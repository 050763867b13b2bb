#include <gmock/gmock.h>

#include <regex>

#include "app/model/CoreDataManager.h"
#include "app/model/RecentSearchResult.h"
#include "app/model/Recent_Search_Details.h"
#include "app/model/Unit_Configuration_Details.h"
#include "platform/forms/FormDataFolder.h"
#include "tests/support/DemoProgramTest.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ProgramWalk.h"

namespace tests {
namespace {

platform::store::ManagedObjectContext& store() {
  return *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
}

// The program in its terminal front end against the demo server: a unit reached from a recent
// search of a customer's units is kept offline, then found and deleted in Manage Offline Data.
class ManageOfflineDataEndToEndTest : public DemoProgramTest {
 protected:
  void SetUp() override {
    DemoProgramTest::SetUp();
    if (IsSkipped()) return;
    // The way in: Jamie Morgan once looked at a unit of Granite Valley Construction's.
    tallowmere::CoreDataManager::shared().resetForTesting();
    tallowmere::RecentSearchResult search;
    search.userId = "1001";
    search.unitNo = "N10001";
    search.customerId = "C10001";
    search.recentSearchType = tallowmere::RecentSearchType::customerUnit;
    search.createdOn = std::chrono::system_clock::now();
    ASSERT_TRUE(tallowmere::Recent_Search_Details::add(search, store()));
  }
  void TearDown() override { tallowmere::CoreDataManager::shared().resetForTesting(); }
};

TEST_F(ManageOfflineDataEndToEndTest, AUnitKeptOfflineIsListedAndDeleted) {
  ProgramSession app(arguments());
  ASSERT_TRUE(app.started());
  ProgramWalk walk(app);
  ASSERT_NO_FATAL_FAILURE(walk.signIn("jmorgan"));

  // Recent search, the customer's list, the unit, "make available offline".
  ASSERT_NO_FATAL_FAILURE(
      walk.act(R"(\n ?(\d+) table, rows 1-1 of 1\n     row 1 "N10001")", "row", " 1"));
  ASSERT_NO_FATAL_FAILURE(
      walk.act(R"(\n ?(\d+) table, rows 1-\d+ of \d+\n     row 1 "OAK-T5100)", "row", " 1"));
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) \[<download>\]\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("saved for"));
  walk.settle(1);
  const auto ok = walk.lastItem(R"(\[Ok\])");
  ASSERT_FALSE(ok.empty()) << walk.sinceLastCommand();
  walk.send("tap " + ok);

  // The side menu's Manage Offline Data lists the unit; its row menu deletes it.
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) \[<menu>\]\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.pickRow("Manage Offline Data"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Manage Offline Data"));
  walk.settle(1);
  ASSERT_THAT(walk.lastListing(), ::testing::HasSubstr(R"("Unit" "N10001")"));
  walk.send("snap offline-data.png");
  const auto rowMenu = walk.lastItem(R"(\[<row-menu>\])");
  ASSERT_FALSE(rowMenu.empty()) << walk.sinceLastCommand();
  walk.send("tap " + rowMenu);
  ASSERT_NO_FATAL_FAILURE(
      walk.act(R"(\n ?(\d+) table, rows 1-2 of 2\n     row 1 "Continue")", "row", " 2"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(UIAlertController "Alert")"));
  walk.send("alert Yes");
  walk.settle(1);
  walk.send("snap offline-data-deleted.png");
  walk.send("quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;

  const auto last = result.output.rfind("\nTallowmere.");
  ASSERT_NE(last, std::string::npos);
  EXPECT_THAT(result.output.substr(last),
              ::testing::Not(::testing::HasSubstr(R"("Unit" "N10001")")));
  tallowmere::CoreDataManager::shared().resetForTesting();
  std::vector<std::string> kept;
  for (const auto& row : tallowmere::Unit_Configuration_Details::fetchList(store())) {
    kept.push_back(row.unitNo().value_or(""));
  }
  EXPECT_THAT(kept, ::testing::Not(::testing::Contains("N10001")));
  EXPECT_FALSE(kept.empty()) << "the unit's attached units stay";
  const auto engineUnits = platform::forms::FormDataFolder::read(
      platform::forms::FormDataFolder::offlineUnitsFile, platform::json::Value::object());
  EXPECT_FALSE(engineUnits.contains("N10001"));
  EXPECT_TRUE(std::filesystem::exists(home.path() / "snaps" / "offline-data-deleted.png"));
}

}  // namespace
}  // namespace tests
