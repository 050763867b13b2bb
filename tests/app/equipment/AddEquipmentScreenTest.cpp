// The add-equipment form against the demo server: its rows, the lines of business online and
// offline, the customer and model look-ups on the virtual clock and the model's details.
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>

#include "app/equipment/LabelCustomCell.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Customer_Details.h"
#include "app/model/Line_Of_Business_Details.h"
#include "app/model/Model_No_Details.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/CustomTextField.h"
#include "app/ui/SubmitFailureView.h"
#include "platform/json/Json.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/equipment/AddEquipmentFixture.h"
#include "tests/support/JourneyLog.h"

namespace tests {
namespace {

namespace uitest = platform::ui::testing;
using tallowmere::AddEquipmentControlType;
using tallowmere::AddEquipmentViewController;
using tallowmere::DropDownModel;
using tallowmere::ReadOnlyLabelType;
using tallowmere::SingleLineTextBoxType;
using ::testing::ElementsAre;

// The shared main context, where stored lines of business, customers and models are read and
// written.
platform::store::ManagedObjectContext& mainContext() {
  return *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
}

// The demo server's lines of business, in the order it returns them.
std::vector<DropDownModel> demoLinesOfBusiness() {
  return {{"AGR", "Agriculture"},
          {"CON", "Construction"},
          {"PWR", "Power Systems"},
          {"MAT", "Material Handling"}};
}

// Checks each of the 18 rows for its kind, label, mandatory flag and spacing, and that no row
// starts with text. It also checks the box and read-only types, the line-of-business options, the
// captions and the button texts. Finally it checks the line-of-business request body and Bearer
// header, and that the answer is stored.
TEST_F(AddEquipmentTest, TheFormHasItsEighteenRowsWithTheServersLinesOfBusiness) {
  openForm();
  ASSERT_EQ(form->addEquipmentControlModelArray.size(), 18u);
  struct Row {
    AddEquipmentControlType kind;
    const char* label;
    bool mandatory;
    double top;
    double bottom;
  };
  using K = AddEquipmentControlType;
  const Row expected[] = {
      {K::Label, "Customer", true, 10, 5},
      {K::SingleLineTextBox, "Search by Customer Name or Code", true, 0, 15},
      {K::Label, "Model", true, 10, 5},
      {K::SingleLineTextBox, "Model Code", true, 0, 20},
      {K::ReadOnlyLabelTitle, "Equipment Type", false, 20, 5},
      {K::ReadOnlyLabelValue, "N/A", false, 5, 10},
      {K::ReadOnlyLabelTitle, "Product Category", false, 10, 5},
      {K::ReadOnlyLabelValue, "N/A", false, 5, 10},
      {K::ReadOnlyLabelTitle, "Manufacturer", false, 10, 5},
      {K::ReadOnlyLabelValue, "N/A", false, 5, 10},
      {K::ReadOnlyLabelTitle, "Model Description", false, 10, 5},
      {K::ReadOnlyLabelValue, "N/A", false, 5, 20},
      {K::Label, "Serial #", false, 20, 5},
      {K::SingleLineTextBox, "Serial #", false, 0, 15},
      {K::Label, "Customer Unit #", false, 10, 5},
      {K::SingleLineTextBox, "Customer Unit #", false, 0, 15},
      {K::Label, "Line of Business", false, 10, 5},
      {K::DropDown, "Line of Business", false, 0, 15},
  };
  for (std::size_t index = 0; index < 18; ++index) {
    SCOPED_TRACE(index);
    const auto& row = *form->addEquipmentControlModelArray[index];
    EXPECT_EQ(row.addEquipmentControlType, expected[index].kind);
    EXPECT_EQ(row.labelText, expected[index].label);
    EXPECT_EQ(row.enteredText, "");
    EXPECT_EQ(row.isMandatory, expected[index].mandatory);
    EXPECT_EQ(row.topConstraint, expected[index].top);
    EXPECT_EQ(row.bottomConstraint, expected[index].bottom);
    // Only rows 1 and 3, the customer and model boxes, carry a validator.
    EXPECT_EQ(row.addEquipmentControlValidators.size(), index == 1 || index == 3 ? 1u : 0u);
  }
  const auto& rows = form->addEquipmentControlModelArray;
  EXPECT_EQ(rows[1]->singleLineTextBoxType, SingleLineTextBoxType::CustomerCode);
  EXPECT_EQ(rows[15]->singleLineTextBoxType, SingleLineTextBoxType::CustomerUnitNumber);
  EXPECT_EQ(rows[9]->readOnlyLabelType, ReadOnlyLabelType::Manufacturer);
  EXPECT_EQ(rows[17]->dropDownDataSource, demoLinesOfBusiness());

  // The captions of the two mandatory rows show their mark; the table shows every row.
  for (const int row : {0, 2, 12}) {
    const auto cell = std::dynamic_pointer_cast<tallowmere::LabelCustomCell>(
        form->tableView->cellForRow({0, row}));
    ASSERT_TRUE(cell) << row;
    // Rows 0 and 2 are mandatory and show the mark. Row 12, the Serial # caption, hides it.
    EXPECT_EQ(cell->labelRequiredMark->isHidden(), row == 12) << row;
  }
  EXPECT_EQ(form->tableView->numberOfRows(0), 18);
  EXPECT_EQ(form->labelRequired->text(), "(Fields marked with * are mandatory)");
  EXPECT_EQ(form->buttonAddEquipment->title(), "Add Equipment");

  const auto sent = requestsTo(kLineOfBusinessPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(*sent[0].json, (nlohmann::json{{"TenantCode", DemoDevServer::tenantCode()},
                                           {"Company", "100"},
                                           {"EmployeeCode", "E1001"}}));
  EXPECT_EQ(sent[0].header("Authorization").value_or("").rfind("Bearer ", 0), 0u);
  EXPECT_EQ(tallowmere::Line_Of_Business_Details::fetchList(mainContext()).size(), 4u)
      << "the answer is kept for offline use";
  EXPECT_FALSE(loaderShown());
  EXPECT_THAT(eventNames(), ::testing::Contains("AddEquipmentView"));
}

// A serial handed to the form fills the stored value, the row's text and the box. Reopening
// without one leaves all of them empty.
TEST_F(AddEquipmentTest, ASerialFromSearchIsOfferedAndKeptUntouched) {
  openForm("AB123");
  EXPECT_EQ(form->selectedSerialNo, "AB123");
  EXPECT_EQ(form->addEquipmentControlModelArray[kSerialBox]->enteredText, "AB123");
  EXPECT_EQ(box(kSerialBox)->textFieldData->text(), "AB123");

  navigation->popViewController(false);
  openForm();
  EXPECT_EQ(form->selectedSerialNo, "");
  EXPECT_EQ(box(kSerialBox)->textFieldData->text().value_or(""), "");
}

// The serial box keeps 21 characters, so 25 sevens become 21. The customer-unit box keeps 16, so
// the 19-character text loses its last three. Neither box starts a customer look-up.
TEST_F(AddEquipmentTest, TheSerialAndCustomerUnitBoxesFillTheirValuesAndKeepTheirLimits) {
  openForm();
  auto serial = box(kSerialBox);
  ASSERT_TRUE(uitest::typeText(serial->textFieldData.get(), std::string(25, '7')));
  ASSERT_TRUE(uitest::endEditing());
  EXPECT_EQ(form->selectedSerialNo, std::string(21, '7'));
  auto unit = box(kCustomerUnitBox);
  ASSERT_TRUE(uitest::typeText(unit->textFieldData.get(), "CU-0123456789ABCDEF"));
  ASSERT_TRUE(uitest::endEditing());
  EXPECT_EQ(form->selectedCustomerUnitNumber, "CU-0123456789ABC");
  EXPECT_TRUE(requestsTo(kCustomerLookupPath).empty());
}

// Offline, the options come from the store in stored order, with no request and no loader.
TEST_F(AddEquipmentTest, OfflineTheLinesOfBusinessComeFromTheStoreWithoutALoader) {
  ASSERT_TRUE(tallowmere::Line_Of_Business_Details::add("FOR", "Forestry", mainContext()));
  ASSERT_TRUE(tallowmere::Line_Of_Business_Details::add("MAR", "Marine", mainContext()));
  goOffline();
  openForm();
  ASSERT_EQ(form->addEquipmentControlModelArray.size(), 18u);
  EXPECT_EQ(form->addEquipmentControlModelArray[kLineOfBusinessRow]->dropDownDataSource,
            (std::vector<DropDownModel>{{"FOR", "Forestry"}, {"MAR", "Marine"}}));
  EXPECT_TRUE(requestsTo(kLineOfBusinessPath).empty());
  EXPECT_FALSE(loaderShown());
}

// A 500 answer still builds all 18 rows, with an empty option list and no failure view.
TEST_F(AddEquipmentTest, AFailedLineOfBusinessRequestStillBuildsTheFormQuietly) {
  devServer.server().enqueueAnswer(kLineOfBusinessPath, {.status = 500, .body = "{}"});
  openForm();
  ASSERT_EQ(form->addEquipmentControlModelArray.size(), 18u);
  EXPECT_TRUE(form->addEquipmentControlModelArray[kLineOfBusinessRow]->dropDownDataSource.empty());
  EXPECT_FALSE(popup<tallowmere::SubmitFailureView>("SubmitFailureView"));
  EXPECT_FALSE(loaderShown());
  EXPECT_EQ(uitest::topScreen(), form);

  // The network gone by the time the answer comes: the offline alert, whose OK leaves.
  manager.setConnected(false);
  // Calls the handler directly with a 503 after the network has gone, which gives the offline
  // alert. Its Ok returns to the opening screen.
  form->handleLineOfBusinessResult(nlohmann::json::object(), 503);
  uitest::drain();
  ASSERT_TRUE(uitest::tapAlertAction("Ok"));
  uitest::advance(1);
  uitest::drain();
  EXPECT_EQ(uitest::topScreen(), first);
}

TEST_F(AddEquipmentTest, ACustomerIsLookedUpAfterThePauseAndPickedFromTheList) {
  openForm();
  const auto cell = box(kCustomerBox);
  ASSERT_TRUE(uitest::typeText(cell->textFieldData.get(), "Granite"));
  uitest::advance(0.9);
  settleForm();
  EXPECT_TRUE(requestsTo(kCustomerLookupPath).empty()) << "nothing before the 1 s pause";
  uitest::advance(0.2);
  settleForm();
  const auto sent = requestsTo(kCustomerLookupPath);
  ASSERT_EQ(sent.size(), 1u) << "each key withdrew the look-up the one before left waiting";
  EXPECT_EQ((*sent[0].json)["CustomerNo"], "Granite");
  EXPECT_EQ((*sent[0].json)["Company"], "100");
  EXPECT_EQ((*sent[0].json)["EmployeeCode"], "E1001");
  ASSERT_TRUE(cell->dropDown->isVisible());
  EXPECT_EQ(cell->dropDownDataSource.front(),
            (DropDownModel{"C10001", "C10001 - Granite Valley Construction"}));
  EXPECT_FALSE(cell->customActivityIndicator->isAnimating());

  ASSERT_TRUE(uitest::selectDropDownRow(0));
  uitest::drain();
  EXPECT_EQ(form->selectedCustomerId, "C10001");
  EXPECT_TRUE(form->isCustomerCodeValid);
  EXPECT_EQ(cell->textFieldData->text(), "C10001");
  const auto before = eventNames();
  const auto picks =
      std::count(before.begin(), before.end(), std::string("CustomerCodeListItemSelected"));

  // One more character: the pick no longer counts, even when the text is back to the code.
  ASSERT_TRUE(uitest::typeText(cell->textFieldData.get(), "1"));
  ASSERT_TRUE(uitest::deleteBackward(cell->textFieldData.get()));
  // After the two edits the pick is invalid, yet the id is kept. Each edit logs the selection
  // event once more, hence the count rises by 2.
  EXPECT_FALSE(form->isCustomerCodeValid);
  EXPECT_EQ(form->selectedCustomerId, "C10001");
  const auto events = eventNames();
  EXPECT_EQ(std::count(events.begin(), events.end(), std::string("CustomerCodeListItemSelected")),
            picks + 2);
  // Lets the look-up started by the edits finish before teardown.
  uitest::advance(1.1);
  settleForm();
}

TEST_F(AddEquipmentTest, TypingWithPausesUnderASecondSendsOneLookUp) {
  openForm();
  const auto cell = box(kModelBox);
  // Seven keys 0.25 s apart never leave a full second's pause, so the indicator spins and only the
  // final text "OAK-T51" is sent.
  for (const char key : std::string("OAK-T51")) {
    ASSERT_TRUE(uitest::typeText(cell->textFieldData.get(), std::string(1, key)));
    uitest::advance(0.25);
  }
  EXPECT_TRUE(cell->customActivityIndicator->isAnimating());
  uitest::advance(1);
  settleForm();
  EXPECT_EQ(sentTexts(kModelLookupPath, "Model"), std::vector<std::string>{"OAK-T51"});
  ASSERT_TRUE(cell->dropDown->isVisible());
  EXPECT_FALSE(cell->customActivityIndicator->isAnimating());
}

// Two passes: one empties the box with backspace and one with the clear button. Only the answer
// for "Gran" is delayed 300 ms, so it arrives after "x" has been typed and must not show. Emptying
// the box sends nothing more.
TEST_F(AddEquipmentTest, AnEarlierTextsAnswerChangesNothingAndAnEmptiedBoxSendsNothingMore) {
  for (const bool clearButton : {false, true}) {
    SCOPED_TRACE(clearButton ? "clear button" : "backspace");
    openForm();
    const auto sentBefore = requestsTo(kCustomerLookupPath).size();
    // The answer for "Gran" is still on its way when the next key comes.
    devServer.server().delayAnswers(
        kCustomerLookupPath, [](const tallowmere::devserver::RecordedRequest& request) {
          const bool gran = request.json && request.json->value("CustomerNo", "") == "Gran";
          return std::chrono::milliseconds(gran ? 300 : 0);
        });
    const auto cell = box(kCustomerBox);
    const auto field = cell->textFieldData.get();
    ASSERT_TRUE(uitest::typeText(field, "Gran"));
    uitest::advance(1);
    // Waits until the request for "Gran" has reached the server before the next key is typed.
    ASSERT_TRUE(waitFor([&] { return requestsTo(kCustomerLookupPath).size() == sentBefore + 1; }));
    ASSERT_TRUE(uitest::typeText(field, "x"));
    settleForm();
    EXPECT_FALSE(cell->dropDown->isVisible()) << "Gran's customers are not Granx's";
    EXPECT_TRUE(cell->customActivityIndicator->isAnimating()) << "Granx's own answer is due";

    // The clear button shows only once no look-up is waiting.
    if (clearButton) {
      // Waiting 1 s lets the look-up for "Granx" go out first, so this pass expects two requests.
      uitest::advance(1);
      settleForm();
      ASSERT_TRUE(uitest::tapClear(field));
    } else {
      // Deletes all 5 characters of "Granx" inside the pause, which withdraws the pending look-up,
      // so this pass sees only one request.
      ASSERT_TRUE(uitest::deleteBackward(field, 5));
    }
    EXPECT_EQ(field->text().value_or(""), "");
    uitest::advance(1.1);
    settleForm();
    EXPECT_EQ(requestsTo(kCustomerLookupPath).size(), sentBefore + (clearButton ? 2 : 1))
        << "nothing is asked for the emptied box; deleting withdrew the look-up of Granx";
    EXPECT_FALSE(cell->dropDown->isVisible());
    EXPECT_FALSE(cell->customActivityIndicator->isAnimating());
    navigation->popViewController(false);
    uitest::drain();
  }
}

// A 30-character serial handed to the form is cut to its first 21 everywhere. One deletion at the
// limit still works and leaves 20.
TEST_F(AddEquipmentTest, AHandedOverSerialKeepsTheBoxsLimit) {
  const std::string thirty = "SN-" + std::string(27, '9');
  openForm(thirty);
  const auto kept = thirty.substr(0, 21);
  EXPECT_EQ(form->selectedSerialNo, kept);
  EXPECT_EQ(form->addEquipmentControlModelArray[kSerialBox]->enteredText, kept);
  const auto serial = box(kSerialBox);
  EXPECT_EQ(serial->textFieldData->text(), kept);
  // The box at its limit still takes a deletion.
  ASSERT_TRUE(uitest::deleteBackward(serial->textFieldData.get()));
  ASSERT_TRUE(uitest::endEditing());
  EXPECT_EQ(form->selectedSerialNo, kept.substr(0, 20));
}

TEST_F(AddEquipmentTest, QuotesAreDoubledForTheServerButSearchedAsTypedOffline) {
  openForm();
  // Both quote marks in the typed text, including the one written as escaped bytes, reach the
  // server as two apostrophes each.
  typeAndLookUp(kCustomerBox, "O'Neil\xE2\x80\x99s");
  const auto sent = requestsTo(kCustomerLookupPath);
  ASSERT_FALSE(sent.empty());
  EXPECT_THAT(sentTexts(kCustomerLookupPath, "CustomerNo"), ::testing::Contains("O''Neil''s"));
  typeAndLookUp(kModelBox, "T'5");
  EXPECT_THAT(sentTexts(kModelLookupPath, "Model"), ::testing::Contains("T''5"));

  tallowmere::AutoCustNameDetails::CustomerInfo stored;
  stored.customerId = "C77";
  stored.customerName = "O'Neil's Farm";
  ASSERT_TRUE(tallowmere::Customer_Details::add(stored, mainContext()));
  goOffline();
  const auto cell = box(kCustomerBox);
  // Clears the box so that the offline search starts from empty text.
  ASSERT_TRUE(uitest::tapClear(cell->textFieldData.get()));
  const auto asked = requestsTo(kCustomerLookupPath).size();
  // Offline, the stored name is matched with the text as typed, without doubled quotes, and no
  // request is sent.
  typeAndLookUp(kCustomerBox, "O'Neil");
  EXPECT_EQ(requestsTo(kCustomerLookupPath).size(), asked) << "nothing is sent offline";
  ASSERT_TRUE(cell->dropDown->isVisible());
  EXPECT_EQ(cell->dropDownDataSource, (std::vector<DropDownModel>{{"C77", "C77 - O'Neil's Farm"}}));

  // With no stored match, the list empties and hides, and the indicator stops.
  typeAndLookUp(kCustomerBox, "zzz");
  EXPECT_TRUE(cell->dropDownDataSource.empty());
  EXPECT_FALSE(cell->dropDown->isVisible()) << "no stored match hides the list";
  EXPECT_FALSE(cell->customActivityIndicator->isAnimating());
}

// Online suggestions read "code | description". Picking one fills the four details, the equipment
// type, and the model's line of business as both code and selected option. Clearing the box resets
// the details to "NA" and empties the line of business, while the pick stays valid.
TEST_F(AddEquipmentTest, APickedModelFillsInItsDetailsAndLineOfBusiness) {
  openForm();
  const auto cell = typeAndLookUp(kModelBox, "T5100");
  ASSERT_TRUE(cell->dropDown->isVisible());
  EXPECT_EQ(cell->dropDownDataSource.front(),
            (DropDownModel{"OAK-T5100", "OAK-T5100 | T5100 Utility Tractor"}));
  ASSERT_TRUE(uitest::selectDropDownRow(0));
  uitest::drain();
  EXPECT_EQ(form->selectedModelName, "OAK-T5100");
  EXPECT_TRUE(form->isModelCodeValid);
  EXPECT_THAT(modelDetails(),
              ElementsAre("Model", "TRAC", "OAK (Oakvale Tractor Works)", "T5100 Utility Tractor"));
  EXPECT_EQ(form->selectedEquipmentType, "Model");
  EXPECT_EQ(form->selectedLineOfBusinessCode, "AGR");
  const auto& lob = *form->addEquipmentControlModelArray[kLineOfBusinessRow];
  EXPECT_EQ(lob.enteredText, "Agriculture");
  EXPECT_EQ(lob.selectedOption, (DropDownModel{"AGR", "Agriculture"}));

  // The value rows show the details.
  const auto value =
      std::dynamic_pointer_cast<tallowmere::LabelCustomCell>(form->tableView->cellForRow({0, 9}));
  ASSERT_TRUE(value);
  EXPECT_EQ(value->labelText->text(), "OAK (Oakvale Tractor Works)");

  // Cleared with its button: every detail is "NA", the line of business empties, the pick
  // still counts.
  ASSERT_TRUE(uitest::tapClear(box(kModelBox)->textFieldData.get()));
  EXPECT_THAT(modelDetails(), ElementsAre("NA", "NA", "NA", "NA"));
  EXPECT_EQ(lob.enteredText, "");
  EXPECT_EQ(form->selectedLineOfBusinessCode, "");
  EXPECT_TRUE(form->isModelCodeValid);
}

// An empty equipment type shows as "NA". The manufacturer shows as "code (description)" whenever
// either part is present, and as "NA" only when both are empty. The selected equipment type always
// equals the first detail shown.
TEST_F(AddEquipmentTest, ModelDetailsShowTheNotAvailableTextForWhatIsMissing) {
  openForm();
  struct Case {
    std::string equipmentType, manufacturerCode, manufacturerDescription;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"", "M01", "Acme", {"NA", "PC", "M01 (Acme)", "Desc"}},
      {"Attachment", "M01", "", {"Attachment", "PC", "M01 ()", "Desc"}},
      {"Model", "", "", {"Model", "PC", "NA", "Desc"}},
      {"Model", "", "Acme", {"Model", "PC", " (Acme)", "Desc"}},
  };
  for (const auto& c : cases) {
    tallowmere::AutoModelNoDetails::ModelInfo model;
    model.equipmentType = c.equipmentType;
    model.manufacturerCode = c.manufacturerCode;
    model.manufacturerDescription = c.manufacturerDescription;
    model.productCategory = "PC";
    model.modelDesc = "Desc";
    form->fillModelDetails(model);
    EXPECT_EQ(modelDetails(), c.shown) << c.equipmentType << "/" << c.manufacturerCode;
    EXPECT_EQ(form->selectedEquipmentType, c.shown[0]);
  }
}

// The online look-up leaves other models at the list's positions. The offline pick of row 0 must
// therefore use the stored model's own details, not those of whatever the online list held there.
TEST_F(AddEquipmentTest, AnOfflineModelPickBringsTheDetailsOfTheStoredModel) {
  openForm();
  // An online answer first, so the list has other models at the same positions.
  typeAndLookUp(kModelBox, "OAK");
  // Stores a model straight into the main context and saves it, so that the offline search can
  // find it.
  auto stored = tallowmere::Model_No_Details(mainContext().insertNewObject("Model_No_Details"));
  stored.setModelName(std::string("ZX-900"));
  stored.setModelDesc(std::string("Compact Loader"));
  stored.setEquipmentType(std::string("Model"));
  stored.setProductCategory(std::string("LOAD"));
  stored.setManufacturerCode(std::string("HOL"));
  stored.setManufacturerDescription(std::string("Hollis Machinery"));
  stored.setLobCode(std::string("CON"));
  stored.setLobDescription(std::string("Construction"));
  mainContext().save();

  goOffline();
  const auto cell = box(kModelBox);
  ASSERT_TRUE(uitest::tapClear(cell->textFieldData.get()));
  typeAndLookUp(kModelBox, "zx");
  ASSERT_TRUE(cell->dropDown->isVisible());
  // Offline suggestions read "name | product category", unlike the online "code | description".
  EXPECT_EQ(cell->dropDownDataSource, (std::vector<DropDownModel>{{"ZX-900", "ZX-900 | LOAD"}}));
  ASSERT_TRUE(uitest::selectDropDownRow(0));
  uitest::drain();
  EXPECT_EQ(form->selectedModelName, "ZX-900");
  EXPECT_THAT(modelDetails(),
              ElementsAre("Model", "LOAD", "HOL (Hollis Machinery)", "Compact Loader"));
  EXPECT_EQ(form->selectedLineOfBusinessCode, "CON");
}

// A failed customer look-up with 503 empties and hides the list without a failure view. A failed
// model look-up with 500 shows "Error"/"Something went wrong." and sets isAlertVisible.
TEST_F(AddEquipmentTest, AFailedLookUpEmptiesTheListAndOnlyA503StaysQuiet) {
  openForm();
  const auto cell = typeAndLookUp(kCustomerBox, "Gran");
  ASSERT_TRUE(cell->dropDown->isVisible());
  devServer.server().enqueueAnswer(kCustomerLookupPath, {.status = 503, .body = "{}"});
  typeAndLookUp(kCustomerBox, "i");
  EXPECT_TRUE(cell->dropDownDataSource.empty());
  EXPECT_FALSE(cell->dropDown->isVisible());
  EXPECT_FALSE(popup<tallowmere::SubmitFailureView>("SubmitFailureView"));

  devServer.server().enqueueAnswer(kModelLookupPath, {.status = 500, .body = "{}"});
  // Two keys at the two-letter limit make one look-up: the scripted failure can't go to an
  // overtaken one.
  const auto model = typeAndLookUp(kModelBox, "OA");
  EXPECT_FALSE(model->dropDown->isVisible());
  const auto failure = popup<tallowmere::SubmitFailureView>("SubmitFailureView");
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->labelSubmitTitle->text(), "Error");
  EXPECT_EQ(failure->labelSubmitMessage->text(), "Something went wrong.");
  EXPECT_TRUE(form->isAlertVisible);

