// The company list: from the server or the store, the user's default company on top, the local
// search, and what tapping a company does.
#include <gmock/gmock.h>

#include "app/company/ChangeServiceCenterCells.h"
#include "app/core/DefaultsKeys.h"
#include "app/ui/RoundedSegmentedControl.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/company/CompanyScreenFixture.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
using ::testing::ElementsAre;
using Ids = std::vector<std::string>;
using tallowmere::defaults_keys::DefaultCompany;

// Looks only at the background view's direct subviews for a label with the notice text. A table
// without a background view shows no notice.
bool showsNoDataNotice(const std::shared_ptr<platform::ui::UITableView>& table) {
  const auto& background = table->backgroundView();
  if (!background) return false;
  for (const auto& view : background->subviews()) {
    auto label = std::dynamic_pointer_cast<platform::ui::UILabel>(view);
    if (label && label->text() == "No data available") return true;
  }
  return false;
}

std::string titleOfRow(const std::shared_ptr<platform::ui::UITableView>& table, int row) {
  // Returns an empty string when the row's cell is not a `CompanyCell`, has no title label, or its
  // label has no attributed text.
  auto cell = std::dynamic_pointer_cast<tallowmere::CompanyCell>(table->cellForRow({0, row}));
  return cell && cell->titleLbl ? cell->titleLbl->attributedText()
                                      .value_or(platform::ui::NSAttributedString())
                                      .string()
                                : "";
}

TEST_F(CompanyScreenTest, TheUsersCompaniesComeWithTheDefaultCompanyOnTop) {
  // The default company is stored before the screen opens, so the list's first ordering already
  // puts 200 on top.
  platform::UserDefaults::standard().setString(DefaultCompany, "200");
  openScreen("200", "SC201");

  EXPECT_EQ(companyIds(), (Ids{"200", "100"}));
  // Each row carries the user's default and offline flag as strings.
  for (const auto& row : interactor().filteredCompanies) {
    EXPECT_EQ(row.defaultCompany, "200");
    EXPECT_EQ(row.isOffline, "false");
  }
  const auto sent = requestsTo(kCompanyPath);
  ASSERT_EQ(sent.size(), 1u);
  // Exactly one company request is sent, carrying the tenant, user and employee codes, and the dev
  // server's current token as the bearer.
  EXPECT_EQ(
      *sent[0].json,
      (nlohmann::json{{"TenantCode", "TALLOW01"}, {"UserId", "1001"}, {"EmployeeCode", "E1001"}}));
  EXPECT_EQ(sent[0].header("Authorization"), "Bearer " + devServer.server().currentToken());

  EXPECT_EQ(companyTable()->numberOfRows(0), 2);
  EXPECT_EQ(titleOfRow(companyTable(), 0), "200");
  EXPECT_EQ(titleOfRow(companyTable(), 1), "100");
  // The current company, 200, is on top, so row 0 is the selected row.
  EXPECT_EQ(companyTable()->indexPathForSelectedRow(), (platform::ui::IndexPath{0, 0}))
      << "the current company is ticked when shown";
  const auto page = requestsTo(kServiceCenterPath);
  ASSERT_EQ(page.size(), 1u) << "then the current company's first page";
  // After the companies, only the first service-center page of the current company is asked for.
  EXPECT_EQ(page[0].json->at("Company"), "200");
}

TEST_F(CompanyScreenTest, AUserWithOneCompanySeesItAsItCame) {
  auto& defaults = platform::UserDefaults::standard();
  defaults.remove(DefaultCompany);
  signIn("aleclerc");
  // The stored default, 999, is set after sign-in and is not one of the rows; a single company
  // still stays as it came.
  defaults.setString(DefaultCompany, "999");
  openScreen("300", "SC301");
  EXPECT_EQ(companyIds(), Ids{"300"});
}

TEST_F(CompanyScreenTest, TheDefaultCompanyGoesOnTopOfTwoRowsOrMore) {
  struct Case {
    Ids rows;
    Ids expected;
  };
  // The user's default company is "100"; every row carries it as its default.
  const Case cases[] = {
      {{"200"}, {"200"}},
      {{"100", "200"}, {"100", "200"}},
      {{"200", "100", "300"}, {"100", "200", "300"}},
      {{"200", "300"}, {"100", "200", "300"}},  // a search that missed the default
  };
  // A bare interactor without a screen: the default it moves comes from the second field of each
  // row, "100" here.
  auto interactor = std::make_shared<tallowmere::ChangeServiceCenterViewInteractor>();
  for (const auto& each : cases) {
    SCOPED_TRACE(::testing::PrintToString(each.rows));
    interactor->filteredCompanies.clear();
    for (const auto& id : each.rows) {
      // The fields are the company id, its default company, an empty third value, and the offline
      // flag.
      interactor->filteredCompanies.push_back({id, "100", "", "false"});
    }
    interactor->moveDefaultCompanyToTop();
    Ids ids;
    for (const auto& row : interactor->filteredCompanies) ids.push_back(row.companyId);
    EXPECT_EQ(ids, each.expected);
  }
}

