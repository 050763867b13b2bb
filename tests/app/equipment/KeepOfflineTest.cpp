// Keeping a unit available offline from its configuration screen.
#include <gmock/gmock.h>

#include <set>

#include "app/equipment/UnitConfigurationViewInteractor.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Customer_Unit_Details.h"
#include "app/model/RecentSearchResult.h"
#include "app/model/Recent_Search_Details.h"
#include "app/model/Unit_Configuration_Details.h"
#include "app/model/Unit_Details.h"
#include "app/ui/ConfirmationView.h"
#include "app/ui/SubmitFailureView.h"
#include "app/ui/SubmitSuccessView.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/equipment/EquipmentFixture.h"
#include "tests/support/FormsEngineTesting.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
using tallowmere::SearchCriteriaOptions;

// The same view context the fixture uses, for the model queries in these tests.
platform::store::ManagedObjectContext& context() {
  return *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
}

// The user id written on each recent search that storeSearched adds.
std::string userId() { return "1001"; }

// Seeds what a search would have stored for a unit, and reads the offline marks back through the
// model's own offline queries.
class KeepOffline : public EquipmentTest {
 protected:
  // What searching left in the store for the unit: its row and its recent searches.
  void storeSearched(const std::string& unitNo, const std::string& customerId) {
    tallowmere::AutoUnitNoDetails::EquipmentInfo unit;
    unit.unitNo = unitNo;
    ASSERT_TRUE(tallowmere::Unit_Details::add(unit, context()));
    tallowmere::EquipmentByCustDetails::EquipmentInfo customerUnit;
    customerUnit.unitNo = unitNo;
    ASSERT_TRUE(tallowmere::Customer_Unit_Details::add(customerUnit, customerId, context()));
    // Two recent searches, one with no customer and one with the customer, so a test can check
    // that keeping marks both.
    for (const auto& customer : {std::string(), customerId}) {
      tallowmere::RecentSearchResult search;
      search.userId = userId();
      search.unitNo = unitNo;
      search.customerId = customer;
      search.recentSearchType = tallowmere::RecentSearchType::unit;
      ASSERT_TRUE(tallowmere::Recent_Search_Details::add(search, context()));
    }
  }
  // A unit counts as kept when the offline query for "true" finds its row.
  static bool unitKept(const std::string& unitNo) {
    return !tallowmere::Unit_Details::fetchOfflineList("true", unitNo, context()).empty();
  }
  static bool customerUnitKept(const std::string& unitNo) {
    return !tallowmere::Customer_Unit_Details::fetchOfflineUnit(unitNo, "true", context()).empty();
  }
  // Counts every recent search marked offline, whatever its unit.
  static std::size_t keptSearches() {
    return tallowmere::Recent_Search_Details::fetchByOffline("true", context()).size();
  }
  // The first settle waits out what makeAvailableOffline starts. The engine's answer is released
  // only after that, and the second settle lets the screen act on it.
  void download() {
    screen->makeAvailableOffline();
    settle();
    letFormsEngineAnswer();
    settle();
  }
  // Keeps the unit again: its question answered Yes, the forms engine's answer let through.
  void keepAgain() {
    screen->makeAvailableOffline();
    settle();
    const auto question = popup<tallowmere::ConfirmationView>("ConfirmationView");
    // An ASSERT here returns from keepAgain only, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test.
    ASSERT_TRUE(question);
    ASSERT_TRUE(uitest::tap(question->buttonYes.get()));
    settle();
    letFormsEngineAnswer();
    settle();
  }
};

// Keeping by unit number writes three configuration rows and marks the unit row and both of its
// searches.
TEST_F(KeepOffline, ByUnitNumberTheRowsAndMarksAreKept) {
  storeSearched("N10001", "C10001");
  openUnit("N10001");
  download();
  const auto success = popup<tallowmere::SubmitSuccessView>("SubmitSuccessView");
  ASSERT_TRUE(success) << uitest::dump();
  EXPECT_THAT(texts(success), testing::Contains("Unit configurations are saved for offline use."));
  EXPECT_EQ(tallowmere::Unit_Configuration_Details::fetchConfiguration("N10001", context()).size(),
            3u);
  EXPECT_TRUE(unitKept("N10001"));
  EXPECT_FALSE(customerUnitKept("N10001")) << "the customer's unit only from the customer's list";
  EXPECT_EQ(keptSearches(), 2u) << "every search of the unit";
  EXPECT_FALSE(loaderShown());
}

// Opened with the customer-name criterion, the keep marks the customer's unit row as well.
TEST_F(KeepOffline, FromTheCustomersListTheCustomersUnitAndSearchesAreMarkedToo) {
  storeSearched("N10001", "C10001");
  openUnit("N10001", "", SearchCriteriaOptions::customerName);
  download();
  EXPECT_TRUE(popup<tallowmere::SubmitSuccessView>("SubmitSuccessView"));
  EXPECT_TRUE(unitKept("N10001"));
  EXPECT_TRUE(customerUnitKept("N10001"));
  EXPECT_EQ(keptSearches(), 2u);
}

