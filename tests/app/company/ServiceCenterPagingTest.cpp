// The service-center list page by page: the order of pages, failed pages, the user's default
// service center on top, and the rows not loaded yet.
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdint>

#include "app/company/ChangeServiceCenterCells.h"
#include "app/core/DefaultsKeys.h"
#include "app/ui/ServiceCenterSelectionView.h"
#include "app/ui/SubmitFailureView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/company/CompanyScreenFixture.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
using Ids = std::vector<std::string>;

// The codes SCfirst..SClast of the demo company "100".
Ids demoCodes(int first, int last) {
  // Both ends are included: (101, 110) gives the ten codes SC101 to SC110. When first is greater
  // than last, the list is empty.
  Ids ids;
  for (int number = first; number <= last; ++number) ids.push_back("SC" + std::to_string(number));
  return ids;
}

class ServiceCenterPaging : public CompanyScreenTest {
 protected:
  using Position = platform::ui::UITableView::ScrollPosition;

  // Until exactly these pages were asked for and nothing is outstanding.
  bool waitForPages(const Ids& pages) {
    // Besides the exact list of pages, this waits until no fetch is in progress and the
    // interactor's queue `q` is empty. The drain then lets answers already queued reach the table.
    const bool asked = waitFor([&] {
      return pagesAsked() == pages && !viewModel().isFetchInProgress &&
             interactor().q.operationCount() == 0;
    });
    uitest::drain();
    EXPECT_EQ(pagesAsked(), pages);
    // It is false if the wait timed out or the pages differ; the EXPECT above reports the
    // difference.
    return asked && pagesAsked() == pages;
  }

  // Every row in view shows its service center, none a placeholder.
  void expectRowsInViewLoaded() {
    // Rows are checked through the table's own visible cells, each of which must carry its center
    // and show the code as "(code)".
    const auto table = serviceCenterTable();
    std::size_t checked = 0;
    const auto inView = table->indexPathsForVisibleRows();
    for (const auto& indexPath : inView) {
      const auto cell =
          std::dynamic_pointer_cast<tallowmere::ServiceCenterCell>(table->cellForRow(indexPath));
      ASSERT_TRUE(cell) << indexPath.row;
      ASSERT_TRUE(cell->serviceCenterInfo) << "row " << indexPath.row << " is a placeholder";
      EXPECT_EQ(cell->serviceCenterCodeLbl->text(),
                "(" + cell->serviceCenterInfo->serviceCenter + ")");
      ++checked;
    }
    // At least five rows must be in view, so an empty or collapsed table can't pass.
    EXPECT_GE(checked, 5u) << "rows in view";
  }

  // Prefetches a row beyond the loaded ones and waits for the answer.
  void askForNextPage(int row = 15) {
    // Prefetching a row past the ten loaded asks for one more page. The wait needs exactly one new
    // request, finished, before the table settles.
    const auto asked = requestsTo(kServiceCenterPath).size();
    prefetch(row);
    ASSERT_TRUE(waitFor([&] {
      return requestsTo(kServiceCenterPath).size() == asked + 1 && !viewModel().isFetchInProgress;
    }));
    waitUntilIdle();
  }
};

