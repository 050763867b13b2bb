// Answers that can't be used, walked in the program's terminal front end on a phone and a pad: a
// customer's list whose count is past any list or no number, a service-center list whose count
// is past what an int holds or below its centers, cycle count look-ups whose count of matches
// contradicts the units they send, and a count screen whose unit details got no answer.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "tests/support/DemoProgramTest.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ProgramWalk.h"

namespace tests {
namespace {

constexpr const char* kSearchBy = R"(\n ?(\d+) table, rows 1-4 of 4\n     row \d+ "U" "Unit #")";
constexpr const char* kSearchField = R"(\n ?(\d+) text field[^\n]*"Search"[^\n]*\n)";

// The first page of a customer's units, 20 of them, with the count `total` (JSON text).
std::string customerPageCounting(const char* total) {
  auto units = nlohmann::json::array();
  for (int number = 1; number <= 20; ++number) {
    const auto unit = "N1" + std::string(number < 10 ? "000" : "00") + std::to_string(number);
    units.push_back({{"unitNo", unit}, {"serialNo", "SER" + unit}, {"modelCode", "OAK-T5100"}});
  }
  return nlohmann::json{{"pageSize", 20},
                        {"pageNo", 1},
                        {"totalCount", nlohmann::json::parse(total)},
                        {"equipmentDetailedList", units}}
      .dump();
}

// A look-up answer of the first `sent` of two units sharing a serial number, claiming `total`
// matches.
std::string lookUpClaiming(std::int64_t total, std::size_t sent = 2) {
  auto units = nlohmann::json::array();
  for (const char* unit : {"N10005", "N10006"}) {
    if (units.size() == sent) break;
    units.push_back({{"unitNo", unit},
                     {"serialNo", "RCH7ZKJBAGJ"},
                     {"modelCode", "OAK-T5100"},
                     {"modelDesc", "Oak Tractor"},
                     {"ownerOffice", "EO1"},
                     {"currentOffice", "EO1"}});
  }
  return nlohmann::json::array({{{"key", "RCH7ZKJBAGJ"},
                                 {"value", {{"equipmentsList", units}, {"totalCount", total}}},
                                 {"isSubmitted", false}}})
      .dump();
}

// The first page of company 100's service centers, ten of them, with the count `total` (JSON
// text).
std::string serviceCentersCounting(const char* total) {
  auto centers = nlohmann::json::array();
  for (int number = 101; number <= 110; ++number) {
    const auto code = "SC" + std::to_string(number);
    centers.push_back({{"company", "100"}, {"servCntr", code}, {"servCntrDesc", "Branch " + code}});
  }
  return nlohmann::json{{"pageSize", 10},
                        {"pageNo", 1},
                        {"totalCount", nlohmann::json::parse(total)},
                        {"serviceCenters", centers}}
      .dump();
}

// Signs in and searches the customers for "Granite", whose first is C10001 with 87 units.
void findGraniteCustomer(ProgramWalk& walk) {
  ASSERT_NO_FATAL_FAILURE(walk.signIn("jmorgan"));
  ASSERT_NO_FATAL_FAILURE(walk.act(kSearchBy, "row", " 3"));
  ASSERT_NO_FATAL_FAILURE(walk.act(kSearchField, "type", " Granite"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(     row 1 [^\n]*"C10001")"));
  walk.settle(2);
}

// Signs in, opens Cycle Count and types `serial` in its field.
void typeInCycleCount(ProgramWalk& walk, const std::string& serial) {
  ASSERT_NO_FATAL_FAILURE(walk.signIn("jmorgan"));
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[<menu>\])", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.pickRow("Cycle Count"));
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(text field, empty, placeholder "Enter a Serial #")",
                                            "type", " " + serial));
}

class DamagedAnswersEndToEndTest : public DemoProgramTest,
                                   public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedAnswersEndToEndTest, ACustomerListWhoseCountCantBeRightShowsThePageThatCame) {
  ProgramSession app(arguments({"--device", GetParam()}));
  ASSERT_TRUE(app.started());
  ProgramWalk walk(app);
  ASSERT_NO_FATAL_FAILURE(findGraniteCustomer(walk));
  const struct {
    const char* total;
    const char* snap;
  } counts[] = {{"2000000000", "damaged-count-"}, {"\"87\"", "text-count-"}};
  for (const auto& count : counts) {
    SCOPED_TRACE(count.total);
    demo.server().enqueueAnswer("Equipment/getEquipmentsByCustomer",
                                {200, customerPageCounting(count.total)});
    walk.send("row 1");
    ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(table, rows 1-\d+ of 20)"));
    walk.settle(1);
    walk.send(std::string("snap ") + count.snap + GetParam() + ".png");
    ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[Ok\])", "tap"));
    ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(table, rows 1-\d+ of 20)", "scroll", " 20"));
    ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(\n     row 20 [^\n]*"N10020")"));
    walk.send("back");
    ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(     row 1 [^\n]*"C10001")"));
    walk.settle(1);
  }

  walk.send("quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST_P(DamagedAnswersEndToEndTest, ALookUpWithANegativeCountListsTheUnitsThatCame) {
  ProgramSession app(arguments({"--device", GetParam()}));
  ASSERT_TRUE(app.started());
  ProgramWalk walk(app);
  ASSERT_NO_FATAL_FAILURE(typeInCycleCount(walk, "RCH7ZKJBAGJ"));
  demo.server().enqueueAnswer("Equipment/getMultipleDetailsForCycleCount",
                              {200, lookUpClaiming(-2)});
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[Go\])", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(table, rows 1-2 of 2)"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(\[Ok\])"));
  walk.settle(1);
  walk.send(std::string("snap damaged-matches-") + GetParam() + ".png");
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[Ok\])", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(row 2 [^\n]*"N10006")"));

  walk.send("quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST_P(DamagedAnswersEndToEndTest, ALookUpsUnitsAreItsMatchesWhateverItsCount) {
  ProgramSession app(arguments({"--device", GetParam()}));
  ASSERT_TRUE(app.started());
  ProgramWalk walk(app);
  ASSERT_NO_FATAL_FAILURE(typeInCycleCount(walk, "RCH7ZKJBAGJ"));
  demo.server().enqueueAnswer("Equipment/getMultipleDetailsForCycleCount",
                              {200, lookUpClaiming(3)});
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[Go\])", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(2 items with same serial # found!)"));
  walk.settle(1);
  EXPECT_THAT(walk.lastListing(), ::testing::Not(::testing::HasSubstr("can't be right")));
  EXPECT_THAT(walk.lastListing(), ::testing::HasSubstr(R"(row 2 "OAK-T5100 - Oak Tractor" "Mfg :" )"
                                                       R"("N/A - N/A" "Unit # :" "N10006")"));
  walk.send(std::string("snap counted-above-units-") + GetParam() + ".png");
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[Count\])", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Item scanned successfully!"));
  ASSERT_EQ(demo.server().cycleCounts().size(), 1u);
  EXPECT_EQ(demo.server().cycleCounts()[0].unitNo, "N10006");

  // Looks the typed serial up, answered with one unit counted as none, and snaps what says so.
  const auto lookUpOneUnitCountedAsNone = [&](const std::string& snap) {
    demo.server().enqueueAnswer("Equipment/getMultipleDetailsForCycleCount",
                                {200, lookUpClaiming(0, 1)});
    ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[Go\])", "tap"));
    // The pop-up's lines wrap between the rows behind it, each device its own way.
    ASSERT_NO_FATAL_FAILURE(walk.waitToSee("of units that can't"));
    walk.settle(1);
    walk.send("snap " + snap + "-" + GetParam() + ".png");
    ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[Ok\])", "tap"));
  };

  // One unit counted as none: its count screen opens, and says so.
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) text field, empty, placeholder "Enter a Serial #")",
                                   "type", " RCH7ZKJBAGJ"));
  ASSERT_NO_FATAL_FAILURE(lookUpOneUnitCountedAsNone("one-unit-damaged-count"));
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[Submit Count\])", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Item counted successfully!"));
  ASSERT_EQ(demo.server().cycleCounts().size(), 2u);
  EXPECT_EQ(demo.server().cycleCounts()[1].unitNo, "N10005");

  // In a multiple scan the one unit joins the scan, and the scan screen says so.
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) \[Multiple Scan\]\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(text field, empty, placeholder "Enter a Serial #")",
                                            "type", " RCH7ZKJBAGJ"));
  ASSERT_NO_FATAL_FAILURE(lookUpOneUnitCountedAsNone("scanned-unit-damaged-count"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("1 Item scanned successfully"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(\[FINISH SCAN\])"));

  walk.send("quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST_P(DamagedAnswersEndToEndTest, ACountScreenWhoseDetailsFailedOffersToLoadThemAgain) {
  ProgramSession app(arguments({"--device", GetParam()}));
  ASSERT_TRUE(app.started());
  ProgramWalk walk(app);
  ASSERT_NO_FATAL_FAILURE(typeInCycleCount(walk, "TM0000002"));
  demo.server().enqueueAnswer("Equipment/getEquipmentConfigurationByUnit",
                              {503, R"({"ErrorDescription":"down"})"});
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[Go\])", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(UIAlertController "Error")"));
  walk.send("alert Ok");
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(\[Load Again\])"));
  walk.settle(1);
  EXPECT_THAT(walk.lastListing(), ::testing::Not(::testing::HasSubstr("[Submit Count]")));
  walk.send(std::string("snap load-again-") + GetParam() + ".png");

  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[Load Again\])", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(\[Submit Count\])"));
  walk.settle(1);
  walk.send(std::string("snap loaded-again-") + GetParam() + ".png");
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[Submit Count\])", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Item counted successfully!"));
  EXPECT_EQ(demo.server().cycleCounts().size(), 1u);

  walk.send("quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST_P(DamagedAnswersEndToEndTest, AServiceCenterListWhoseCountCantBeRightShowsThePageThatCame) {
  ProgramSession app(arguments({"--device", GetParam()}));
  ASSERT_TRUE(app.started());
  ProgramWalk walk(app);
  ASSERT_NO_FATAL_FAILURE(walk.signIn("jmorgan"));
  const struct {
    const char* total;
    const char* snap;
  } counts[] = {{"4294967306", "damaged-service-centers-"}, {"0", "no-service-centers-counted-"}};
  for (const auto& count : counts) {
    SCOPED_TRACE(count.total);
    demo.server().enqueueAnswer("ComServCentr/GetSCByUser",
                                {200, serviceCentersCounting(count.total)});
    ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) UIImageView <edit>\n)", "tap"));
    ASSERT_NO_FATAL_FAILURE(
        walk.waitToSee(R"(count[\s|]+of[\s|]+service[\s|]+centers[\s|]+that[\s|]+can't)"));
    walk.settle(1);
    walk.send(std::string("snap ") + count.snap + GetParam() + ".png");
    ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[Ok\])", "tap"));
    ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[Service Center\])", "tap"));
    ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(table, rows 1-\d+ of 10)", "scroll", " 10"));
    walk.settle(1);
    EXPECT_THAT(walk.lastListing(), ::testing::HasSubstr(R"re(row 10 "Branch SC110" "(SC110)")re"));
    walk.send("back");
    walk.settle(1);
  }

  walk.send("quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;
}