TEST_F(KeepOffline, AUnitKeptAlreadyAsksFirstAndNoDoesNothing) {
  storeSearched("N10001", "C10001");
  // With the unit already marked offline, makeAvailableOffline asks a question instead of
  // downloading.
  tallowmere::Unit_Details::updateOffline("N10001", "true", context());
  openUnit("N10001");
  screen->makeAvailableOffline();
  settle();
  auto question = popup<tallowmere::ConfirmationView>("ConfirmationView");
  ASSERT_TRUE(question);
  EXPECT_EQ(question->labelConfirmationMessage->text(),
            "Offline Data for this unit # has already downloaded, do you want to download it "
            "again?");
  ASSERT_TRUE(uitest::tap(question->buttonNo.get()));
  settle();
  letFormsEngineAnswer();
  // Even once the engine may answer, No leaves no configuration rows.
  EXPECT_TRUE(
      tallowmere::Unit_Configuration_Details::fetchConfiguration("N10001", context()).empty())
      << "No keeps nothing";

  // Asking again after a No still works, and Yes goes on to write the three rows.
  screen->makeAvailableOffline();
  settle();
  question = popup<tallowmere::ConfirmationView>("ConfirmationView");
  ASSERT_TRUE(question);
  ASSERT_TRUE(uitest::tap(question->buttonYes.get()));
  settle();
  letFormsEngineAnswer();
  settle();
  EXPECT_TRUE(popup<tallowmere::SubmitSuccessView>("SubmitSuccessView"));
  EXPECT_EQ(tallowmere::Unit_Configuration_Details::fetchConfiguration("N10001", context()).size(),
            3u);
}

TEST_F(KeepOffline, KeepingAgainReplacesTheKeptRowsRatherThanAddingCopies) {
  storeSearched("N10001", "C10001");
  openUnit("N10001");
  download();
  // Two more keeps after the first. Success views left from the previous keep are taken out of the
  // view tree before each one.
  for (int again = 0; again < 2; ++again) {
    for (const auto& shown : uitest::findAllByClass("SubmitSuccessView")) {
      shown->removeFromSuperview();
    }
    ASSERT_NO_FATAL_FAILURE(keepAgain());
  }
  std::vector<std::string> kept;
  for (const auto& row : tallowmere::Unit_Configuration_Details::fetchUserList(context())) {
    kept.push_back(row.unitNo().value_or(""));
  }
  // After three keeps there are still three rows, and no unit number appears twice.
  EXPECT_EQ(kept.size(), 3u) << testing::PrintToString(kept);
  EXPECT_EQ(std::set<std::string>(kept.begin(), kept.end()).size(), kept.size()) << "each row once";
}

TEST_F(KeepOffline, AUnitKeptFromTheCustomersListIsFoundOfflineByNumberAndSerial) {
  // Reached through its customer only: no unit search left a row of it.
  openUnit("N10001", "", SearchCriteriaOptions::customerName);
  download();
  ASSERT_TRUE(popup<tallowmere::SubmitSuccessView>("SubmitSuccessView"));
  EXPECT_TRUE(unitKept("N10001"));
  // The keep created the unit row that the serial search finds, and marked it "true".
  const auto bySerial = tallowmere::Unit_Details::searchBySerialNo("OAK", context());
  ASSERT_EQ(bySerial.size(), 1u);
  EXPECT_EQ(bySerial[0].unitNo(), "N10001");
  EXPECT_EQ(bySerial[0].isOffline(), "true");
  EXPECT_EQ(tallowmere::Unit_Configuration_Details::fetchConfiguration("N10001", context()).size(),
            3u);
}

TEST_F(KeepOffline, KeepingAgainFromTheKeptCopyLeavesWhatTheServerGave) {
  storeSearched("N10001", "C10001");
  openUnit("N10001");
  download();
  const auto categories = [] {
    std::vector<std::string> codes;
    for (const auto& row : tallowmere::Unit_Configuration_Details::fetchUserList(context())) {
      codes.push_back(row.productCategory().value_or(""));
    }
    return codes;
  };
  const auto full = categories();
  ASSERT_EQ(full.size(), 3u);
  // A non-empty category shows that the server's rows carry categories. Reopened offline from the
  // stored copy and kept again, the rows must keep exactly those categories.
  ASSERT_NE(full[0], "");
  goOffline();
  openUnit("N10001");
  ASSERT_NO_FATAL_FAILURE(keepAgain());
  EXPECT_EQ(categories(), full);
}

TEST_F(KeepOffline, NothingIsKeptWhileAnOfflineSyncRuns) {
  openUnit("N10001");
  // The flag is set after the screen is open, so only the keep meets the running sync; it lives on
  // the shared manager, which is why the test clears it.
  manager.offlineSyncInProgress = true;
  screen->makeAvailableOffline();
  settle();
  // The screen presents the alert itself and writes no configuration row.
  const auto alert =
      std::dynamic_pointer_cast<platform::ui::UIAlertController>(screen->presentedViewController());
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message(),
            "Offline data sync it is in progress. Please try after again after sometime");
  EXPECT_TRUE(tallowmere::Unit_Configuration_Details::fetchList(context()).empty());
  manager.offlineSyncInProgress = false;
}

TEST_F(KeepOffline, AnEngineFailureShowsItsMessageAndKeepsTheRowsButNoMark) {
  storeSearched("N10001", "C10001");
  openUnit("N10001");
  // Without this key the forms engine fails. The configuration rows are already written by then,
  // but neither the unit nor its searches get marked.
  removeConfiguration("QuillmoorBaseUrl");
  download();
  const auto failure = popup<tallowmere::SubmitFailureView>("SubmitFailureView");
  ASSERT_TRUE(failure) << uitest::dump();
  EXPECT_EQ(failure->labelSubmitMessage->text(), "The forms service is not configured.");
  EXPECT_EQ(tallowmere::Unit_Configuration_Details::fetchConfiguration("N10001", context()).size(),
            3u)
      << "the rows written before the engine's answer stay";
  EXPECT_FALSE(unitKept("N10001"));
  EXPECT_EQ(keptSearches(), 0u);
}

}  // namespace
}  // namespace tests
