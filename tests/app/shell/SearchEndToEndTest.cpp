// Texts typed in one go into the search in the program's terminal front end, on a phone and on a
// pad, against a demo server that answers each look-up later the shorter its text is: every
// search ends on its own text's answer, whatever the older look-ups answer after it.
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>

#include "tests/support/DemoProgramTest.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ProgramWalk.h"

namespace tests {
namespace {

// Home's "Search by" table, uncovered: its item number.
constexpr const char* kSearchBy = R"(\n ?(\d+) table, rows 1-4 of 4\n     row \d+ "U" "Unit #")";
constexpr const char* kSearchField = R"(\n ?(\d+) text field[^\n]*"Search"[^\n]*\n)";

struct Search {
  const char* row;       // of "Search by"
  const char* path;      // the look-up's operation
  const char* key;       // its text's key
  std::string text;      // typed in one go
  std::size_t lookUps;   // one per key from the demo's two-character limit on
  const char* shown;     // what the text's own answer shows
  const char* notShown;  // what a shorter text's answer would show
  const char* snapshot;
};

const Search kSearches[] = {
    {"2", "Equipment/findSerialNumbers", "SerialNo", "ZZZ-NONE", 7, "No match found!",
     R"(     row 1 [^\n]*"N10135")", "one-go-serial.png"},
    {"1", "Equipment/FindUnitNumbers", "UnitNo", "N10144", 5, R"(     row 1 [^\n]*"N10144")",
     "No data available", "one-go-unit.png"},
    {"3", "Equipment/findCustomerNumbers", "CustomerNo", "Granite", 6,
     R"(     row 1 [^\n]*"C10001")", R"("C10015")", "one-go-customer.png"},
};

class SearchEndToEndTest : public DemoProgramTest,
                           public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    DemoProgramTest::SetUp();
    for (const auto& search : kSearches) {
      demo.server().delayAnswers(
          search.path,
          [key = std::string(search.key)](const tallowmere::devserver::RecordedRequest& request) {
            const auto text = request.json ? request.json->value(key, "") : std::string();
            const auto missing = std::max<int>(0, 10 - static_cast<int>(text.size()));
            return std::chrono::milliseconds(150 * missing);
          });
    }
  }
};

TEST_P(SearchEndToEndTest, ATextTypedInOneGoEndsOnItsOwnAnswer) {
  ProgramSession app(arguments({"--device", GetParam()}));
  ASSERT_TRUE(app.started());
  ProgramWalk walk(app);
  ASSERT_NO_FATAL_FAILURE(walk.signIn("jmorgan"));

  for (const auto& search : kSearches) {
    SCOPED_TRACE(search.text);
    ASSERT_NO_FATAL_FAILURE(walk.act(kSearchBy, "row", " " + std::string(search.row)));
    ASSERT_NO_FATAL_FAILURE(walk.act(kSearchField, "type", " " + search.text));
    // Every look-up has gone out; the app then runs past the slowest answer.
    for (int second = 0;
         second < 20 && demo.server().requestsTo(search.path).size() < search.lookUps; ++second) {
      walk.settle(1);
    }
    ASSERT_EQ(demo.server().requestsTo(search.path).size(), search.lookUps);
    // The slowest answer is in 1.2 s after its look-up; a loaded machine may draw later.
    walk.settle(3);
    const std::regex shown(search.shown);
    for (int second = 0; second < 10 && !std::regex_search(walk.lastListing(), shown); ++second) {
      walk.settle(1);
    }
    const auto listing = walk.lastListing();
    EXPECT_TRUE(std::regex_search(listing, shown)) << listing;
    EXPECT_FALSE(std::regex_search(listing, std::regex(search.notShown))) << listing;
    walk.send("snap " + std::string(search.snapshot));
    walk.send("back");
  }
  walk.send("quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  for (const auto& search : kSearches) {
    EXPECT_TRUE(std::filesystem::exists(home.path() / "snaps" / search.snapshot))
        << search.snapshot;
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, SearchEndToEndTest, ::testing::Values("phone", "pad"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace tests
