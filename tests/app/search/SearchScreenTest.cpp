// The search screen: chip, bar, no-match panel, its actions and where the screen leads; and the
// product picker it opens.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/equipment/AddEquipmentSuccessAlertView.h"
#include "app/equipment/AddEquipmentViewController.h"
#include "app/equipment/EquipmentsByCustomerViewController.h"
#include "app/equipment/EquipmentsByCustomerViewInteractor.h"
#include "app/equipment/UnitConfigurationViewController.h"
#include "app/equipment/UnitConfigurationViewInteractor.h"
#include "app/model/RoleAuthorizationItem.h"
#include "app/model/Role_Authorization.h"
#include "app/search/ProductForSerialNumberViewController.h"
#include "app/search/SearchCriteriaView.h"
#include "app/search/SearchViewController.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/SearchView.h"
#include "platform/forms/FormManager.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/search/SearchFixture.h"
#include "tests/support/FormsEngineTesting.h"
#include "tests/support/JourneyLog.h"

namespace tests {
namespace {

namespace ui = platform::ui;
namespace uitest = platform::ui::testing;
using tallowmere::SearchCriteriaOptions;
using tallowmere::SearchViewController;

// Drives the real SearchViewController inside a navigation controller shown in a window, on top of
// the SearchInteractorTest fixture's server, manager, context and journey helpers.
class SearchScreenTest : public SearchInteractorTest {
 protected:
  // Resets the shared FormManager so that a configuration applied in an earlier test cannot be
  // read back by this one.
  SearchScreenTest() { platform::forms::FormManager::sharedInstance().resetForTesting(); }
  ~SearchScreenTest() override {
    // The forms engine is let answer first, and the reset follows, so the next test starts from
    // the same FormManager state that this test's constructor gave it.
    letFormsEngineAnswer();
    platform::forms::FormManager::sharedInstance().resetForTesting();
  }

  // Builds a fresh screen for company "100" and pushes it over a plain root controller, so the
  // screen has somewhere to go back to. Draining then lets its appearance run. Calling this again
  // replaces searchScreen, navigation and window, which several tests rely on to start a second
  // case from scratch.
  void openScreen(std::optional<SearchCriteriaOptions> criterion) {
    searchScreen = SearchViewController::instantiate();
    ASSERT_TRUE(searchScreen);
    // std::nullopt means no criterion, which the first test shows opens the unit chip.
    searchScreen->configure("100", criterion);
    navigation =
        std::make_shared<ui::UINavigationController>(std::make_shared<ui::UIViewController>());
    window = uitest::showInWindow(navigation);
    navigation->pushViewController(searchScreen, false);
    uitest::drain();
    // Points the base fixture's interactor at this screen's output, so settle, shownUnits and the
    // other inherited helpers read this screen.
    interactor = searchScreen->output;
  }

  // Pastes the text, then advances the fake clock half a second: the delay every test here waits
  // after typing before a lookup is expected. It then settles the server exchange and drains the
  // UI so the results or the no-match panel are laid out. A failed ASSERT only returns from this
  // helper.
  void lookUp(const std::string& text) {
    ASSERT_TRUE(uitest::paste(searchScreen->searchView->textField.get(), text));
    uitest::advance(0.5);
    settle();
    uitest::drain();
  }

  // Stores an authorized "AddEquipment" role row in the shared context. The row stays until
  // Role_Authorization::deleteAll, so the permission loop clears it at the end of each case.
  static void grantAddEquipment() {
    tallowmere::RoleAuthorizationItem item;
    item.roleMenuCode = "AddEquipment";
    item.authorize = true;
    ASSERT_TRUE(tallowmere::Role_Authorization::add(item, context()));
  }

  // Gives the image name of an outlet, or "" when the outlet or its image is absent. A missing
  // image therefore fails the comparison instead of dereferencing null.
  static std::string imageOf(const tallowmere::Outlet<ui::UIImageView>& view) {
    return view && view->image() ? view->image()->name() : "";
  }

