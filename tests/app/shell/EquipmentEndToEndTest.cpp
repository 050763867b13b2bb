// A unit and a customer's equipment walked in the program's terminal front end against the demo
// server: found through the search, marked rent-ready, kept offline, and opened again offline.
#include <gmock/gmock.h>

#include <filesystem>

#include "tests/support/DemoProgramTest.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ProgramWalk.h"

namespace tests {
namespace {

// Home's "Search by" table, uncovered: its item number.
constexpr const char* kSearchBy = R"(\n ?(\d+) table, rows 1-4 of 4\n     row \d+ "U" "Unit #")";
// Home's menu button, once home is uncovered.
constexpr const char* kHomeMenu =
    R"(table, rows 1-4 of 4\n     row \d+ "U" "Unit #"[\s\S]*?\n ?(\d+) \[<menu>\]\n)";
constexpr const char* kSearchField = R"(\n ?(\d+) text field[^\n]*"Search"[^\n]*\n)";

class EquipmentEndToEndTest : public DemoProgramTest {
 protected:
  // From home: the criterion's row of "Search by", then `text` typed into the search field.
  static void search(ProgramWalk& walk, const std::string& row, const std::string& text) {
    ASSERT_NO_FATAL_FAILURE(walk.act(kSearchBy, "row", " " + row));
    ASSERT_NO_FATAL_FAILURE(walk.act(kSearchField, "type", " " + text));
    walk.settle(2);
  }
};

TEST_F(EquipmentEndToEndTest, AUnitIsMarkedRentReadyKeptOfflineAndOpensOfflineFromItsKeptRows) {
  ProgramSession app(arguments());
  ASSERT_TRUE(app.started());
  ProgramWalk walk(app);
  ASSERT_NO_FATAL_FAILURE(walk.signIn("jmorgan"));

  // A machine of the rental fleet, found by its number, and its card: rent-ready off.
  ASSERT_NO_FATAL_FAILURE(search(walk, "1", "N10144"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(     row 1 [^\n]*"N10144")"));
  walk.send("row 1");
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"("Unit #" "N10144")"));
  walk.send("snap unit.png");
  // The card brought up and its rent-ready switch turned on.
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) table, rows 1-\d+ of \d+\n)", "scroll", " 2"));
  walk.settle(1);
  const auto rentReadySwitch = walk.lastItem(R"(LabelSwitch "Rent Ready": off.*)");
  ASSERT_FALSE(rentReadySwitch.empty()) << walk.sinceLastCommand();
  walk.send("tap " + rentReadySwitch);
  walk.settle(2);
  walk.send("snap rent-ready.png");
  // Kept offline through the bar's download button.
  const auto download = walk.lastItem(R"(\[<download>\])");
  ASSERT_FALSE(download.empty()) << walk.sinceLastCommand();
  walk.send("tap " + download);
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Unit configurations are saved for"));
  walk.send("snap kept.png");
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) \[Ok\]\n)", "tap"));
  walk.send("back");
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Search Results"));
  walk.send("back");
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(row 1 "N10144" "[^"]* ago")"));

  // The customer's equipment: 87 units, 20 a page, the next page fetched as the list scrolls.
  ASSERT_NO_FATAL_FAILURE(search(walk, "3", "Granite"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(     row 1 [^\n]*"C10001")"));
  walk.send("row 1");
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(Customer Equipments[\s\S]*table, rows 1-\d+ of 87\n)"));
  walk.send("snap customer.png");
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) table, rows 1-\d+ of 87\n)", "scroll", " 25"));
  walk.send("wait 2");
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(\n     row 25 [^\n]*"N10025")"));
  // One of them opens its unit; back to the list and home.
  walk.send("row 25");
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"("Unit #" "N10025")"));
  walk.send("back");
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Customer Equipments"));
  walk.send("back");
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Search Results"));
  walk.send("back");

  // Offline through the settings switch: the unit is found and opened from the kept rows.
  ASSERT_NO_FATAL_FAILURE(walk.switchOfflineModeOn(kHomeMenu));
  walk.send("back");
  const auto asked = demo.server().requestsTo("Equipment/getEquipmentConfigurationByUnit").size();
  ASSERT_NO_FATAL_FAILURE(search(walk, "1", "N10144"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(     row 1 "Available offline" [^\n]*"N10144")"));
  walk.send("snap offline-search.png");
  walk.send("row 1");
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"("Unit #" "N10144")"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(\n ?\d+ \[<offline>\]\n)"));
  walk.send("snap offline-unit.png");
  walk.send("quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;

  EXPECT_EQ(demo.server().requestsTo("Equipment/getEquipmentConfigurationByUnit").size(), asked)
      << "offline, the unit comes from the kept rows";
  const auto rentReady = demo.server().requestsTo("Equipment/ChangeRentReady");
  ASSERT_EQ(rentReady.size(), 1u);
  EXPECT_EQ((*rentReady[0].json)["UnitNo"], "N10144");
  EXPECT_EQ((*rentReady[0].json)["RentReady"], "1");
  const auto pages = demo.server().requestsTo("Equipment/getEquipmentsByCustomer");
  ASSERT_GE(pages.size(), 2u);
  EXPECT_EQ((*pages[1].json)["PageNo"], "2");
  for (const auto* snap : {"unit.png", "rent-ready.png", "kept.png", "customer.png",
                           "offline-search.png", "offline-unit.png"}) {
    EXPECT_TRUE(std::filesystem::exists(home.path() / "snaps" / snap)) << snap;
  }
}

}  // namespace
}  // namespace tests
