// The service-center list page by page: the order of pages, failed pages, the user's default
// service center on top, and the rows not loaded yet.
#include <gmock/gmock.h>

#include <algorithm>

#include "app/company/ChangeServiceCenterCells.h"
#include "app/core/DefaultsKeys.h"
#include "app/ui/ServiceCenterSelectionView.h"
#include "platform/foundation/UserDefaults.h"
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
  Ids ids;
  for (int number = first; number <= last; ++number) ids.push_back("SC" + std::to_string(number));
  return ids;
}

class ServiceCenterPaging : public CompanyScreenTest {
 protected:
  // Prefetches a row beyond the loaded ones and waits for the answer.
  void askForNextPage(int row = 15) {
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
  EXPECT_EQ(*first[0].json, (nlohmann::json{{"TenantCode", "TALLOW01"},
                                            {"UserId", "1001"},
                                            {"Company", "100"},
                                            {"EmployeeCode", "E1001"},
                                            {"PageNo", "1"},
                                            {"Prefix", ""}}));
  EXPECT_EQ(first[0].header("Authorization"), "Bearer " + devServer.server().currentToken());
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
  EXPECT_EQ(viewModel().results.size(), 10u);
  EXPECT_EQ(viewModel().currentPage, 2);
  EXPECT_TRUE(interactor().shouldShowLoadingCell);
  EXPECT_FALSE(interactor().requestToServer);

  askForNextPage();
  EXPECT_EQ(codes(viewModel().results), demoCodes(101, 120));
  askForNextPage(22);
  EXPECT_EQ(codes(viewModel().results), demoCodes(101, 125));
  EXPECT_EQ(viewModel().currentPage, 4);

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
  askForNextPage();
  EXPECT_EQ(codes(viewModel().results), demoCodes(101, 120));
  EXPECT_EQ(pagesAsked(), (Ids{"1", "2", "2", "2", "2"}));
}

TEST_F(ServiceCenterPaging, TheDefaultServiceCenterStandsOnTopBeforeItsPageComes) {
  auto& defaults = platform::UserDefaults::standard();
  defaults.setString(tallowmere::defaults_keys::DefaultServiceCenter, "SC115");
  defaults.setString(tallowmere::defaults_keys::DefaultServiceCenterDesc, "Owatonna Branch");
  openScreen("100", "SC115");

  auto shown = viewModel().defaultFirstResults();
  Ids expected = {"SC115"};
  for (const auto& code : demoCodes(101, 110)) expected.push_back(code);
  EXPECT_EQ(codes(shown), expected);
  EXPECT_TRUE(shown[0].selected);
  EXPECT_EQ(shown[0].serviceCenterDesc, "Owatonna Branch");
  EXPECT_EQ(codes(viewModel().filteredResults), expected) << "the rows shown are stored";

  askForNextPage();
  shown = viewModel().defaultFirstResults();
  for (const auto& code : demoCodes(111, 120)) {
    if (code != "SC115") expected.push_back(code);
  }
  EXPECT_EQ(codes(shown), expected) << "the copy on page 2 is dropped";
}

TEST_F(ServiceCenterPaging, RowsNotLoadedYetArePlaceholders) {
  openScreen("100", "SC101");
  tapTab(1);
  auto& table = *serviceCenterTable();

  auto placeholder = std::dynamic_pointer_cast<tallowmere::ServiceCenterCell>(
      interactor().cellForRowAt(table, {0, 15}));
  ASSERT_TRUE(placeholder);
  EXPECT_FALSE(placeholder->serviceCenterInfo);
  EXPECT_FALSE(placeholder->bottomLineView->isHidden());
  auto last = std::dynamic_pointer_cast<tallowmere::ServiceCenterCell>(
      interactor().cellForRowAt(table, {0, 24}));
  EXPECT_TRUE(last->bottomLineView->isHidden()) << "only the last of all rows has no line";
  auto loaded = std::dynamic_pointer_cast<tallowmere::ServiceCenterCell>(
      interactor().cellForRowAt(table, {0, 9}));
  ASSERT_TRUE(loaded->serviceCenterInfo);
  EXPECT_EQ(loaded->serviceCenterInfo->serviceCenter, "SC110");
  EXPECT_EQ(loaded->serviceCenterCodeLbl->text(), "(SC110)");
  EXPECT_EQ(loaded->serviceCenterDescLbl->text(), "Winona Branch");

  interactor().didSelectRowAt(table, {0, 15});
  uitest::drain();
  EXPECT_FALSE(interactor().selectedRowIndex2) << "a placeholder can't be chosen";
  EXPECT_EQ(interactor().serviceCenter, "SC101");
  EXPECT_TRUE(dashboard->choices.empty());
}

TEST_F(ServiceCenterPaging, AFastScrollPastAPageInFlightStillLoadsTheRest) {
  openScreen("100", "SC101");
  tapTab(1);
  const auto table = serviceCenterTable();
  using Position = platform::ui::UITableView::ScrollPosition;
  // Down to the end before page 2 is in: the rows past it were offered while it was in flight.
  table->scrollToRow({0, 10}, Position::top, false);
  table->scrollToRow({0, 24}, Position::bottom, false);
  ASSERT_TRUE(waitFor([&] {
    return requestsTo(kServiceCenterPath).size() == 2 && !viewModel().isFetchInProgress;
  }));
  waitUntilIdle();
  ASSERT_EQ(viewModel().results.size(), 20u);
  for (int row = 20; row < 25; ++row) {
    const auto cell =
        std::dynamic_pointer_cast<tallowmere::ServiceCenterCell>(table->cellForRow({0, row}));
    if (!cell) continue;
    EXPECT_FALSE(cell->serviceCenterInfo) << row;
    EXPECT_EQ(cell->serviceCenterCodeLbl->text().value_or(""), "") << "no reused row " << row;
  }

  // Up and down again: the rows come back into the prefetch window and the last page comes.
  table->scrollToRow({0, 0}, Position::top, false);
  table->scrollToRow({0, 10}, Position::top, false);
  ASSERT_TRUE(waitFor([&] {
    return requestsTo(kServiceCenterPath).size() == 3 && !viewModel().isFetchInProgress;
  }));
  waitUntilIdle();
  EXPECT_EQ(requestsTo(kServiceCenterPath).back().json->at("PageNo"), "3");
  ASSERT_TRUE(uitest::scrollTo(table, {0, 24}));
  const auto last =
      std::dynamic_pointer_cast<tallowmere::ServiceCenterCell>(table->cellForRow({0, 24}));
  ASSERT_TRUE(last);
  ASSERT_TRUE(last->serviceCenterInfo);
  EXPECT_EQ(last->serviceCenterCodeLbl->text(), "(" + last->serviceCenterInfo->serviceCenter + ")");
}

TEST_F(ServiceCenterPaging, TheCurrentServiceCenterIsTickedWhenShownAndOpensTheHeader) {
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