TEST_F(ServiceCenterPaging, PagesComeInOrderAndAFailedPageIsAskedForAgain) {
  openScreen("100", "SC101");
  const auto first = requestsTo(kServiceCenterPath);
  ASSERT_EQ(first.size(), 1u);
  // The first page goes out as page "1" with an empty prefix, for the signed-in user's tenant,
  // user, employee code and company.
  EXPECT_EQ(*first[0].json, (nlohmann::json{{"TenantCode", "TALLOW01"},
                                            {"UserId", "1001"},
                                            {"Company", "100"},
                                            {"EmployeeCode", "E1001"},
                                            {"PageNo", "1"},
                                            {"Prefix", ""}}));
  EXPECT_EQ(first[0].header("Authorization"), "Bearer " + devServer.server().currentToken());
  // Page 1 holds SC101 to SC110, the count is 25 and the next page is 2. The table already has 25
  // rows, the ones not loaded included.
  EXPECT_EQ(codes(viewModel().results), demoCodes(101, 110));
  EXPECT_EQ(viewModel().total, 25);
  EXPECT_EQ(viewModel().currentPage, 2);
  EXPECT_EQ(serviceCenterTable()->numberOfRows(0), 25) << "paging: the whole list's length";

  // Scrolling down asks for the next page, which fails.
  devServer.server().enqueueAnswer(kServiceCenterPath, {500, R"({"error":"Server fault"})"});
  tapTab(1);
  ASSERT_TRUE(uitest::scrollTo(serviceCenterTable(), {0, 9}));
  ASSERT_TRUE(waitFor([&] { return requestsTo(kServiceCenterPath).size() == 2; }));
  waitUntilIdle();
  // After the failure the rows stay at ten, page 2 is still next, the loading cell stays, and
  // `requestToServer` is off.
  EXPECT_EQ(viewModel().results.size(), 10u);
  EXPECT_EQ(viewModel().currentPage, 2);
  EXPECT_TRUE(interactor().shouldShowLoadingCell);
  EXPECT_FALSE(interactor().requestToServer);

  // The next prefetch asks for page 2 again and gets SC111 to SC120. Row 22 then brings page 3
  // (SC121 to SC125), and the next page becomes 4.
  askForNextPage();
  EXPECT_EQ(codes(viewModel().results), demoCodes(101, 120));
  askForNextPage(22);
  EXPECT_EQ(codes(viewModel().results), demoCodes(101, 125));
  EXPECT_EQ(viewModel().currentPage, 4);

  // All 25 rows are loaded, so a prefetch of the last row sends nothing; page 2 shows twice only
  // because of the failed attempt.
  prefetch(24);
  uitest::drain();
  EXPECT_FALSE(viewModel().isFetchInProgress) << "every row is loaded: nothing more to ask";
  EXPECT_EQ(pagesAsked(), (Ids{"1", "2", "2", "3"}));
}

TEST_F(ServiceCenterPaging, OnlyAnAnswerWithStatus200CountsAsAPage) {
  openScreen("100", "SC101");
  const std::string page2 = R"({"pageSize":10,"pageNo":2,"totalCount":25,"serviceCenters":[
      {"company":"100","servCntr":"SCX","servCntrDesc":"Created"}]})";
  struct Case {
    int status;
    std::string body;
  };
  // A 201 carrying a well-formed page 2 is rejected like the 404 and the 500 with a body that is
  // not JSON.
  const Case failures[] = {{201, page2}, {404, R"({"error":"Not found"})"}, {500, "oops"}};
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.status);
    devServer.server().enqueueAnswer(kServiceCenterPath, {failure.status, failure.body});
    askForNextPage();
    EXPECT_EQ(codes(viewModel().results), demoCodes(101, 110)) << "the rows stay as they were";
    EXPECT_EQ(viewModel().currentPage, 2);
    EXPECT_EQ(viewModel().total, 25);
    EXPECT_TRUE(interactor().shouldShowLoadingCell);
  }
  // After the three failures, the fourth request for page 2 succeeds, so page 2 was asked for four
  // times in all.
  askForNextPage();
  EXPECT_EQ(codes(viewModel().results), demoCodes(101, 120));
  EXPECT_EQ(pagesAsked(), (Ids{"1", "2", "2", "2", "2"}));
}

TEST_F(ServiceCenterPaging, TheDefaultServiceCenterStandsOnTopBeforeItsPageComes) {
  auto& defaults = platform::UserDefaults::standard();
  // The default service center and its description are stored before the screen opens, so the top
  // row can be shown before page 2, which holds SC115, arrives.
  defaults.setString(tallowmere::defaults_keys::DefaultServiceCenter, "SC115");
  defaults.setString(tallowmere::defaults_keys::DefaultServiceCenterDesc, "Owatonna Branch");
  openScreen("100", "SC115");

  auto shown = viewModel().defaultFirstResults();
  Ids expected = {"SC115"};
  for (const auto& code : demoCodes(101, 110)) expected.push_back(code);
  EXPECT_EQ(codes(shown), expected);
  // The top row is marked selected, and its description comes from the defaults, as page 1 doesn't
  // carry it.
  EXPECT_TRUE(shown[0].selected);
  EXPECT_EQ(shown[0].serviceCenterDesc, "Owatonna Branch");
  EXPECT_EQ(codes(viewModel().filteredResults), expected) << "the rows shown are stored";

  askForNextPage();
  shown = viewModel().defaultFirstResults();
  for (const auto& code : demoCodes(111, 120)) {
    if (code != "SC115") expected.push_back(code);
  }
  // When page 2 brings SC115, its copy in the page is left out, so it is listed once, at the top.
  EXPECT_EQ(codes(shown), expected) << "the copy on page 2 is dropped";
}

