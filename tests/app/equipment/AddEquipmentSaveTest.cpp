// Add Equipment: the checks before the quick add, the request against the demo server, what
// each answer shows, and the new unit opened with only home and the unit left behind it.
#include <gmock/gmock.h>

#include "app/equipment/AddEquipmentSuccessAlertView.h"
#include "app/equipment/UnitConfigurationViewController.h"
#include "app/equipment/UnitConfigurationViewInteractor.h"
#include "app/shell/DashboardViewController.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/CustomTextField.h"
#include "app/ui/SubmitFailureView.h"
#include "app/ui/ValidationErrorView.h"
#include "platform/json/Json.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/equipment/AddEquipmentFixture.h"
#include "tests/support/JourneyLog.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
using ::testing::ElementsAre;

// Adds saving helpers to the add-equipment fixture: the tap-and-settle save, lookups for the
// validation and failure popups by class name, and the top visible row.
class AddEquipmentSaveTest : public AddEquipmentTest {
 protected:
  // Taps Add Equipment and lets the request and its answer pass.
  void save() {
    ASSERT_TRUE(uitest::tap(form->buttonAddEquipment.get()));
    settleForm();
  }
  static std::shared_ptr<tallowmere::ValidationErrorView> validation() {
    return popup<tallowmere::ValidationErrorView>("ValidationErrorView");
  }
  static std::shared_ptr<tallowmere::SubmitFailureView> failure() {
    return popup<tallowmere::SubmitFailureView>("SubmitFailureView");
  }
  // The top visible row of the form.
  int topRow() const {
    // Returns the first row whose bottom lies more than half a point below the content offset, or
    // -1 if none does. At offset 0, row 0's bottom is well past 0.5, so the result is 0.
    const auto top = form->tableView->contentOffset().y;
    for (int row = 0; row < form->tableView->numberOfRows(0); ++row) {
      if (form->tableView->rectForRow({0, row}).maxY() > top + 0.5) return row;
    }
    return -1;
  }
};

// Each case sets up a state, scrolls down, then saves. It checks the popup message, the journey
// entries (ending with "Alert Shown"), that the save event was logged, which row OK scrolls back
// to, and that no quick-add request went out. A cleared box scrolls to its own row, while the
// other cases scroll to row 0.
TEST_F(AddEquipmentSaveTest, EachMissingPickHasItsMessageAndItsRow) {
  struct Case {
    const char* name;
    std::function<void(AddEquipmentSaveTest&)> prepare;
    const char* message;
    int row;
  };
  const Case cases[] = {
      {"nothing picked", [](AddEquipmentSaveTest&) {}, "Please select valid Customer", 0},
      {"customer only",
       [](AddEquipmentSaveTest& test) {
         auto cell = test.typeAndLookUp(kCustomerBox, "C10001");
         ASSERT_TRUE(uitest::selectDropDownRow(0));
       },
       "Please select valid Model", 0},
      {"customer typed into after the pick",
       [](AddEquipmentSaveTest& test) {
         test.pickCustomerAndModel();
         auto cell = test.box(kCustomerBox);
         // Typing a character and deleting it puts the box back to the picked code, but the pick
         // no longer counts.
         ASSERT_TRUE(uitest::typeText(cell->textFieldData.get(), "9"));
         ASSERT_TRUE(uitest::deleteBackward(cell->textFieldData.get()));
       },
       "Please select valid Customer", 0},
      {"customer box cleared after both picks",
       [](AddEquipmentSaveTest& test) {
         test.pickCustomerAndModel();
         ASSERT_TRUE(uitest::tapClear(test.box(kCustomerBox)->textFieldData.get()));
       },
       "Please select valid Customer", kCustomerBox},
      {"model box cleared after both picks",
       [](AddEquipmentSaveTest& test) {
         test.pickCustomerAndModel();
         ASSERT_TRUE(uitest::tapClear(test.box(kModelBox)->textFieldData.get()));
       },
       "Please select valid Model", kModelBox},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openForm();
    c.prepare(*this);
    uitest::drain();
    // Scrolled down, so OK has somewhere to scroll to.
    uitest::scrollTo(form->tableView, {0, 17});
    // The number of events is taken before saving, so the search below looks only at events logged
    // by this save.
    const auto events = eventNames().size();
    save();
    const auto shown = validation();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->labelValidationMessage->text(), c.message);
    EXPECT_THAT(journeyTexts(), ::testing::IsSupersetOf({std::string("Validation failed with "
                                                                     "message: ") +
                                                             c.message,
                                                         std::string("Alert Shown")}));
    EXPECT_EQ(journeyTexts().back(), "Alert Shown");
    const auto after = eventNames();
    EXPECT_NE(
        std::find(after.begin() + static_cast<long>(events), after.end(), "AddEquipmentSaveClick"),
        after.end());
    shown->okButtonTapped();
    uitest::advance(1);
    uitest::drain();
    EXPECT_EQ(topRow(), c.row);
    EXPECT_TRUE(requestsTo(kQuickAddPath).empty());
    // Pops the form so that the next case opens a fresh one.
    navigation->popViewController(false);
    uitest::drain();
  }
}