  std::shared_ptr<ui::UIViewController> top() const { return navigation->topViewController(); }

  std::shared_ptr<SearchViewController> searchScreen;
  std::shared_ptr<ui::UINavigationController> navigation;
};

// With no criterion the chip shows "U". The field is empty, focused and shows the "Search"
// placeholder, and the no-match panel starts hidden.
TEST_F(SearchScreenTest, OpensWithItsChipTitleAndEmptyList) {
  openScreen(std::nullopt);
  EXPECT_EQ(searchScreen->searchCriteriaView->symbolLbl->text(), "U") << "no criterion: unit";
  EXPECT_TRUE(uitest::findByText("Search Results"));
  EXPECT_TRUE(searchScreen->serialNumberCheckInAnywayView->isHidden());
  EXPECT_EQ(searchScreen->searchView->textField->placeholder(), "Search");
  EXPECT_TRUE(searchScreen->searchView->textField->isFirstResponder());
  // Pairs each criterion with the screen name the screen reports. scanSerialNo and barcodeScan
  // expect the same name.
  const struct {
    SearchCriteriaOptions criterion;
    const char* screenName;
  } names[] = {{SearchCriteriaOptions::unitNo, "SearchResultUnit"},
               {SearchCriteriaOptions::serialNo, "SearchResultSerial"},
               {SearchCriteriaOptions::scanSerialNo, "SerachResultBarcodeScan"},
               {SearchCriteriaOptions::customerName, "SearchResultCustomer"},
               {SearchCriteriaOptions::ProductCategories, "SearchProductCategory"},
               {SearchCriteriaOptions::Manufacturer, "SearchManufacturer"},
               {SearchCriteriaOptions::Model, "SearchModel"},
               {SearchCriteriaOptions::ProductLine, "SearchProductLine"},
               {SearchCriteriaOptions::barcodeScan, "SerachResultBarcodeScan"}};
  for (const auto& name : names) {
    // Reconfigures the screen that is already shown. Only screenName is checked, not the chip.
    searchScreen->configure("100", name.criterion);
    EXPECT_EQ(searchScreen->screenName, name.screenName);
  }
}

// The close icon on the chip pops the screen. One second lets the pop finish, and the test only
// checks that the search screen is no longer on top.
TEST_F(SearchScreenTest, TheChipsCloseIconGoesBack) {
  openScreen(SearchCriteriaOptions::customerName);
  EXPECT_EQ(searchScreen->searchCriteriaView->titleLbl->text(), "Customer Name");
  ASSERT_TRUE(uitest::tap(searchScreen->searchCriteriaView->closeIconView.get()));
  uitest::advance(1);
  EXPECT_NE(top(), searchScreen);
}

// Crosses the add permission with serial and barcode lookups. Users who may add see a panel that
// is 100 taller, a different message per criterion and the add option. All others see one shared
// check-in message and no add option.
TEST_F(SearchScreenTest, NoMatchPanelOffersAddingEquipmentOnlyToUsersWhoMay) {
  struct Case {
    bool mayAdd;
    SearchCriteriaOptions criterion;
    std::string message;
  } cases[] = {
      {true, SearchCriteriaOptions::serialNo, "Please select an action for serial # ZZZ-NONE"},
      {true, SearchCriteriaOptions::barcodeScan,
       "Do you wish to consider ZZZ-NONE as a serial # and proceed? Please select an appropriate "
       "option below:"},
      {false, SearchCriteriaOptions::serialNo,
       "Please select an appropriate option below to perform a \xE2\x80\x98"
       "Check-In\xE2\x80\x99 "
       "anyway with the Serial # ZZZ-NONE"},
      {false, SearchCriteriaOptions::barcodeScan,
       "Please select an appropriate option below to perform a \xE2\x80\x98"
       "Check-In\xE2\x80\x99 "
       "anyway with the Serial # ZZZ-NONE"},
  };
  for (const auto& c : cases) {
    // Labels any failure with the criterion's raw value, plus " may add" when the role is granted.
    SCOPED_TRACE(std::string(tallowmere::rawValue(c.criterion)) + (c.mayAdd ? " may add" : ""));
    // The role is granted before the screen is opened and the lookup is made.
    if (c.mayAdd) grantAddEquipment();
    openScreen(c.criterion);
    lookUp("ZZZ-NONE");
    EXPECT_FALSE(searchScreen->serialNumberCheckInAnywayView->isHidden());
    EXPECT_EQ(searchScreen->lblNoMatchFoundTitle->text(), "No match found!");
    EXPECT_EQ(searchScreen->labelSerialNumberNotPresent->text(), c.message);
    // The add option's constraint is 100 only when adding is allowed. The criteria area stays at
    // 200 in all four cases.
    EXPECT_EQ(searchScreen->addEquipmentViewLayoutConstraint->constant(), c.mayAdd ? 100 : 0);
    EXPECT_EQ(searchScreen->criatariaViewLayoutConstraint->constant(), 200);
    EXPECT_EQ(imageOf(searchScreen->optionOneImageView), "radioSelected");
    EXPECT_EQ(imageOf(searchScreen->optionTwoImageView),
              c.mayAdd ? "radioUnselected" : "radioSelected");
    EXPECT_EQ(searchScreen->addEquipmentOptionView->isHidden(), !c.mayAdd);
    EXPECT_TRUE(searchScreen->tickOne->isHidden());
    // Clears the role again so that a later case without permission sees none.
    tallowmere::Role_Authorization::deleteAll(context());
  }
}

// Tapping the third product row opens the picker for the looked-up serial number with the
// Manufacturer criterion. It moves the tick from the first row to the third and records "Selected
// manufacture search" in the journey.
TEST_F(SearchScreenTest, ProductRowsOpenThePickerAndMoveTheTick) {
  openScreen(SearchCriteriaOptions::serialNo);
  lookUp("ZZZ-NONE");
  ASSERT_TRUE(uitest::tap(searchScreen->three.get()));
  uitest::advance(1);
  auto picker = std::dynamic_pointer_cast<tallowmere::ProductForSerialNumberViewController>(top());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->serialNumber, "ZZZ-NONE");
  EXPECT_EQ(picker->searchCriteriaOption, SearchCriteriaOptions::Manufacturer);
  EXPECT_FALSE(searchScreen->tickThree->isHidden());
  EXPECT_TRUE(searchScreen->tickOne->isHidden());
  const auto journey = journeyTexts();
  EXPECT_NE(std::find(journey.begin(), journey.end(), "Selected manufacture search"),
            journey.end());
}

// Choosing "add new equipment" selects the second radio, collapses the criteria area to 0 and
// blanks its label. The form is pushed only after a delay: at 0.4 s the search screen is still on
// top, and by 1.0 s the form holds the field's text as its new serial number.
TEST_F(SearchScreenTest, AddNewEquipmentOpensTheFormWithTheFieldsText) {
  grantAddEquipment();
  openScreen(SearchCriteriaOptions::serialNo);
  lookUp("ZZZ-NONE");
  ASSERT_TRUE(uitest::tap(searchScreen->addEquipmentOptionView.get()));
  EXPECT_EQ(imageOf(searchScreen->optionTwoImageView), "radioSelected");
  EXPECT_EQ(searchScreen->criatariaViewLayoutConstraint->constant(), 0);
  EXPECT_EQ(searchScreen->lblSelectCriteria->text(), "");
  uitest::advance(0.4);
  EXPECT_EQ(top(), searchScreen) << "the form opens half a second later";
  uitest::advance(0.6);
  auto form = std::dynamic_pointer_cast<tallowmere::AddEquipmentViewController>(top());
  ASSERT_TRUE(form);
  EXPECT_EQ(form->newSerialNumber, "ZZZ-NONE");

  // Popping without animation brings back the screen with the panel still open. Its check-in
  // option then restores the criteria area to 200, and the close icon hides the panel.
  navigation->popViewController(false);
  uitest::drain();
  ASSERT_TRUE(uitest::tap(searchScreen->checkInOptionView.get()));
  EXPECT_EQ(searchScreen->criatariaViewLayoutConstraint->constant(), 200);
  EXPECT_EQ(searchScreen->lblSelectCriteria->text(), "Select Criteria");
  ASSERT_TRUE(uitest::tap(searchScreen->closeCheckInViewIcon.get()));
  EXPECT_TRUE(searchScreen->serialNumberCheckInAnywayView->isHidden());
}

// Back without adding the panel stays; back after an add the field's text is looked up again
// and finds the new unit.
TEST_F(SearchScreenTest, AUnitAddedFromThePanelIsFoundOnReturn) {
  grantAddEquipment();
  // Matches the company "100" that openScreen configures the screen with.
  manager.company.set("100");
  openScreen(SearchCriteriaOptions::serialNo);
  lookUp("ZZZ-NONE");
  // Uses EXPECT rather than ASSERT because gtest's ASSERT macros need a function that returns
  // void, and this lambda returns the form.
  const auto openForm = [this] {
    EXPECT_TRUE(uitest::tap(searchScreen->addEquipmentOptionView.get()));
    uitest::advance(1);
    uitest::drain();
    return std::dynamic_pointer_cast<tallowmere::AddEquipmentViewController>(top());
  };
  ASSERT_TRUE(openForm());
  // Counts serial lookups before the first pop. Going back without adding must not send another
  // lookup.
  const auto lookUpsBefore = requestsTo("Equipment/findSerialNumbers").size();
  navigation->popViewController(false);
  settle();
  EXPECT_EQ(requestsTo("Equipment/findSerialNumbers").size(), lookUpsBefore);
  EXPECT_FALSE(searchScreen->serialNumberCheckInAnywayView->isHidden());

  const auto form = openForm();
  ASSERT_TRUE(form);
  // Fills in the form's selections directly instead of through its fields, then adds the unit.
  form->selectedCustomerId = "C10001";
  form->selectedModelName = "OAK-T5100";
  form->selectedSerialNo = "ZZZ-NONE";
  form->selectedLineOfBusinessCode = "CON";
  form->quickAddEquipment();
  std::shared_ptr<tallowmere::AddEquipmentSuccessAlertView> added;
  // Polls until a success alert appears and keeps the first one found. The static cast rests on
  // findAllByClass having matched that class name.
  ASSERT_TRUE(waitFor([&] {
    const auto shown = uitest::findAllByClass("AddEquipmentSuccessAlertView");
    if (!shown.empty()) {
      added = std::static_pointer_cast<tallowmere::AddEquipmentSuccessAlertView>(shown.front());
    }
    return added != nullptr;
  }));
  EXPECT_EQ(added->labelUnitNumber->text(), "QA00001");
  // Answering "No" on the success alert leads back to the search screen.
  ASSERT_TRUE(uitest::tap(added->buttonNo.get()));
  ASSERT_TRUE(waitFor([&] { return top() == searchScreen; }));
  settle();
  // Exactly one more serial lookup is sent for the text that is still in the field. Its result
  // hides the panel and lists only the new unit.
  EXPECT_EQ(requestsTo("Equipment/findSerialNumbers").size(), lookUpsBefore + 1);
  EXPECT_TRUE(searchScreen->serialNumberCheckInAnywayView->isHidden());
  EXPECT_EQ(shownUnits(), (std::vector<std::string>{"QA00001"}));
  EXPECT_EQ(searchScreen->searchView->textField->text(), "ZZZ-NONE");
}

// Going back from an unrelated screen keeps the panel and the text. When manager.isNewSerialNumber
// is set at the moment of return, the screen clears the flag, hides the panel, empties the field
// and hides the field's clear icon.
TEST_F(SearchScreenTest, BackFromACheckInClearsThePanelAndTheField) {
  openScreen(SearchCriteriaOptions::serialNo);
  lookUp("ZZZ-NONE");
  auto other = std::make_shared<ui::UIViewController>();
  navigation->pushViewController(other, false);
  uitest::drain();
  navigation->popViewController(false);
  uitest::drain();
  EXPECT_FALSE(searchScreen->serialNumberCheckInAnywayView->isHidden()) << "kept otherwise";
  EXPECT_EQ(searchScreen->searchView->textField->text(), "ZZZ-NONE");

  navigation->pushViewController(other, false);
  uitest::drain();
  manager.isNewSerialNumber = true;
  navigation->popViewController(false);
  uitest::drain();
  EXPECT_FALSE(manager.isNewSerialNumber);
  EXPECT_TRUE(searchScreen->serialNumberCheckInAnywayView->isHidden());
  EXPECT_EQ(searchScreen->searchView->textField->text(), "");
  EXPECT_TRUE(searchScreen->searchView->closeIconView->isHidden());
}

// A unit row opens UnitConfigurationViewController, and its interactor carries the company, unit,
// serial and criterion. A customer row opens EquipmentsByCustomerViewController with the company
// and customer number. The second openScreen starts in a new window and navigation.
TEST_F(SearchScreenTest, ResultsOpenTheUnitOrTheCustomer) {
  openScreen(SearchCriteriaOptions::unitNo);
  lookUp("N10001");
  ASSERT_TRUE(uitest::selectRow(searchScreen->tableView.get(), {0, 0}));
  uitest::advance(1);
  auto unit = std::dynamic_pointer_cast<tallowmere::UnitConfigurationViewController>(top());
  ASSERT_TRUE(unit);
  EXPECT_EQ(unit->output->companyId, "100");
  EXPECT_EQ(unit->output->unitNo, "N10001");
  EXPECT_EQ(unit->output->serialNo, "OAK0WSMSFW8");
  EXPECT_EQ(unit->output->searchCriteriaOption, SearchCriteriaOptions::unitNo);

  openScreen(SearchCriteriaOptions::customerName);
  lookUp("Granite");
  ASSERT_TRUE(uitest::selectRow(searchScreen->tableView.get(), {0, 0}));
  uitest::advance(1);
  auto customer = std::dynamic_pointer_cast<tallowmere::EquipmentsByCustomerViewController>(top());
  ASSERT_TRUE(customer);
  EXPECT_EQ(customer->output->companyId, "100");
  EXPECT_EQ(customer->output->customerNo, "C10001");
}

TEST_F(SearchScreenTest, AFailedLookUpShowsThePopupOverTheScreen) {
  openScreen(SearchCriteriaOptions::unitNo);
  // A queued 500 answer for the unit lookup must end with the generic failure text on screen.
  demo.server().enqueueAnswer(kUnitPath, {500, R"({"error":"x"})"});
  lookUp("N1");
  uitest::drain();
  EXPECT_TRUE(uitest::findByText("Something went wrong."));
}

TEST_F(SearchScreenTest, ALookUpTheServiceDoesNotAnswerIsToldOnceAndKeepsTheText) {
  const std::string unavailable =
      "Tallowmere+ services are currently unavailable. Kindly try after sometime";
  // The journey keeps growing across cases, so the count is compared before and after each lookup
  // instead of being compared absolutely.
  const auto alertsShown = [] {
    const auto texts = journeyTexts();
    return std::count(texts.begin(), texts.end(), "ServiceNotAvailablePopup");
  };
  const std::pair<SearchCriteriaOptions, const char*> criteria[] = {
      {SearchCriteriaOptions::unitNo, kUnitPath},
      {SearchCriteriaOptions::serialNo, kSerialPath},
      {SearchCriteriaOptions::barcodeScan, kBarcodePath},
      {SearchCriteriaOptions::customerName, kCustomerPath}};
  // 503 with a JSON body on every criterion, then the server stopped for good.
  for (const bool stopped : {false, true}) {
    // The server is stopped once, at the start of the second pass, and never restarted. From then
    // on no answer is queued, because the server no longer answers.
    if (stopped) demo.server().stop();
    for (const auto& [criterion, path] : criteria) {
      SCOPED_TRACE(std::string(tallowmere::rawValue(criterion)) + (stopped ? " stopped" : ""));
      openScreen(criterion);
      if (!stopped) demo.server().enqueueAnswer(path, {503, R"({"ErrorDescription":"down"})"});
      const auto before = alertsShown();
      lookUp("N1002");
      // The extra half second and drain let the alert be presented before topScreen is read.
      uitest::advance(0.5);
      uitest::drain();

      const auto alert = std::dynamic_pointer_cast<ui::UIAlertController>(uitest::topScreen());
      ASSERT_TRUE(alert) << uitest::dump();
      EXPECT_EQ(alert->message(), unavailable);
      // Each failing lookup adds exactly one "ServiceNotAvailablePopup" line, and the generic
      // popup never appears alongside it.
      EXPECT_EQ(alertsShown() - before, 1);
      EXPECT_FALSE(uitest::findByText("Something went wrong.")) << "told once";
      EXPECT_EQ(searchScreen->searchView->textField->text(), "N1002") << "the text stays";
      // Dismisses the alert and lets it close, so the next case's check of topScreen does not find
      // this one.
      ASSERT_TRUE(uitest::tapAlertAction("Ok"));
      uitest::advance(1.0);
      uitest::drain();
    }
  }
}

// Opens the serial search screen, then pushes a picker built directly rather than by tapping a
// row. Its serial number and criterion are set before the push so the picker's appearance sees
// them.
class ProductPickerTest : public SearchScreenTest {
 protected:
  void openPicker(SearchCriteriaOptions criterion) {
    openScreen(SearchCriteriaOptions::serialNo);
    picker = std::dynamic_pointer_cast<tallowmere::ProductForSerialNumberViewController>(
        tallowmere::ProductForSerialNumberViewController::instantiate());
    ASSERT_TRUE(picker);
    picker->serialNumber = "ZZZ-NONE";
    picker->searchCriteriaOption = criterion;
    navigation->pushViewController(picker, false);
    uitest::drain();
  }
  void typeInPicker(std::string_view text) {
    // Types the text key by key, unlike the paste that the search screen tests use.
    ASSERT_TRUE(uitest::typeText(picker->searchView->textField.get(), text));
  }
  void settlePicker() {
    // Waits until the picker's operation queue is empty, that is, its server requests are done,
    // then drains so the table reflects the answer.
    ASSERT_TRUE(waitFor([this] { return picker->procedureQueur.operationCount() == 0; }));
    uitest::drain();
  }
  // Lists the picker's filtered rows by name, in table order.
  std::vector<std::string> shown() const {
    std::vector<std::string> rows;
    for (const auto& row : picker->filteredProductList) rows.push_back(row.name);
    return rows;
  }

