// A walk over the screens on a phone and on a pad breaks no layout constraint: the layout
// engine would say "Unable to simultaneously satisfy constraints" on the program's output.
#include <gmock/gmock.h>

#include <string>

#include "tests/support/DemoProgramTest.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ProgramWalk.h"

namespace tests {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class ConstraintsEndToEndTest : public DemoProgramTest,
                                public ::testing::WithParamInterface<const char*> {};

void openFromMenu(ProgramWalk& walk, const std::string& row) {
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[<menu>\])", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.pickRow(row));
}

TEST_P(ConstraintsEndToEndTest, AWalkOverTheScreensBreaksNoConstraint) {
  ProgramSession app(arguments({"--device", GetParam()}));
  ASSERT_TRUE(app.started());
  ProgramWalk walk(app);
  ASSERT_NO_FATAL_FAILURE(walk.signIn("jmorgan"));

  // Search: a unit's result card, then the unit's configuration.
  ASSERT_NO_FATAL_FAILURE(walk.pickRow(R"(U" "Unit #)"));
  ASSERT_NO_FATAL_FAILURE(
      walk.actOnSettled(R"(text field, empty, placeholder "Search".*)", "type", " N10001"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(     row 1 [^\n]*"N10001")"));
  walk.settle(2);
  walk.send("row 1");
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"("Unit #" "N10001")"));

  // Add equipment: a customer picked from its list, then the line-of-business wheel and Done.
  ASSERT_NO_FATAL_FAILURE(openFromMenu(walk, "Add Equipment"));
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(
      R"(text field, empty, placeholder "Search by Customer Name or Code")", "type", " Ha"));
  ASSERT_NO_FATAL_FAILURE(walk.pickRow("C10002 - Harlan Ridge Farms"));
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(table, rows 1-\d+ of 18)", "scroll", " 18"));
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(text field, empty, placeholder "")", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(picker "Agriculture".*)", "spin", " 2"));
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[Done\])", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(text field "Construction")"));

  // Settings and help from the menu's icons.
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[<menu>\])", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\S+ <settings>)", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Miscellaneous Settings"));
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[<menu>\])", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\S+ <help>)", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(row \d+ "Network Speed Gauge")"));

  // Cycle count: a single match, the office picker, a multiple scan and its summary.
  ASSERT_NO_FATAL_FAILURE(openFromMenu(walk, "Cycle Count"));
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(text field, empty, placeholder "Enter a Serial #")",
                                            "type", " OAK0WSMSFW8"));
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[Go\])", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(\[Submit Count\])"));
  ASSERT_NO_FATAL_FAILURE(openFromMenu(walk, "Cycle Count"));
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[Minneapolis Branch Yard\])", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(row 1 "Minneapolis Branch Yard" <tick>)"));
  walk.send("back");
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[Multiple Scan\])", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(text field, empty, placeholder "Enter a Serial #")",
                                            "type", " OAK0WSMSFW8"));
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[Go\])", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.actOnSettled(R"(\[FINISH SCAN\])", "tap"));
  ASSERT_NO_FATAL_FAILURE(walk.waitToSee(R"(\[SUBMIT SCAN\])"));
  walk.settle(1);

  walk.send("quit");
  const auto result = app.finish();
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(result.output, Not(HasSubstr("Unable to simultaneously satisfy constraints")))
      << result.output;
}

INSTANTIATE_TEST_SUITE_P(Devices, ConstraintsEndToEndTest, ::testing::Values("phone", "pad"));

}  // namespace
}  // namespace tests