// A first page whose count no list can mean (past what an int holds, negative, no whole number,
// or fewer than the centers it carries): the centers that came are the list, no page past them
// is asked for, and the person is told. The count is given as JSON text.
class DamagedServiceCenterCount : public ServiceCenterPaging,
                                  public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedServiceCenterCount, ShowsTheCentersThatCameAndIsSaid) {
  // The first page carries ten real centers, with the parameter parsed as the JSON value of
  // `totalCount`.
  auto centers = nlohmann::json::array();
  for (const auto& code : demoCodes(101, 110)) {
    centers.push_back({{"company", "100"}, {"servCntr", code}, {"servCntrDesc", "Center " + code}});
  }
  devServer.server().enqueueAnswer(
      kServiceCenterPath, {200, nlohmann::json{{"pageSize", 10},
                                               {"pageNo", 1},
                                               {"totalCount", nlohmann::json::parse(GetParam())},
                                               {"serviceCenters", centers}}
                                    .dump()});
  openScreen("100", "SC101");
  std::shared_ptr<tallowmere::SubmitFailureView> told;
  // Only a failure view attached to a window counts as shown.
  for (const auto& view : uitest::findAllByClass("SubmitFailureView")) {
    if (view->window()) told = std::static_pointer_cast<tallowmere::SubmitFailureView>(view);
  }
  ASSERT_TRUE(told);
  EXPECT_THAT(told->labelSubmitMessage->text().value_or(""),
              testing::HasSubstr("count of service centers that can't be right"));
  // The message is dismissed with its "Ok" button before the list is looked at.
  ASSERT_TRUE(uitest::tap(uitest::findByText("Ok")));
  uitest::drain();
  tapTab(1);
  const auto table = serviceCenterTable();
  EXPECT_EQ(table->numberOfRows(0), 10) << "the centers received";

  // Scrolling to the last center received and prefetching row 15 would ask for page 2 if the count
  // had been taken as given.
  table->scrollToRow({0, 9}, Position::top, false);
  prefetch(15);
  uitest::drain();
  EXPECT_EQ(pagesAsked(), Ids{"1"}) << "no page past what came";
  expectRowsInViewLoaded();
}

// "0" and "9" are below the ten centers the page carries, "\"87\"" is a JSON string rather than a
// number, and "null" is no number at all.
INSTANTIATE_TEST_SUITE_P(Counts, DamagedServiceCenterCount,
                         ::testing::Values("4294967299", "2147483653", "-1", "0", "9", "\"87\"",
                                           "1e300", "null"));

// A count the pages contradict (a center closed between the count and the pages): the list ends
// at the centers that came, each shown once and none a placeholder, the person is told once, and
// looking at the end asks for nothing more.
struct ContradictedCount {
  // `revise` rewrites each service-center answer of the demo server before it is sent; `pages` is
  // the list of pages expected to be asked for, and `rows` the length the list ends at.
  const char* name;
  tallowmere::devserver::DevServer::AnswerRevision revise;
  Ids pages;
  int rows;
  friend void PrintTo(const ContradictedCount& count, std::ostream* out) { *out << count.name; }
};

class ContradictedServiceCenterCount : public ServiceCenterPaging,
                                       public ::testing::WithParamInterface<ContradictedCount> {};

TEST_P(ContradictedServiceCenterCount, EndsTheListAtTheCentersThatCame) {
  // The revision is installed before the screen opens, so it also applies to page 1.
  devServer.server().reviseAnswers(kServiceCenterPath, GetParam().revise);
  openScreen("100", "SC101");
  tapTab(1);
  const auto table = serviceCenterTable();
  // Six looks at the end of the list are more than the pages need, so a list that kept asking for
  // more would show in `pagesAsked`.
  for (int look = 0; look < 6; ++look) {
    const int last = table->numberOfRows(0) - 1;
    table->scrollToRow({0, last}, Position::bottom, false);
    prefetch(last);
    ASSERT_TRUE(waitFor([&] {
      return !viewModel().isFetchInProgress && interactor().q.operationCount() == 0;
    })) << "pages asked: "
        << pagesAsked().size();
    uitest::drain();
  }
  EXPECT_EQ(pagesAsked(), GetParam().pages);

  // Cells are taken from the interactor for every row, not only those in view. Their sorted codes
  // must be SC101 up to the row count, so the list has no gap and no duplicate.
  ASSERT_EQ(table->numberOfRows(0), GetParam().rows);
  Ids shown;
  for (int row = 0; row < GetParam().rows; ++row) {
    const auto cell = std::dynamic_pointer_cast<tallowmere::ServiceCenterCell>(
        interactor().cellForRowAt(*table, {0, row}));
    ASSERT_TRUE(cell && cell->serviceCenterInfo) << "row " << row << " is a placeholder";
    shown.push_back(cell->serviceCenterInfo->serviceCenter);
  }
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, demoCodes(101, 100 + GetParam().rows)) << "each center once";
  expectRowsInViewLoaded();
  int told = 0;
  for (const auto& view : uitest::findAllByClass("SubmitFailureView")) {
    told += view->window() != nullptr;
  }
  // The person is told once, even though the end was looked at six times.
  EXPECT_EQ(told, 1);
}