  std::shared_ptr<tallowmere::ProductForSerialNumberViewController> picker;
};

// After typing "o" and waiting, exactly one GetManufacturer request is sent, with "o" as its
// SearchCriteria. Picking the first row sets manager.isNewSerialNumber and launches the forms
// engine. The launch parameters carry the serial number, the picked name and description, and an
// empty unit number.
TEST_F(ProductPickerTest, ListsTheServersProductsAndLaunchesTheFormsEngineWithThePick) {
  openPicker(SearchCriteriaOptions::Manufacturer);
  EXPECT_TRUE(uitest::findByText("Manufacturer"));
  typeInPicker("o");
  uitest::advance(0.5);
  settlePicker();
  const auto sent = requestsTo("Equipment/GetManufacturer");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].json->value("SearchCriteria", ""), "o");
  ASSERT_FALSE(shown().empty());
  const auto picked = picker->filteredProductList[0];

  ASSERT_TRUE(uitest::selectRow(picker->productTableView.get(), {0, 0}));
  uitest::drain();
  EXPECT_TRUE(manager.isNewSerialNumber);
  letFormsEngineAnswer();
  // Falls back to an empty object, so a missing configuration makes each lookup below return its
  // default and fail instead of throwing.
  const auto applied =
      platform::forms::FormManager::sharedInstance().appliedConfiguration().value_or(
          nlohmann::json::object());
  const auto parameters = applied.value("launchParameters", nlohmann::json::object());
  EXPECT_EQ(parameters.value("serialNumber", ""), "ZZZ-NONE");
  EXPECT_EQ(parameters.value("manufacturer", ""), picked.name);
  EXPECT_EQ(parameters.value("manufacturerDesc", ""), picked.description);
  // The default "-" makes a missing unitNo key fail; only a key that is present and empty passes.
  EXPECT_EQ(parameters.value("unitNo", "-"), "");
}

