// The look-up of a unit's configuration or rental contract, online and from the kept rows.
#include <gmock/gmock.h>

#include "app/equipment/EquipmentByUnitCell.h"
#include "app/equipment/EquipmentCardStyle.h"
#include "app/equipment/EquipmentHeaderCells.h"
#include "app/model/AutoLookupDetails.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Unit_Configuration_Details.h"
#include "app/model/Unit_Details.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/SubmitFailureView.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/equipment/EquipmentFixture.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
using tallowmere::SearchCriteriaOptions;
using Units = std::vector<std::string>;

// The main context of the shared container, into which the test adds rows as the app would keep
// them.
platform::store::ManagedObjectContext& mainContext() {
  return *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
}

// Keeps only the unit numbers, in order, so expectations can check how the results are ordered.
Units unitNumbers(const std::vector<tallowmere::EquipmentByUnitDetails::ConfigurationInfo>& rows) {
  Units units;
  for (const auto& row : rows) units.push_back(row.unitNo);
  return units;
}

// Looking up the attachment N10002 sends one request and puts that attachment first, then its
// machine and the other attachment.
TEST_F(EquipmentTest, AnAttachmentLooksUpAsTheFirstRowOfItsMachinesConfiguration) {
  openUnit("N10002", "ARDW5V1ZB6Z");
  const auto& interactor = *screen->output;
  const auto sent = requestsTo(kUnitPath);
  ASSERT_EQ(sent.size(), 1u);
  // The request names only the unit, with an empty customer code, together with the fixture's
  // tenant, company, employee and user name.
  EXPECT_EQ(*sent[0].json, (nlohmann::json{{"TenantCode", "TALLOW01"},
                                           {"UnitNo", "N10002"},
                                           {"Company", "100"},
                                           {"EmployeeCode", "E1001"},
                                           {"CustomerCode", ""},
                                           {"UserName", "jmorgan"}}));
  EXPECT_EQ(unitNumbers(interactor.equipmentByUnitResults), (Units{"N10002", "N10001", "N10003"}))
      << "the looked-up attachment first, then its machine and the other attachment";
  // The model unit and the customer come from the machine's row, even though the attachment was
  // looked up.
  EXPECT_EQ(interactor.modelUnitNo, "N10001");
  EXPECT_EQ(interactor.customerCode, "C10001");
  EXPECT_EQ(interactor.customerName, "Granite Valley Construction");
  EXPECT_EQ(manager.unitConfigInfo.get().unitNo, "N10002");
  // Concatenating the six fields checks that all of them are empty at once, since any non-empty
  // one makes the sum non-empty.
  for (const auto& row : interactor.equipmentByUnitResults) {
    EXPECT_EQ(row.description + row.status + row.parentUnit + row.isTradeUnit + row.oldUnitNo +
                  row.productLineDesc,
              "")
        << row.unitNo << ": the texts the screen never shows are blanked";
  }
  EXPECT_FALSE(interactor.equipmentByUnitResults[1].productLine.empty()) << "others stay";

  const auto table = screen->tableView.get();
  ASSERT_EQ(table->numberOfSections(), 1);
  // One header row plus one card per result row.
  ASSERT_EQ(table->numberOfRows(0), 4) << "the header and three cards";
  const auto header = cellAt<tallowmere::EquipmentByUnitHeaderCell>(0);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->custNameLbl->text(), "Granite Valley Construction");
  EXPECT_EQ(header->custIdLbl->text(), "C10001");
  EXPECT_EQ(header->contactNoLbl->text(), "+1 555 531 3471");
  // Row 0 is the header, so row 2 is the second result, the machine N10001.
  const auto card = cellAt<tallowmere::EquipmentByUnitCell>(2);
  ASSERT_TRUE(card);
  EXPECT_EQ(card->unitNoLbl->text(), "N10001");
  EXPECT_EQ(card->equipmentTypeLbl->text(), "Model");
  EXPECT_FALSE(loaderShown());
}

// As wide as a pad's table: the header and the cards span their rows.
TEST_F(EquipmentTest, OnAWideTableTheCardsSpanTheirRows) {
  openUnit("N10002", "ARDW5V1ZB6Z");
  const auto table = screen->tableView.get();
  auto frame = table->frame();
  // Only the table's width changes. The cells are asked for afterwards, so they lay out at 768.
  frame.size.width = 768;
  table->setFrame(frame);
  const auto header = cellAt<tallowmere::EquipmentByUnitHeaderCell>(0);
  ASSERT_TRUE(header && header->phoneIconView && header->phoneIconView->superview());
  const auto headerCard = header->phoneIconView->superview();
  EXPECT_EQ(header->frame().width(), 768);
  // The inner card is inset equally on both sides. For example, an inset of 8 gives 768 - 16 =
  // 752.
  EXPECT_EQ(headerCard->frame().width(), 768 - 2 * headerCard->frame().minX());
  const auto card = cellAt<tallowmere::EquipmentByUnitCell>(1);
  ASSERT_TRUE(card && card->containerView);
  EXPECT_EQ(card->frame().width(), 768);
  EXPECT_EQ(card->containerView->frame().width(), 768 - 2 * card->containerView->frame().minX());
  EXPECT_GT(card->serialNoLbl->frame().minX(), 355) << "the right column beyond a phone's card";
}

