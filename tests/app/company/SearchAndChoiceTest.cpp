// Typing in the search fields, and choosing a service center.
#include <gmock/gmock.h>

#include "app/company/ChangeServiceCenterCells.h"
#include "app/core/DefaultsKeys.h"
#include "app/model/LoginDetails.h"
#include "app/ui/SearchView.h"
#include "app/ui/ServiceCenterSelectionView.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIStackView.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/company/CompanyScreenFixture.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
namespace keys = tallowmere::defaults_keys;
using Ids = std::vector<std::string>;

// The rule ignores where the edit falls: a non-empty replacement is appended, and an empty one
// drops the last character. For example, "Lévis" becomes "Lévi" and "Lé" becomes "L", so a whole
// character goes, even a multi-byte one. An empty text stays empty.
TEST(SearchTextAfterChange, AppendsOrDropsTheLastCharacterWhereverTheChangeFalls) {
  struct Case {
    const char* current;
    const char* replacement;
    const char* expected;
  };
  const Case cases[] = {
      {"", "d", "d"}, {"ab", "c", "abc"},    {"ab", "xyz", "abxyz"}, {"abc", "", "ab"},
      {"", "", ""},   {"Lévis", "", "Lévi"}, {"Lé", "", "L"},        {"a", "", ""},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(tallowmere::searchTextAfterChange(each.current, each.replacement), each.expected)
        << '"' << each.current << "\" + \"" << each.replacement << '"';
  }
}

// The field shows the edit where it was made, but the search text follows `searchTextAfterChange`,
// so the two can differ.
TEST_F(CompanyScreenTest, TheSearchTextFollowsTheTypingRuleNotTheField) {
  openScreen("100", "SC101");
  const auto field = screen->companySearchView->textField.get();
  ASSERT_TRUE(uitest::typeText(field, "10"));
  EXPECT_EQ(companyIds(), Ids{"100"});
  // Pasting between the two characters searches for the text with the paste at its end.
  ASSERT_TRUE(uitest::replace(field, {1, 0}, "x"));
  EXPECT_EQ(field->text(), "1x0");
  EXPECT_EQ(interactor().companySearchText, "10x");
  // No company matches "10x".
  EXPECT_TRUE(interactor().filteredCompanies.empty());
  // Deleting the "x" at offset 1 puts the field back to "10", while the search drops its last
  // character: "10x" becomes "1x".
  ASSERT_TRUE(uitest::replace(field, {1, 1}, ""));
  EXPECT_EQ(field->text(), "10");
  EXPECT_EQ(interactor().companySearchText, "1x") << "a deletion drops the last character";
  // Selecting all and deleting drops only the last character from the search.
  ASSERT_TRUE(uitest::replace(field, {0, 2}, ""));
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(interactor().companySearchText, "1");
  EXPECT_EQ(companyIds(), Ids{"100"});
}