TEST_F(AddEquipmentSaveTest, BeforeTheFirstRowsTheChecksStillStandBeforeTheRequest) {
  // The line-of-business answer is held back 300 ms, so the form is tapped while its row list is
  // still empty. The checks must still catch the missing customer.
  devServer.server().enqueueAnswer(kLineOfBusinessPath, {.body = R"({"lobs": [], "totalCount": 0})",
                                                         .delay = std::chrono::milliseconds(300)});
  form = std::dynamic_pointer_cast<tallowmere::AddEquipmentViewController>(
      tallowmere::AddEquipmentViewController::instantiate());
  navigation->pushViewController(form, false);
  uitest::drain();
  ASSERT_TRUE(form->addEquipmentControlModelArray.empty());
  form->addEquipmentButtonTapped();
  uitest::drain();
  ASSERT_TRUE(validation());
  EXPECT_EQ(validation()->labelValidationMessage->text(), "Please select valid Customer");
  validation()->okButtonTapped();
  uitest::drain();
  // Lets the delayed answer arrive before confirming that no quick-add request was ever made.
  settleForm();
  EXPECT_TRUE(requestsTo(kQuickAddPath).empty());
}

// The quick add sends one request with the tenant, company, user, picks, serial, customer unit,
// line of business and culture. It carries a Bearer authorization. The success popup shows the
// server's unit number alongside the entered values.
TEST_F(AddEquipmentSaveTest, TheQuickAddSendsWhatWasPickedAndEnteredAndOffersTheNewUnit) {
  openForm("SN-AB123");
  pickCustomerAndModel();
  const auto unit = box(kCustomerUnitBox);
  ASSERT_TRUE(uitest::typeText(unit->textFieldData.get(), "GV-42"));
  save();
  ASSERT_FALSE(validation());
  const auto sent = requestsTo(kQuickAddPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(*sent[0].json, (nlohmann::json{{"TenantCode", DemoDevServer::tenantCode()},
                                           {"Company", "100"},
                                           {"UserId", "E1001"},
                                           {"Customer", "C10001"},
                                           {"Model", "OAK-T5100"},
                                           {"SerialNo", "SN-AB123"},
                                           {"CustomerMachine", "GV-42"},
                                           {"LineOfBusinessCode", "AGR"},
                                           {"Culture", "en-US"}}));
  // rfind with position 0 only matches at the start, so this checks that the header begins with
  // "Bearer ".
  EXPECT_EQ(sent[0].header("Authorization").value_or("").rfind("Bearer ", 0), 0u);
  EXPECT_FALSE(loaderShown());

  const auto added =
      popup<tallowmere::AddEquipmentSuccessAlertView>("AddEquipmentSuccessAlertView");
  ASSERT_TRUE(added);
  EXPECT_EQ(added->labelUnitNumber->text(), "QA00001");
  EXPECT_EQ(added->labelCustomerUnitNumber->text(), "GV-42");
  EXPECT_EQ(added->labelSerialNumber->text(), "SN-AB123");
  EXPECT_EQ(added->labelModel->text(), "OAK-T5100");
  EXPECT_EQ(added->labelEquipmentType->text(), "Model");

  // No goes back to the opener.
  uitest::tap(added->buttonNo.get());
  uitest::drain();
  uitest::advance(1);
  EXPECT_EQ(uitest::topScreen(), first);
}

// Leaving for another screen and coming back rebuilds the form, which requests the lines of
// business a second time. Every box still shows its text, including the customer unit that was
// mid-edit, and the save sends those values.
TEST_F(AddEquipmentSaveTest, TheFormSendsWhatItShowsAfterATripToAnotherScreen) {
  openForm("ZZZ-NONE");
  pickCustomerAndModel();
  const auto serial = box(kSerialBox);
  // Deletes all 8 characters of "ZZZ-NONE" before typing the new serial.
  ASSERT_TRUE(uitest::deleteBackward(serial->textFieldData.get(), 8));
  ASSERT_TRUE(uitest::typeText(serial->textFieldData.get(), "SN-EDIT"));
  ASSERT_TRUE(uitest::endEditing());
  // Typed, and still being edited when the person leaves.
  ASSERT_TRUE(uitest::typeText(box(kCustomerUnitBox)->textFieldData.get(), "GV-7"));

  navigation->pushViewController(std::make_shared<platform::ui::UIViewController>(), false);
  uitest::drain();
  navigation->popViewController(false);
  settleForm();
  ASSERT_EQ(requestsTo(kLineOfBusinessPath).size(), 2u) << "the form was built anew";
  EXPECT_EQ(box(kCustomerBox)->textFieldData->text(), "C10001");
  EXPECT_EQ(box(kModelBox)->textFieldData->text(), "OAK-T5100");
  EXPECT_EQ(box(kSerialBox)->textFieldData->text(), "SN-EDIT");
  EXPECT_EQ(box(kCustomerUnitBox)->textFieldData->text(), "GV-7");
  EXPECT_EQ(modelDetails()[0], "Model");

  save();
  ASSERT_FALSE(validation());
  const auto sent = requestsTo(kQuickAddPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ((*sent[0].json)["Customer"], "C10001");
  EXPECT_EQ((*sent[0].json)["Model"], "OAK-T5100");
  EXPECT_EQ((*sent[0].json)["SerialNo"], "SN-EDIT");
  EXPECT_EQ((*sent[0].json)["CustomerMachine"], "GV-7");
  EXPECT_EQ((*sent[0].json)["LineOfBusinessCode"], "AGR");
  const auto added =
      popup<tallowmere::AddEquipmentSuccessAlertView>("AddEquipmentSuccessAlertView");
  ASSERT_TRUE(added);
  EXPECT_EQ(added->labelSerialNumber->text(), "SN-EDIT");
  EXPECT_EQ(added->labelCustomerUnitNumber->text(), "GV-7");
}

// Yes opens the unit-configuration screen for the new unit number. The stack holds home, the
// earlier screen, the form and the unit until shortly after, and then only home and the unit
// remain.
TEST_F(AddEquipmentSaveTest, YesOpensTheNewUnitWithOnlyHomeAndTheUnitBehindIt) {
  const auto home = tallowmere::DashboardViewController::instantiate();
  const auto earlier = std::make_shared<platform::ui::UIViewController>();
  navigation->setViewControllers({home, earlier}, false);
  openForm("SN-YES-1");
  pickCustomerAndModel();
  save();
  const auto added =
      popup<tallowmere::AddEquipmentSuccessAlertView>("AddEquipmentSuccessAlertView");
  ASSERT_TRUE(added);
  uitest::tap(added->buttonYes.get());
  uitest::drain();
  const auto unit =
      std::dynamic_pointer_cast<tallowmere::UnitConfigurationViewController>(uitest::topScreen());
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->output->unitNo, "QA00001");
  EXPECT_EQ(unit->output->serialNo, "SN-YES-1");
  EXPECT_EQ(unit->output->companyId, "100");
  EXPECT_EQ(unit->output->searchCriteriaOption, tallowmere::SearchCriteriaOptions::unitNo);
  EXPECT_EQ(navigation->viewControllers().size(), 4u) << "the form stays until 0.2 s later";
  uitest::advance(0.25);
  uitest::drain();
  EXPECT_THAT(navigation->viewControllers(),
              ElementsAre(home, std::static_pointer_cast<platform::ui::UIViewController>(unit)));
  // Making the unit the current screen lets settle wait for its own load, which must find the
  // saved unit on the server.
  screen = unit;
  settle();
  EXPECT_EQ(unit->output->equipmentByUnitResults.size(), 1u) << "the server kept the unit";
  EXPECT_EQ(unit->output->equipmentByUnitResults.front().serialNo, "SN-YES-1");
}

// The generic error key matches regardless of letter case, status 200 or 201, and unit number, and
// it shows the "sorry" text under "Error". Any other message shows under "Alert". An empty unit or
// a non-object body shows "Something went wrong." A 500 status does the same under "Error".
TEST_F(AddEquipmentSaveTest, EachAnswerWithoutANewUnitShowsItsMessage) {
  struct Case {
    int status;
    std::string body;
    std::string title;
    std::string message;
  };
  const std::string sorry =
      "We are sorry. This operation cannot be performed at this time. Please try again after "
      "some time. Thank you.";
  const Case cases[] = {
      {200, R"({"unitNo": "", "message": "GenericBDEerror"})", "Error", sorry},
      {201, R"({"unitNo": "U1", "message": "genericbdeERROR"})", "Error", sorry},
      {200, R"({"unitNo": "U1", "message": "Serial exists."})", "Alert", "Serial exists."},
      {200, R"({"unitNo": ""})", "Alert", "Something went wrong."},
      {200, R"([1, 2])", "Alert", "Something went wrong."},
      {500, R"({"unitNo": "U1"})", "Error", "Something went wrong."},
  };
  openForm("SN-1");
  pickCustomerAndModel();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    devServer.server().enqueueAnswer(kQuickAddPath, {.status = c.status, .body = c.body});
    save();
    const auto shown = failure();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->labelSubmitTitle->text(), c.title);
    EXPECT_EQ(shown->labelSubmitMessage->text(), c.message);
    EXPECT_FALSE(loaderShown());
    EXPECT_FALSE(popup<tallowmere::AddEquipmentSuccessAlertView>("AddEquipmentSuccessAlertView"));
    // Retry closes the failure view, and each pass sends one request, so the total equals the
    // number of cases.
    shown->retryButtonTapped();
    uitest::drain();
  }
  EXPECT_EQ(requestsTo(kQuickAddPath).size(), std::size(cases));
  EXPECT_EQ(uitest::topScreen(), form) << "the form stays for another try";
}