TEST_F(ProductPickerTest, ItsSearchFieldTakesTheKeyboardOnOpening) {
  openPicker(SearchCriteriaOptions::Model);
  EXPECT_TRUE(picker->searchView->textField->isFirstResponder());
  EXPECT_TRUE(picker->searchView->textField->isEditing());
}

// Each criterion must send exactly one request to its own endpoint and list rows. openPicker
// starts a fresh screen and picker for each pair.
TEST_F(ProductPickerTest, EachCriterionAsksItsOwnList) {
  const std::pair<SearchCriteriaOptions, const char*> criteria[] = {
      {SearchCriteriaOptions::ProductCategories, "Equipment/GetProductCategories"},
      {SearchCriteriaOptions::ProductLine, "Equipment/GetProductLine"},
      {SearchCriteriaOptions::Model, "Equipment/GetModelList"}};
  for (const auto& [criterion, path] : criteria) {
    openPicker(criterion);
    typeInPicker("a");
    uitest::advance(0.5);
    settlePicker();
    EXPECT_EQ(requestsTo(path).size(), 1u) << path;
    EXPECT_FALSE(shown().empty()) << path;
  }
}

TEST_F(ProductPickerTest, AnEmptyOrFailedAnswerShowsNoData) {
  openPicker(SearchCriteriaOptions::Model);
  // An empty models list leaves no rows and shows "No data available".
  demo.server().enqueueAnswer("Equipment/GetModelList", {200, R"({"models":[]})"});
  typeInPicker("q");
  uitest::advance(0.5);
  settlePicker();
  EXPECT_TRUE(shown().empty());
  EXPECT_TRUE(uitest::findByText("No data available"));
  // A 500 answer to the same text leaves requestToServer false and keeps the "No data available"
  // message.
  demo.server().enqueueAnswer("Equipment/GetModelList", {500, R"({"error":"x"})"});
  typeInPicker("q");
  uitest::advance(0.5);
  settlePicker();
  EXPECT_FALSE(picker->requestToServer);
  EXPECT_TRUE(uitest::findByText("No data available"));
}

// With the manager reporting no connection, typing sends no model request and the picker shows "No
// Internet". Only a drain follows, since no request is queued.
TEST_F(ProductPickerTest, WithoutNetworkNothingIsSent) {
  openPicker(SearchCriteriaOptions::Model);
  manager.setConnected(false);
  typeInPicker("a");
  uitest::advance(0.5);
  uitest::drain();
  EXPECT_TRUE(requestsTo("Equipment/GetModelList").empty());
  EXPECT_TRUE(uitest::findByText("No Internet"));
}

}  // namespace
}  // namespace tests