// The service counts more units than its pages bring (87 units counted as 500): scrolled to its
// end, the list ends at the last unit, is said once, and asks for no page more.
TEST_P(DamagedAnswersEndToEndTest, ACustomerListCountingMoreThanItsPagesEndsAtTheLastUnit) {
  constexpr const char* kPath = "Equipment/getEquipmentsByCustomer";
  demo.server().reviseAnswers(
      kPath, [](const auto&, nlohmann::json& answer) { answer["totalCount"] = 500; });
  ProgramSession app(arguments({"--device", GetParam()}));
  ASSERT_TRUE(app.started());
  ProgramWalk walk(app);
  ASSERT_NO_FATAL_FAILURE(findGraniteCustomer(walk));
  walk.send("row 1");
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(table, rows 1-\d+ of 500)"));
  for (const char* top : {" 20", " 40", " 60", " 80"}) {
    ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(table, rows \d+-\d+ of \d+)", "scroll", top));
  }
  // The pop-up's lines wrap between the rows behind it, each device its own way.
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("of units that can't"));
  walk.settle(1);
  walk.send(std::string("snap units-counted-past-their-pages-") + GetParam() + ".png");
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[Ok\])", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(table, rows \d+-\d+ of 87)", "scroll", " 87"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(\n     row 87 "[^\n]*"Unit # : " "N1)"));
  walk.settle(2);
  EXPECT_EQ(demo.server().requestsTo(kPath).size(), 5u) << "pages 1 to 5, each once";

  walk.send("quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;
}

// The service counts one center more than its pages bring: the list ends at the last center,
// with no placeholder, is said once, and the person looking at its end asks for nothing.
TEST_P(DamagedAnswersEndToEndTest, AServiceCenterListCountingOneMoreEndsAtTheLastCenter) {
  constexpr const char* kPath = "ComServCentr/GetSCByUser";
  demo.server().reviseAnswers(kPath, [](const auto&, nlohmann::json& answer) {
    answer["totalCount"] = answer.value("totalCount", 0) + 1;
  });
  ProgramSession app(arguments({"--device", GetParam()}));
  ASSERT_TRUE(app.started());
  ProgramWalk walk(app);
  ASSERT_NO_FATAL_FAILURE(walk.signIn("jmorgan"));
  ASSERT_NO_FATAL_FAILURE(walk.act(R"(\n ?(\d+) UIImageView <edit>\n)", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[Service Center\])", "tap"));
  // The pop-up's lines wrap between the rows behind it, each device its own way.
  const std::regex told("of service centers that");
  walk.settle(2);
  // A pad shows the placeholder of row 26 at once; a phone, once scrolled down to it.
  if (!std::regex_search(walk.lastListing(), told)) {
    ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(table, rows 1-\d+ of 26)", "scroll", " 26"));
    walk.settle(2);
  }
  ASSERT_TRUE(std::regex_search(walk.lastListing(), told)) << walk.lastListing();
  walk.send(std::string("snap centers-counted-past-their-pages-") + GetParam() + ".png");
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[Ok\])", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(table, rows \d+-\d+ of 25)", "scroll", " 25"));
  walk.settle(3);
  EXPECT_THAT(walk.lastListing(), ::testing::HasSubstr(R"re((SC125)")re"));
  EXPECT_EQ(demo.server().requestsTo(kPath).size(), 3u) << "pages 1 to 3, each once";

  walk.send("quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;
}

INSTANTIATE_TEST_SUITE_P(Devices, DamagedAnswersEndToEndTest, ::testing::Values("phone", "pad"));

}  // namespace
}  // namespace tests
