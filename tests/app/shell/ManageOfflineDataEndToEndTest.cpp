#include <gmock/gmock.h>

#include <regex>

#include "app/core/InternetReachability.h"
#include "app/model/CoreDataManager.h"
#include "app/model/RecentSearchResult.h"
#include "app/model/Recent_Search_Details.h"
#include "app/model/Unit_Configuration_Details.h"
#include "platform/forms/FormDataFolder.h"
#include "tests/support/DemoDevServer.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TempHome.h"

namespace tests {
namespace {

constexpr const char* kHomeScreen = "Tallowmere.ContainerViewController";

platform::store::ManagedObjectContext& store() {
  return *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
}

// The program in its terminal front end against the demo server: a unit reached from a recent
// search of a customer's units is kept offline, then found and deleted in Manage Offline Data.
class ManageOfflineDataEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tallowmere::InternetReachability::isReachable()) GTEST_SKIP() << "no network route";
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

  std::vector<std::string> arguments() const {
    return {"--home",         home.path().string(),
            "--service-url",  demo.url(""),
            "--tenant",       DemoDevServer::tenantCode(),
            "--snapshot-dir", (home.path() / "snaps").string()};
  }
  // Waits until `pattern` (whose first group is an item number) shows after the last command,
  // then sends `command` followed by that number and `rest`.
  void act(ProgramSession& app, const std::string& pattern, const std::string& command,
           const std::string& rest = "") {
    const auto found = app.waitFor(std::regex(pattern), from);
    ASSERT_TRUE(found) << "waiting for " << pattern << "\n" << app.output().substr(from);
    send(app, command + " " + (*found)[1] + rest);
  }
  void waitToSee(ProgramSession& app, const std::string& pattern) {
    ASSERT_TRUE(app.waitFor(std::regex(pattern), from)) << "waiting for " << pattern << "\n"
                                                        << app.output().substr(from);
  }
  void send(ProgramSession& app, const std::string& line) {
    from = app.output().size();
    app.send(line);
  }
  // Lets animations end, so the items are numbered as they stay.
  void settle(ProgramSession& app) {
    send(app, "wait 1");
    ASSERT_NO_FATAL_FAILURE(waitToSee(app, R"(> wait 1\n)"));
  }
  // The list of items drawn last once the app has settled (the front end reads a command only
  // when the one before has run).
  std::string listingNow(ProgramSession& app) {
    send(app, "wait 1");
    send(app, "wait 0");
    if (!app.waitFor(std::regex(R"(> wait 0\n)"), from)) return {};
    const auto end = app.output().rfind("> wait 0\n");
    const auto drawing = app.output().rfind("\n+--", end);
    return app.output().substr(drawing, end - drawing);
  }

  TempHome home;
  DemoDevServer demo;
  std::size_t from = 0;
};

TEST_F(ManageOfflineDataEndToEndTest, AUnitKeptOfflineIsListedAndDeleted) {
  ProgramSession app(arguments());
  ASSERT_TRUE(app.started());
  ASSERT_NO_FATAL_FAILURE(waitToSee(app, R"( 6 \[SIGN IN\]\n)"));
  send(app, "type 2 jmorgan");
  send(app, "type 4 " + DemoDevServer::demoPassword("jmorgan"));
  send(app, "tap 6");
  ASSERT_NO_FATAL_FAILURE(waitToSee(app, kHomeScreen));

  // Recent search, the customer's list, the unit, "make available offline".
  ASSERT_NO_FATAL_FAILURE(
      act(app, R"(\n ?(\d+) table, rows 1-1 of 1\n     row 1 "Unit #)", "row", " 1"));
  ASSERT_NO_FATAL_FAILURE(
      act(app, R"(\n ?(\d+) table, rows 1-\d+ of \d+\n     row 1 "OAK-T5100)", "row", " 1"));
  ASSERT_NO_FATAL_FAILURE(act(app, R"(\n ?(\d+) \[<download>\]\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(waitToSee(app, "saved for"));
  // Every success pop-up closes (the download may tell its success more than once).
  for (int shown = 0; shown < 3; ++shown) {
    const auto listing = listingNow(app);
    std::smatch ok;
    if (!std::regex_search(listing, ok, std::regex(R"(\n ?(\d+) \[Ok\]\n)"))) break;
    send(app, "tap " + ok[1].str());
  }

  // The side menu's Manage Offline Data lists the unit; its row menu deletes it.
  ASSERT_NO_FATAL_FAILURE(act(app, R"(\n ?(\d+) \[<menu>\]\n)", "tap"));
  const auto menuRow = app.waitFor(
      std::regex(R"(\n ?(\d+) table, rows 1-\d+ of \d+\n(?:     row \d+ "[^\n]*\n)*     row )"
                 R"((\d+) "Manage Offline Data")"),
      from);
  ASSERT_TRUE(menuRow) << app.output().substr(from);
  send(app, "row " + (*menuRow)[1] + " " + (*menuRow)[2]);
  ASSERT_NO_FATAL_FAILURE(waitToSee(app, "Manage Offline Data"));
  ASSERT_NO_FATAL_FAILURE(settle(app));
  ASSERT_NO_FATAL_FAILURE(waitToSee(app, R"("Unit" "N10001")"));
  send(app, "snap offline-data.png");
  ASSERT_NO_FATAL_FAILURE(act(app, R"(\n ?(\d+) \[<row-menu>\]\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(
      act(app, R"(\n ?(\d+) table, rows 1-2 of 2\n     row 1 "Continue")", "row", " 2"));
  ASSERT_NO_FATAL_FAILURE(waitToSee(app, R"(UIAlertController "Alert")"));
  send(app, "alert Yes");
  ASSERT_NO_FATAL_FAILURE(settle(app));
  send(app, "snap offline-data-deleted.png");
  send(app, "quit");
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