TEST_F(CompanyScreenTest, AUserWithoutADefaultCompanyGetsNoBlankRowOnTop) {
  // With no stored default, and rows whose default is empty, no row is inserted and the order is
  // kept.
  platform::UserDefaults::standard().remove(DefaultCompany);
  auto interactor = std::make_shared<tallowmere::ChangeServiceCenterViewInteractor>();
  interactor->filteredCompanies = {{"200", "", "", "false"}, {"300", "", "", "false"}};
  interactor->moveDefaultCompanyToTop();
  EXPECT_EQ(interactor->filteredCompanies.size(), 2u);
  EXPECT_EQ(interactor->filteredCompanies.front().companyId, "200");
}

TEST_F(CompanyScreenTest, ACompanySearchFiltersLocallyAndKeepsTheDefaultOnTop) {
  auto& defaults = platform::UserDefaults::standard();
  defaults.remove(DefaultCompany);
  signIn("pkowalski");
  // This user has three companies, with no stored default.
  openScreen("100", "SC102");
  ASSERT_EQ(companyIds(), (Ids{"100", "200", "300"}));
  const auto field = screen->companySearchView->textField.get();

  // "3" matches only 300. Deleting it shows all three again, and "00" matches all three.
  ASSERT_TRUE(uitest::typeText(field, "3"));
  EXPECT_EQ(companyIds(), Ids{"300"}) << "one match stays as it is";
  ASSERT_TRUE(uitest::deleteBackward(field));
  EXPECT_EQ(companyIds(), (Ids{"100", "200", "300"}));
  ASSERT_TRUE(uitest::typeText(field, "00"));
  EXPECT_EQ(companyIds(), (Ids{"100", "200", "300"}));
  // All the filtering happens on the rows already loaded.
  EXPECT_EQ(requestsTo(kCompanyPath).size(), 1u) << "the search never reaches the server";
  EXPECT_EQ(interactor().companySearchText, "00");
}

TEST_F(CompanyScreenTest, TappingTheCurrentCompanyOnlySwitchesToTheServiceCenterTab) {
  openScreen("100", "SC101");
  ASSERT_TRUE(screen->serviceCenterView->isHidden()) << "the company tab comes first";
  // Row 0 is company 100, which is already the current company.
  tapRow(companyTable(), 0);
  EXPECT_EQ(screen->segmentControl->selectedSegmentIndex(), 1);
  EXPECT_FALSE(screen->serviceCenterView->isHidden());
  EXPECT_TRUE(screen->companyView->isHidden());
  // Only the first page from opening the screen was ever asked for.
  EXPECT_EQ(pagesAsked(), Ids{"1"}) << "nothing is loaded again";
  EXPECT_EQ(interactor().serviceCenter, "SC101");
}

TEST_F(CompanyScreenTest, ChoosingAnotherCompanyLoadsItsServiceCentersAndClosesTheHeader) {
  openScreen("100", "SC101");
  screen->setServiceCenterSelectionArea(44, 20);
  // Row 1 is company 200, another company than the current one.
  tapRow(companyTable(), 1);
  waitUntilIdle();

  EXPECT_EQ(interactor().company, "200");
  EXPECT_FALSE(interactor().serviceCenter);
  // The service center and its selected row are cleared along with the company change. Both header
  // constraints drop to 0.
  EXPECT_FALSE(interactor().selectedRowIndex2);
  EXPECT_EQ(screen->serviceCenterSelectionViewHeightConstraint->constant(), 0);
  EXPECT_EQ(screen->serviceCenterSelectionViewTopConstraint->constant(), 0);
  EXPECT_EQ(viewModel().companyId, "200");
  // Page 1 of company 200 gives six centers, and the loading cell is still asked for.
  EXPECT_EQ(codes(viewModel().results),
            (Ids{"SC201", "SC202", "SC203", "SC204", "SC205", "SC206"}));
  EXPECT_TRUE(interactor().shouldShowLoadingCell);
  const auto page = requestsTo(kServiceCenterPath).back();
  EXPECT_EQ(page.json->at("Company"), "200");
  EXPECT_EQ(page.json->at("PageNo"), "1");
  EXPECT_EQ(screen->segmentControl->selectedSegmentIndex(), 1) << "on to the service centers";
  EXPECT_EQ(serviceCenterTable()->numberOfRows(0), 6);
}

