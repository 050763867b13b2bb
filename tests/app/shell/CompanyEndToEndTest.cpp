// The company and service-center screen walked in the program's terminal front end against the
// demo server: company 100 has 25 service centers, ten a page.
#include <gmock/gmock.h>

#include "tests/support/DemoProgramTest.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ProgramWalk.h"

namespace tests {
namespace {

constexpr const char* kEditIcon = R"(\n ?(\d+) UIImageView <edit>\n)";
constexpr const char* kServiceCenterTab = R"(\n ?(\d+) \[Service Center\]\n)";
constexpr const char* kServiceCenters = R"(\n ?(\d+) table, rows 1-\d+ of 25\n)";

// Rows `first` to `last` of the 25, each showing a service center.
std::string rowsShown(int first, int last) {
  return "rows " + std::to_string(first) + "-" + std::to_string(last) +
         R"re( of 25\n(     row \d+ "[^"]+" "\(SC1\d\d\)"[^\n]*\n){)re" +
         std::to_string(last - first + 1) + "}";
  }

  class CompanyEndToEndTest : public DemoProgramTest {
   protected:
    // Home's edit icon, then the service-center tab of the current company.
    static void openServiceCenters(ProgramWalk& walk) {
      ASSERT_NO_FATAL_FAILURE(walk.signIn("jmorgan"));
      ASSERT_NO_FATAL_FAILURE(walk.act(kEditIcon, "tap"));
      ASSERT_NO_FATAL_FAILURE(walk.waitToSee("Company & Service Center"));
      ASSERT_NO_FATAL_FAILURE(walk.act(kServiceCenterTab, "tap"));
    }
  };

  TEST_F(CompanyEndToEndTest, AJumpToTheLastServiceCenterLoadsEveryRowInViewWhichCanBeChosen) {
    ProgramSession app(arguments());
    ASSERT_TRUE(app.started());
    ProgramWalk walk(app);
    ASSERT_NO_FATAL_FAILURE(openServiceCenters(walk));
    ASSERT_NO_FATAL_FAILURE(walk.act(kServiceCenters, "scroll", " 25"));
    ASSERT_NO_FATAL_FAILURE(walk.waitToSee(rowsShown(19, 25)));
    walk.send("snap service-centers-end.png");
    walk.send("row 21");
    ASSERT_NO_FATAL_FAILURE(walk.waitToSee("100 Albert Lea Branch \\(SC121\\)"));
    walk.send("quit");
    EXPECT_EQ(app.finish().exitCode, 0);
    std::vector<std::string> pages;
    for (const auto& request : demo.server().requestsTo("ComServCentr/GetSCByUser"))
      pages.push_back(request.json.value_or(nlohmann::json::object()).value("PageNo", ""));
    EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "3"})) << "each page asked for once";
  }

  TEST_F(CompanyEndToEndTest, OnAPadTheFirstScreenfulIsLoadedWhole) {
    ProgramSession app(arguments({"--device", "pad"}));
    ASSERT_TRUE(app.started());
    ProgramWalk walk(app);
    ASSERT_NO_FATAL_FAILURE(openServiceCenters(walk));
    ASSERT_NO_FATAL_FAILURE(walk.waitToSee(rowsShown(1, 12)));
    walk.send("snap service-centers-pad.png");
    walk.send("quit");
    EXPECT_EQ(app.finish().exitCode, 0);
  }

}  // namespace
}  // namespace tests