  // While it is up a second failure shows nothing more; its button lets the next one show.
  form->handleCustomerResult(nlohmann::json::object(), 500, *cell, false);
  uitest::drain();
  EXPECT_EQ(uitest::findAllByClass("SubmitFailureView").size(), 1u);
  failure->retryButtonTapped();
  uitest::drain();
  EXPECT_FALSE(form->isAlertVisible);
}

TEST_F(AddEquipmentTest, ALookUpTheServiceDoesNotAnswerIsToldOnceAndKeepsTheText) {
  // Counts the service-unavailable popups logged in the journey so far.
  const auto alertsShown = [] {
    const auto texts = journeyTexts();
    return std::count(texts.begin(), texts.end(), "ServiceNotAvailablePopup");
  };
  openForm();
  const struct {
    const char* name;
    int row;
    const char* path;
    const char* text;
    bool stopServer;
  } cases[] = {
      {"customer, 503 with a JSON body", kCustomerBox, kCustomerLookupPath, "Gran", false},
      {"model, 503 with a JSON body", kModelBox, kModelLookupPath, "OA", false},
      {"customer, server stopped", kCustomerBox, kCustomerLookupPath, "ite", true},
  };
  // Each case, whether a 503 with a body or a stopped server, gives one service-unavailable alert
  // and no failure view. The list is hidden and the typed text stays in the box.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stopServer) {
      devServer.server().stop();
    } else {
      devServer.server().enqueueAnswer(c.path,
                                       {.status = 503, .body = R"({"ErrorDescription":"down"})"});
    }
    const auto before = alertsShown();
    const auto cell = typeAndLookUp(c.row, c.text);
    ASSERT_TRUE(cell);
    uitest::advance(0.5);
    uitest::drain();
    EXPECT_EQ(topAlertMessage(),
              "Tallowmere+ services are currently unavailable. Kindly try after sometime")
        << uitest::dump();
    EXPECT_EQ(alertsShown() - before, 1);
    EXPECT_FALSE(popup<tallowmere::SubmitFailureView>("SubmitFailureView")) << "told once";
    EXPECT_FALSE(cell->dropDown->isVisible());
    EXPECT_NE(cell->textFieldData->text().value_or("").find(c.text), std::string::npos)
        << "the typed text stays";
    ASSERT_TRUE(uitest::tapAlertAction("Ok"));
    uitest::advance(1);
    uitest::drain();
  }
}