TEST_F(EquipmentTest, ARentalUnitShowsItsContractWithTheLookedUpLineInRed) {
  // The true pass runs first, because the second pass removes ShortDateFormat and nothing restores
  // it. Without the format, the date falls back to "Jun 2, 2024".
  for (const bool ownFormat : {true, false}) {
    SCOPED_TRACE(ownFormat ? "ShortDateFormat dd/MMM/yyyy" : "no ShortDateFormat");
    if (!ownFormat) removeConfiguration("ShortDateFormat");
    openUnit("N10086");
    const auto& interactor = *screen->output;
    EXPECT_TRUE(interactor.isRentalUnit);
    EXPECT_TRUE(screen->isRentalUnit);
    ASSERT_TRUE(interactor.equipmentByRentalContract);
    const auto table = screen->tableView.get();
    // The contract header plus two contract lines.
    ASSERT_EQ(table->numberOfRows(0), 3);
    const auto header = cellAt<tallowmere::EquipmentByRentalContractHeaderCell>(0);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->contractNo->text(), "RC10024002");
    EXPECT_EQ(header->lblStatusValue->text(), "Open");
    EXPECT_EQ(header->lblStartDateValue->text(), ownFormat ? "02/Jun/2024" : "Jun 2, 2024");
    EXPECT_TRUE(header->phoneIconView->isHidden()) << "a contract has no number to call";

    const auto first = cellAt<tallowmere::EquipmentByUnitCell>(1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->unitNoLbl->text(), "N10086") << "the looked-up line comes first";
    // Only the looked-up line is red. The next line's number stays black.
    EXPECT_EQ(first->unitNoLbl->textColor(), tallowmere::lookedUpRed);
    EXPECT_EQ(first->rentReadyStatusSwitch->alpha(), 0) << "no rent-ready switch on a contract";
    const auto second = cellAt<tallowmere::EquipmentByUnitCell>(2);
    EXPECT_EQ(second->unitNoLbl->text(), "N10085");
    EXPECT_EQ(second->unitNoLbl->textColor(), platform::ui::UIColor::black());
    // Leaves the screen and lets pending work finish, so the next pass opens the unit afresh.
    navigation->popToRootViewController(false);
    settle();
  }
}

// N10010 yields no results and an Error alert. Tapping OK returns to the first screen.
TEST_F(EquipmentTest, AFailedIntegrationSaysSoAndLeavesTheScreen) {
  openUnit("N10010");
  EXPECT_TRUE(screen->output->equipmentByUnitResults.empty());
  const auto alert =
      std::dynamic_pointer_cast<platform::ui::UIAlertController>(screen->presentedViewController());
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "Error");
  EXPECT_EQ(alert->message(),
            "We are sorry. This operation cannot be performed at this time. Please try again "
            "after some time. Thank you.");
  EXPECT_FALSE(loaderShown());
  ASSERT_TRUE(uitest::tapAlertAction("OK"));
  settle();
  EXPECT_EQ(navigation->topViewController(), first);
}

TEST_F(EquipmentTest, AServerFaultShowsTheFailurePopUpWhoseButtonsLeave) {
  // Queued before openUnit, so the unit look-up itself gets the 500.
  devServer.server().enqueueAnswer(kUnitPath, {500, R"({"ErrorDescription":"fault"})"});
  openUnit("N10001");
  const auto failure = popup<tallowmere::SubmitFailureView>("SubmitFailureView");
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->labelSubmitMessage->text(), "Something went wrong.");
  EXPECT_FALSE(loaderShown());
  ASSERT_TRUE(uitest::tap(failure->buttonRetry.get()));
  settle();
  EXPECT_EQ(navigation->topViewController(), first);
}

// A 503 leaves the results empty and the screen open, with no failure pop-up.
TEST_F(EquipmentTest, UnavailableServicesLeaveTheTableAsItWas) {
  devServer.server().enqueueAnswer(kUnitPath, {503, R"({"ErrorDescription":"down"})"});
  openUnit("N10001");
  EXPECT_FALSE(popup<tallowmere::SubmitFailureView>("SubmitFailureView"));
  EXPECT_TRUE(screen->output->equipmentByUnitResults.empty());
  EXPECT_EQ(navigation->topViewController(), screen);
  EXPECT_FALSE(loaderShown());
}

TEST_F(EquipmentTest, OfflineTheKeptRowsOfTheUnitShowForUnitAndCustomerLookUps) {
  // N10001 kept with its configuration, as keeping it offline leaves the store.
  openUnit("N10001");
  ASSERT_EQ(screen->output->equipmentByUnitResults.size(), 3u);
  tallowmere::AutoUnitNoDetails::EquipmentInfo unit;
  unit.unitNo = "N10001";
  ASSERT_TRUE(tallowmere::Unit_Details::add(unit, mainContext()));
  // The unit row is added before storeForOffline, so the kept configuration has a unit to belong
  // to.
  screen->output->storeForOffline();
  navigation->popToRootViewController(false);
  settle();
  goOffline();

  // Offline, a look-up by unit number or customer name finds the three kept rows, while serial
  // number and barcode scan find none.
  struct Case {
    SearchCriteriaOptions criterion;
    std::size_t rows;
  } cases[] = {{SearchCriteriaOptions::unitNo, 3},
               {SearchCriteriaOptions::customerName, 3},
               {SearchCriteriaOptions::serialNo, 0},
               {SearchCriteriaOptions::barcodeScan, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.criterion));
    openUnit("N10001", "", c.criterion);
    EXPECT_EQ(screen->output->equipmentByUnitResults.size(), c.rows);
    // With no rows the table has no section at all, not an empty one.
    EXPECT_EQ(screen->tableView->numberOfSections(), c.rows ? 1 : 0);
    if (c.rows) {
      EXPECT_EQ(screen->output->modelUnitNo, "N10001");
    }
    navigation->popToRootViewController(false);
    settle();
  }
  // The single request is the online open at the start. None of the offline look-ups reached the
  // server.
  EXPECT_EQ(requestsTo(kUnitPath).size(), 1u) << "nothing is asked of the server offline";
}

}  // namespace
}  // namespace tests