// Only SC102 matches "DULUTH", so the table shows one row and no loading cell. The match in the
// description is marked with a yellow background from its first character.
TEST_F(CompanyScreenTest, AServiceCenterSearchFiltersTheCentersAndHoldsThePaging) {
  openScreen("100", "SC101");
  tapTab(1);
  const auto field = screen->serviceCenterSearchView->textField.get();
  ASSERT_TRUE(uitest::typeText(field, "DULUTH"));
  waitUntilIdle();
  EXPECT_EQ(codes(viewModel().filteredResults), Ids{"SC102"});
  EXPECT_FALSE(interactor().shouldShowLoadingCell);
  EXPECT_EQ(serviceCenterTable()->numberOfRows(0), 1);
  auto cell = std::dynamic_pointer_cast<tallowmere::ServiceCenterCell>(
      serviceCenterTable()->cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  const auto marked = cell->serviceCenterDescLbl->attributedText()->attributes(0);
  EXPECT_EQ(marked.backgroundColor, platform::ui::UIColor::yellow());

  // The search already walked every page, so prefetching row 15 adds no request.
  prefetch(15);
  uitest::drain();
  EXPECT_EQ(pagesAsked(), (Ids{"1", "2", "3"})) << "every page once, for the search";

  // The search matches codes too.
  ASSERT_TRUE(uitest::deleteBackward(field, 6));
  EXPECT_TRUE(interactor().shouldShowLoadingCell) << "an emptied search pages again";
  // A lower-case text matches the upper-case codes SC110 to SC119.
  ASSERT_TRUE(uitest::typeText(field, "sc11"));
  EXPECT_EQ(codes(viewModel().filteredResults), (Ids{"SC110", "SC111", "SC112", "SC113", "SC114",
                                                     "SC115", "SC116", "SC117", "SC118", "SC119"}));

  // The close icon clears the search.
  ASSERT_FALSE(screen->serviceCenterSearchView->closeIconView->isHidden());
  ASSERT_TRUE(uitest::tap(screen->serviceCenterSearchView->closeIconView.get()));
  uitest::drain();
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(interactor().serviceCenterSearchText, "");
  EXPECT_TRUE(interactor().shouldShowLoadingCell);
  // The cleared list has the whole count of 25 rows again, loaded or not.
  EXPECT_EQ(serviceCenterTable()->numberOfRows(0), 25);
}

// A search covers every center of the company, also those on pages never scrolled to: the
// pages not loaded yet come one after the other, under the loader.
TEST_F(CompanyScreenTest, AServiceCenterSearchFindsACenterNeverScrolledTo) {
  // The first page is the only one in before the search starts.
  openScreen("100", "SC101");
  tapTab(1);
  ASSERT_EQ(pagesAsked(), Ids{"1"});
  // Each later page answers after 100 ms, so after the drain the loader is still up and can be
  // seen.
  devServer.server().delayAnswers(
      kServiceCenterPath,
      [](const tallowmere::devserver::RecordedRequest&) { return std::chrono::milliseconds(100); });
  const auto field = screen->serviceCenterSearchView->textField.get();
  ASSERT_TRUE(uitest::typeText(field, "Detroit"));
  uitest::drain();
  EXPECT_TRUE(loaderShown()) << "while the other pages come";
  waitUntilIdle();
  EXPECT_FALSE(loaderShown());
  EXPECT_EQ(codes(viewModel().filteredResults), Ids{"SC125"});
  EXPECT_EQ(serviceCenterTable()->numberOfRows(0), 1);
  // Pages 2 and 3 were each asked for once by the search, and SC125, on the last page, was found
  // there.
  EXPECT_EQ(pagesAsked(), (Ids{"1", "2", "3"}));

  // Everything is in: a new text asks for nothing more.
  ASSERT_TRUE(uitest::deleteBackward(field, 7));
  ASSERT_TRUE(uitest::typeText(field, "Falls"));
  waitUntilIdle();
  EXPECT_EQ(codes(viewModel().filteredResults), (Ids{"SC118", "SC123", "SC124"}));
  EXPECT_EQ(pagesAsked().size(), 3u);
}

// A page that fails ends the walk: the loader goes and the centers in so far are searched.
TEST_F(CompanyScreenTest, AFailedPageEndsTheSearchsWalkAndTheLoaderGoes) {
  openScreen("100", "SC101");
  tapTab(1);
  // Page 2 answers 500, so the walk stops after it: page 3 is never asked for. The loader goes,
  // and the ten centers of page 1 are the ones searched; all ten match "Branch".
  devServer.server().enqueueAnswer(kServiceCenterPath, {.status = 500, .body = "{}"});
  ASSERT_TRUE(uitest::paste(screen->serviceCenterSearchView->textField.get(), "Branch"));
  waitUntilIdle();
  EXPECT_FALSE(loaderShown());
  EXPECT_EQ(pagesAsked(), (Ids{"1", "2"}));
  EXPECT_EQ(viewModel().filteredResults.size(), 10u);
}

// Row 1 of the list is SC102, "Duluth Branch".
TEST_F(CompanyScreenTest, ChoosingAServiceCenterStoresTheDefaultsAndGoesBackToTheDashboard) {
  openScreen("100", "SC101");
  tapTab(1);
  tapRow(serviceCenterTable(), 1);

  auto& defaults = platform::UserDefaults::standard();
  // The defaults are reread so the check sees what was persisted, not only what is cached in
  // memory.
  defaults.reload();  // what was written reached the file
  EXPECT_EQ(defaults.string(keys::DefaultCompany), "100");
  EXPECT_EQ(defaults.string(keys::DefaultServiceCenter), "SC102");
  EXPECT_EQ(defaults.string(keys::DefaultServiceCenterDesc), "Duluth Branch");
  const auto user = manager.loadSavedUser();
  EXPECT_EQ(user.defaultServCenter, "SC102") << "the choice is the user's default from now on";

  EXPECT_EQ(dashboard->choices,
            (std::vector<TestDashboard::Choice>{{"100", "SC102", "Duluth Branch"}}));
  // The dashboard recorded the stored service center as it received the choice. SC102 there shows
  // the defaults were written before the dashboard was told.
  EXPECT_EQ(dashboard->storedWhenChosen, std::vector<std::optional<std::string>>{"SC102"})
      << "the defaults are written before home shows the choice";
  EXPECT_EQ(screen->serviceCenterSelectionViewHeightConstraint->constant(), 44)
      << "the header opens before the screen leaves";
  EXPECT_EQ(screen->serviceCenterSelectionView->serviceCenterCodeLbl->text(), "(SC102)");
  // Once the pop transition has run, only the dashboard remains on the navigation stack.
  uitest::advance(platform::ui::UINavigationController::transitionDuration);
  EXPECT_EQ(uitest::navigationStack(),
            std::vector<std::shared_ptr<platform::ui::UIViewController>>{dashboard});
}

// With "winona" typed, row 0 is SC110 of the filtered list, not SC101 of the full one.
TEST_F(CompanyScreenTest, ARowChosenFromASearchIsTheRowTapped) {
  openScreen("100", "SC101");
  tapTab(1);
  ASSERT_TRUE(uitest::typeText(screen->serviceCenterSearchView->textField.get(), "winona"));
  waitUntilIdle();
  tapRow(serviceCenterTable(), 0);
  EXPECT_EQ(dashboard->choices,
            (std::vector<TestDashboard::Choice>{{"100", "SC110", "Winona Branch"}}));
}

TEST_F(CompanyScreenTest, GoingBackStoresNothing) {
  openScreen("100", "SC101");
  auto& defaults = platform::UserDefaults::standard();
  // Reads the three stored choice keys together, so the state before and after can be compared in
  // one step.
  const auto storedChoice = [&defaults] {
    return std::vector<std::optional<std::string>>{defaults.string(keys::DefaultCompany),
                                                   defaults.string(keys::DefaultServiceCenter),
                                                   defaults.string(keys::DefaultServiceCenterDesc)};
  };
  const auto before = storedChoice();
  // The bar is built on a later turn of the main queue, so it is drained before its items are
  // read.
  uitest::drain();  // the bar is built on a later turn
  const auto left = screen->navigationItem().leftBarButtonItems();
  ASSERT_FALSE(left.empty());
  // The back button is the first arranged subview of the stack view held as the custom view of the
  // first left bar item.
  const auto buttons = std::dynamic_pointer_cast<platform::ui::UIStackView>(left[0]->customView());
  ASSERT_TRUE(buttons);
  const auto back =
      std::dynamic_pointer_cast<platform::ui::UIButton>(buttons->arrangedSubviews()[0]);
  ASSERT_TRUE(back);
  back->sendActions(platform::ui::UIControl::touchUpInside);
  uitest::advance(platform::ui::UINavigationController::transitionDuration);
  EXPECT_EQ(uitest::navigationStack(),
            std::vector<std::shared_ptr<platform::ui::UIViewController>>{dashboard});
  EXPECT_TRUE(dashboard->choices.empty());
  // Leaving through back writes no key, and the default service center stays SC101.
  EXPECT_EQ(storedChoice(), before);
  EXPECT_EQ(defaults.string(keys::DefaultServiceCenter), "SC101");
}

TEST_F(CompanyScreenTest, WithoutACurrentCompanyAChoiceOnlyOpensTheHeader) {
  openScreen("100", "SC101");
  tapTab(1);
  // With no current company, a tapped row still becomes the interactor's service center and opens
  // the header. Nothing is stored, the dashboard gets no choice, and the screen stays on top.
  interactor().company.reset();
  tapRow(serviceCenterTable(), 2);
  EXPECT_EQ(interactor().serviceCenter, "SC103");
  EXPECT_EQ(screen->serviceCenterSelectionViewHeightConstraint->constant(), 44);
  EXPECT_EQ(platform::UserDefaults::standard().string(keys::DefaultServiceCenter), "SC101");
  EXPECT_TRUE(dashboard->choices.empty());
  EXPECT_EQ(uitest::topScreen(), screen);
}

}  // namespace
}  // namespace tests