// For both look-ups, an empty answer after a filled one empties the options and the cell's models
// and hides the list. Direct handler calls then show that an answer flagged as overtaken (true)
// changes nothing, while one that is not overtaken (false) replaces the list.
TEST_F(AddEquipmentTest, AnEmptyAnswerEmptiesTheListAndAnOvertakenOneChangesNothing) {
  openForm();
  struct Case {
    int row;
    const char* path;
    const char* first;
    const char* more;
    const char* emptyAnswer;
  };
  const Case cases[] = {
      {kCustomerBox, kCustomerLookupPath, "Gra", "zzz",
       R"({"customersList": [], "totalCount": 0})"},
      {kModelBox, kModelLookupPath, "T5", "Q", R"({"models": []})"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.first);
    const auto cell = typeAndLookUp(test.row, test.first);
    ASSERT_FALSE(cell->dropDownDataSource.empty());
    ASSERT_TRUE(cell->dropDown->isVisible());
    devServer.server().enqueueAnswer(test.path, {.body = test.emptyAnswer});
    typeAndLookUp(test.row, test.more);
    EXPECT_TRUE(cell->dropDownDataSource.empty());
    EXPECT_FALSE(cell->dropDown->isVisible());
    EXPECT_TRUE(cell->models.empty());
  }

  const auto cell = box(kCustomerBox);
  const auto other = nlohmann::json::parse(
      R"({"customersList": [{"customerId": "C9", "customerName": "Late"}], "totalCount": 1})");
  form->handleCustomerResult(other, 200, *cell, true);
  uitest::drain();
  EXPECT_TRUE(cell->dropDownDataSource.empty()) << "a newer look-up was waiting";
  form->handleCustomerResult(other, 200, *cell, false);
  uitest::drain();
  EXPECT_EQ(cell->dropDownDataSource, (std::vector<DropDownModel>{{"C9", "C9 - Late"}}));
  // Even an empty answer, when overtaken, leaves the last list in place.
  form->handleCustomerResult(nlohmann::json::parse(R"({"customersList": []})"), 200, *cell, true);
  uitest::drain();
  EXPECT_EQ(cell->dropDownDataSource, (std::vector<DropDownModel>{{"C9", "C9 - Late"}}))
      << "an overtaken empty answer changes nothing either";
}

}  // namespace
}  // namespace tests