// Company 100 has 25 centers, 10 to a page.
INSTANTIATE_TEST_SUITE_P(
    Counts, ContradictedServiceCenterCount,
    ::testing::Values(ContradictedCount{"AnEmptyPageBeforeTheCount",
                                        [](const tallowmere::devserver::RecordedRequest& request,
                                           nlohmann::json& answer) {
                                          // Page 3 answers with no centers while the count still
                                          // says 25, so the list ends at the 20 centers of pages 1
                                          // and 2.
                                          if (request.json &&
                                              request.json->value("PageNo", "") == "3") {
                                            answer["serviceCenters"] = nlohmann::json::array();
                                          }
                                        },
                                        {"1", "2", "3"},
                                        20},
                      ContradictedCount{"OneAboveTheCenters",
                                        [](const auto&, nlohmann::json& answer) {
                                          // Every page claims one center more than the 25 there
                                          // are. Page 3 brings the last five, and no page 4 is
                                          // asked for.
                                          answer["totalCount"] = answer.value("totalCount", 0) + 1;
                                        },
                                        {"1", "2", "3"},
                                        25},
                      ContradictedCount{"BelowTheCentersHeld",
                                        [](const tallowmere::devserver::RecordedRequest& request,
                                           nlohmann::json& answer) {
                                          if (request.json &&
                                              request.json->value("PageNo", "") == "2") {
                                            // Page 2 says 10 while 20 centers are held, so page 3
                                            // is never asked for and the list ends at 20.
                                            answer["totalCount"] = 10;
                                          }
                                        },
                                        {"1", "2"},
                                        20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceCenterPaging, RowsNotLoadedYetArePlaceholders) {
  openScreen("100", "SC101");
  tapTab(1);
  auto& table = *serviceCenterTable();

  // Row 15 lies on page 2, which hasn't come, so its cell has no center yet still shows its bottom
  // line.
  auto placeholder = std::dynamic_pointer_cast<tallowmere::ServiceCenterCell>(
      interactor().cellForRowAt(table, {0, 15}));
  ASSERT_TRUE(placeholder);
  EXPECT_FALSE(placeholder->serviceCenterInfo);
  EXPECT_FALSE(placeholder->bottomLineView->isHidden());
  auto last = std::dynamic_pointer_cast<tallowmere::ServiceCenterCell>(
      interactor().cellForRowAt(table, {0, 24}));
  // Row 24 is the last of all 25 rows, so it has no line even though it is a placeholder.
  EXPECT_TRUE(last->bottomLineView->isHidden()) << "only the last of all rows has no line";
  auto loaded = std::dynamic_pointer_cast<tallowmere::ServiceCenterCell>(
      interactor().cellForRowAt(table, {0, 9}));
  ASSERT_TRUE(loaded->serviceCenterInfo);
  EXPECT_EQ(loaded->serviceCenterInfo->serviceCenter, "SC110");
  EXPECT_EQ(loaded->serviceCenterCodeLbl->text(), "(SC110)");
  EXPECT_EQ(loaded->serviceCenterDescLbl->text(), "Winona Branch");

  // Selecting a placeholder leaves no selected row index, keeps SC101 as the service center and
  // sends the dashboard no choice.
  interactor().didSelectRowAt(table, {0, 15});
  uitest::drain();
  EXPECT_FALSE(interactor().selectedRowIndex2) << "a placeholder can't be chosen";
  EXPECT_EQ(interactor().serviceCenter, "SC101");
  EXPECT_TRUE(dashboard->choices.empty());
}

TEST_F(ServiceCenterPaging, AFastScrollPastAPageInFlightLoadsEveryPageInView) {
  openScreen("100", "SC101");
  tapTab(1);
  const auto table = serviceCenterTable();
  // Down to the end before page 2 is in: the rows in view ask for page 3 once page 2 is in.
  table->scrollToRow({0, 10}, Position::top, false);
  table->scrollToRow({0, 24}, Position::bottom, false);
  ASSERT_TRUE(waitForPages({"1", "2", "3"}));
  EXPECT_EQ(codes(viewModel().results), demoCodes(101, 125));
  expectRowsInViewLoaded();
}

// How rows come into view, and the pages that this asks for.
struct ComingIntoView {
  const char* name;
  platform::ui::DeviceProfile (*device)();
  std::vector<int> scrolledTo;  // rows brought to the top of the table, one after the other
  Ids pages;
  friend void PrintTo(const ComingIntoView& ways, std::ostream* out) { *out << ways.name; }
};

class RowsComingIntoView : public ServiceCenterPaging,
                           public ::testing::WithParamInterface<ComingIntoView> {
 protected:
  // The device is set before `openScreen`, so the table's height, and with it the rows in view,
  // follows that device.
  void SetUp() override { platform::ui::DeviceProfile::setCurrent(GetParam().device()); }
};

TEST_P(RowsComingIntoView, AskForTheirPagesOnce) {
  openScreen("100", "SC101");
  tapTab(1);
  for (const int row : GetParam().scrolledTo) {
    serviceCenterTable()->scrollToRow({0, row}, Position::top, false);
    uitest::drain();
  }
  ASSERT_TRUE(waitForPages(GetParam().pages));
  expectRowsInViewLoaded();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RowsComingIntoView,
    ::testing::Values(
        ComingIntoView{
            "JumpToTheLastRow", &platform::ui::DeviceProfile::phone, {24}, {"1", "2", "3"}},
        ComingIntoView{
            "StepsDown", &platform::ui::DeviceProfile::phone, {10, 12, 14, 16}, {"1", "2", "3"}},
        ComingIntoView{"PadFirstScreenful", &platform::ui::DeviceProfile::pad, {}, {"1", "2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceCenterPaging, AfterAFailedPageTheRowsInViewAskAgainWhenTheyComeBack) {
  openScreen("100", "SC101");
  tapTab(1);
  const auto table = serviceCenterTable();
  // The enqueued 500 fails page 2, the page asked for when the list jumps to row 24.
  devServer.server().enqueueAnswer(kServiceCenterPath, {500, R"({"error":"Server fault"})"});
  table->scrollToRow({0, 24}, Position::top, false);
  ASSERT_TRUE(waitForPages({"1", "2"}));
  EXPECT_EQ(viewModel().results.size(), 10u) << "a failed page is not asked for again by itself";

  // A tap on a row not loaded is ignored and leaves no mark.
  tapRow(table, 20);
  EXPECT_NE(table->indexPathForSelectedRow(), (platform::ui::IndexPath{0, 20}));
  EXPECT_EQ(interactor().serviceCenter, "SC101");
  EXPECT_TRUE(dashboard->choices.empty());

  // Bringing rows 9 and after back into view asks for page 2 again. Jumping back to the end then
  // asks for page 3, and row 20 becomes SC121, which can be chosen.
  table->scrollToRow({0, 9}, Position::top, false);
  ASSERT_TRUE(waitForPages({"1", "2", "2"}));
  expectRowsInViewLoaded();
  table->scrollToRow({0, 24}, Position::top, false);
  ASSERT_TRUE(waitForPages({"1", "2", "2", "3"}));
  expectRowsInViewLoaded();
  tapRow(table, 20);
  ASSERT_EQ(dashboard->choices.size(), 1u);
  EXPECT_EQ(dashboard->choices[0].serviceCenter, "SC121");
}

TEST_F(ServiceCenterPaging, TheCurrentServiceCenterIsTickedWhenShownAndOpensTheHeader) {
  // SC102 is row 1 of page 1, so it is selected and ticked as soon as the list shows. The header
  // opens to a height of 44 with a top of 20, showing its description and code.
  openScreen("100", "SC102");
  tapTab(1);
  EXPECT_EQ(serviceCenterTable()->indexPathForSelectedRow(), (platform::ui::IndexPath{0, 1}));
  EXPECT_EQ(screen->serviceCenterSelectionViewHeightConstraint->constant(), 44);
  EXPECT_EQ(screen->serviceCenterSelectionViewTopConstraint->constant(), 20);
  EXPECT_EQ(screen->serviceCenterSelectionView->serviceCenterDescLbl->text(), "Duluth Branch");
  EXPECT_EQ(screen->serviceCenterSelectionView->serviceCenterCodeLbl->text(), "(SC102)");
  auto ticked = std::dynamic_pointer_cast<tallowmere::ServiceCenterCell>(
      serviceCenterTable()->cellForRow({0, 1}));
  ASSERT_TRUE(ticked);
  EXPECT_FALSE(ticked->tickImageView->isHidden());
}

}  // namespace
}  // namespace tests