// A 503 with a body and a stopped server each show the service-unavailable alert exactly once,
// with no failure view and no loader. Ok leaves the form in place.
TEST_F(AddEquipmentSaveTest, ASaveTheServiceDoesNotAnswerIsToldOnceAndTheFormStays) {
  openForm("SN-1");
  pickCustomerAndModel();
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "server stopped" : "503 with a JSON body");
    if (stopped) {
      devServer.server().stop();
    } else {
      devServer.server().enqueueAnswer(kQuickAddPath,
                                       {.status = 503, .body = R"({"ErrorDescription":"down"})"});
    }
    const auto texts = journeyTexts();
    // The count before saving keeps earlier passes' popups out of the difference.
    const auto before = std::count(texts.begin(), texts.end(), "ServiceNotAvailablePopup");
    save();
    uitest::advance(0.5);
    uitest::drain();
    EXPECT_EQ(topAlertMessage(),
              "Tallowmere+ services are currently unavailable. Kindly try after sometime")
        << uitest::dump();
    const auto after = journeyTexts();
    EXPECT_EQ(std::count(after.begin(), after.end(), "ServiceNotAvailablePopup") - before, 1);
    EXPECT_FALSE(failure()) << "told once";
    EXPECT_FALSE(loaderShown());
    ASSERT_TRUE(uitest::tapAlertAction("Ok"));
    uitest::advance(1);
    uitest::drain();
    EXPECT_EQ(uitest::topScreen(), form) << "the form stays for another try";
  }
}

// With the network off, the save shows the "No Internet" failure and sends nothing.
TEST_F(AddEquipmentSaveTest, WithoutTheNetworkNothingIsSent) {
  openForm("SN-1");
  pickCustomerAndModel();
  manager.setConnected(false);
  save();
  const auto shown = failure();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->labelSubmitTitle->text(), "No Internet");
  EXPECT_THAT(shown->labelSubmitMessage->text().value_or(""),
              ::testing::StartsWith("You appear to be offline."));
  EXPECT_TRUE(requestsTo(kQuickAddPath).empty());

  // A 503 that finds the network gone: the offline alert, and the form stays.
  shown->retryButtonTapped();
  // Calls the quick-add result handler directly with a 503 while disconnected, which must show the
  // offline alert instead of the service-unavailable one.
  form->handleQuickAddResult(nlohmann::json::object(), 503, "100");
  uitest::drain();
  ASSERT_TRUE(uitest::tapAlertAction("Ok"));
  uitest::drain();
  EXPECT_EQ(uitest::topScreen(), form);
}

}  // namespace
}  // namespace tests