TEST_F(CompanyScreenTest, AFailedCompanyRequestKeepsTheListAndShowsNoNotice) {
  // The dev server answers the next company request with 500. The screen opens without waiting,
  // because online `waitUntilIdle` waits for a view model, and after this failure none is made.
  devServer.server().enqueueAnswer(kCompanyPath, {500, R"({"error":"Server fault"})"});
  openScreen("100", "SC101", false);
  // Waits until the request is recorded and the loader is gone.
  ASSERT_TRUE(waitFor([this] { return !requestsTo(kCompanyPath).empty() && !loaderShown(); }));
  uitest::drain();
  EXPECT_TRUE(interactor().companies.empty());
  // The interactor still reads as fetching from the server: no view model, no service-center
  // request and no sections. Unlike offline with an empty store, no notice shows.
  EXPECT_TRUE(interactor().requestToServer);
  EXPECT_FALSE(interactor().viewModel);
  EXPECT_TRUE(requestsTo(kServiceCenterPath).empty());
  EXPECT_EQ(companyTable()->numberOfSections(), 0);
  uitest::drain();
  EXPECT_FALSE(showsNoDataNotice(companyTable()));
}

TEST_F(CompanyScreenTest, OfflineTheListsComeFromTheStore) {
  // Companies are stored 200 first, yet are listed as 100 then 200.
  storeCompany("200", "");
  storeCompany("100", "");
  storeServiceCenter("100", "SC1", "One", "");
  storeServiceCenter("100", "SC101", "Minneapolis Branch", "SC101");
  // SC101 names itself as its default. SC1 and SC3 have no default.
  storeServiceCenter("100", "SC3", "", "");
  storeServiceCenter("200", "SC9", "Nine", "SC9");
  goOffline();
  openScreen("100", "SC101");

  EXPECT_TRUE(requestsTo(kCompanyPath).empty());
  EXPECT_TRUE(requestsTo(kServiceCenterPath).empty());
  EXPECT_EQ(companyIds(), (Ids{"100", "200"}));
  EXPECT_FALSE(interactor().shouldShowLoadingCell);
  EXPECT_EQ(codes(viewModel().results), (Ids{"SC1", "SC101", "SC3"}));
  // `results` keeps the store's order, while `filteredResults` puts SC101, its own default, first.
  EXPECT_EQ(codes(viewModel().filteredResults), (Ids{"SC101", "SC1", "SC3"}));
  EXPECT_EQ(interactor().selectedRowIndex2, 0) << "the default on top is the selected row";
  EXPECT_EQ(serviceCenterTable()->numberOfRows(0), 3);

  // A search emptied or cleared shows the store's order again.
  tapTab(1);
  const auto field = screen->serviceCenterSearchView->textField.get();
  ASSERT_TRUE(uitest::typeText(field, "one"));
  // "one" matches the description "One" of SC1 without regard to case.
  EXPECT_EQ(codes(viewModel().filteredResults), Ids{"SC1"});
  ASSERT_TRUE(uitest::deleteBackward(field, 3));
  // Deleting all three characters gives the store's order, not the default-first order.
  EXPECT_EQ(codes(viewModel().filteredResults), (Ids{"SC1", "SC101", "SC3"}));
  ASSERT_TRUE(uitest::typeText(field, "sc"));
  screen->serviceCenterSearchView->close(nullptr);
  EXPECT_FALSE(interactor().shouldShowLoadingCell) << "offline the store's rows stay listed";
  EXPECT_EQ(serviceCenterTable()->numberOfRows(0), 3);

  tapTab(0);
  // Row 1 is company 200. Its one stored center, SC9, comes from the store without a request.
  tapRow(companyTable(), 1);
  EXPECT_EQ(codes(viewModel().filteredResults), Ids{"SC9"});
  EXPECT_EQ(screen->segmentControl->selectedSegmentIndex(), 1);
  EXPECT_TRUE(requestsTo(kServiceCenterPath).empty());
}

TEST_F(CompanyScreenTest, OfflineWithoutStoredCompaniesTheNoDataNoticeShows) {
  // Offline with nothing in the store, no companies load and the table has no sections.
  goOffline();
  openScreen("100", "SC101");
  EXPECT_TRUE(interactor().companies.empty());
  EXPECT_EQ(companyTable()->numberOfSections(), 0);
  uitest::drain();
  // Here the notice does show, unlike after a failed online request.
  EXPECT_TRUE(showsNoDataNotice(companyTable()));
}

}  // namespace
}  // namespace tests
