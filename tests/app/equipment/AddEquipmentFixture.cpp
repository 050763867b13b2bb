/*
 * Prepares the add-equipment form tests: the constructor picks company 100 and records the name of
 * each analytics event through a test observer. The helpers push the form, then wait until its
 * procedureQueue is empty and drain the main queue before any check. The look-up helpers type into
 * a row and wait out its pause and answer. The destructor waits the same way and removes the
 * observer, whose lambda captures this.
 */
#include "tests/app/equipment/AddEquipmentFixture.h"

#include "app/ui/CustomTextField.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/testing/InputTesting.h"

namespace tests {

namespace uitest = platform::ui::testing;

AddEquipmentTest::AddEquipmentTest() {
  manager.company.set("100");
  auto& client = platform::analytics::AnalyticsClient::shared();
  client.setAnalyticsCollectionEnabled(true);
  client.setObserverForTesting([this](const platform::analytics::AnalyticsEvent& event) {
    // The names are written and copied under the same lock, so eventNames sees a whole list.
    std::lock_guard lock(eventsMutex_);
    eventNames_.push_back(event.name);
  });
}

AddEquipmentTest::~AddEquipmentTest() {
  // Outstanding form operations are left to finish before teardown, so none runs against a fixture
  // being destroyed.
  if (form) waitFor([this] { return form->procedureQueue.operationCount() == 0; });
  uitest::drain();
  // Clearing the observer stops later events from reaching this fixture after it is destroyed.
  platform::analytics::AnalyticsClient::shared().setObserverForTesting({});
}

std::shared_ptr<tallowmere::AddEquipmentViewController> AddEquipmentTest::openForm(
    const std::string& serial) {
  form = std::dynamic_pointer_cast<tallowmere::AddEquipmentViewController>(
      tallowmere::AddEquipmentViewController::instantiate());
  EXPECT_TRUE(form) << "the storyboard gives the form";
  if (!form) return nullptr;
  form->newSerialNumber = serial;
  navigation->pushViewController(form, false);
  settleForm();
  return form;
}

void AddEquipmentTest::settleForm() {
  // The !form guard lets this return at once when openForm failed, instead of reading through a
  // null form.
  EXPECT_TRUE(waitFor([this] { return !form || form->procedureQueue.operationCount() == 0; }));
  uitest::drain();
}

std::shared_ptr<tallowmere::SingleLineTextBoxCustomCell> AddEquipmentTest::box(int row) {
  // Scrolls the row into view first, so the table has a cell to return for it.
  uitest::scrollTo(form->tableView, {0, row});
  return std::dynamic_pointer_cast<tallowmere::SingleLineTextBoxCustomCell>(
      form->tableView->cellForRow({0, row}));
}

std::shared_ptr<tallowmere::SingleLineTextBoxCustomCell> AddEquipmentTest::typeAndLookUp(
    int row, const std::string& text) {
  auto cell = box(row);
  EXPECT_TRUE(cell) << "row " << row << " is a text box";
  if (!cell) return nullptr;
  EXPECT_TRUE(uitest::typeText(cell->textFieldData.get(), text));
  // Advances one second to pass the look-up box's pause before waiting for the answer.
  uitest::advance(1.0);
  settleForm();
  return cell;
}

void AddEquipmentTest::pickCustomerAndModel(const std::string& customer, const std::string& model) {
  // The customer is picked before the model; each pick takes the first row of its drop-down.
  for (const auto& [row, text] : {std::pair{kCustomerBox, customer}, std::pair{kModelBox, model}}) {
    const auto cell = typeAndLookUp(row, text);
    ASSERT_TRUE(cell && cell->dropDown->isVisible()) << text << " is offered";
    ASSERT_TRUE(uitest::selectDropDownRow(0));
    uitest::drain();
  }
}

std::vector<std::string> AddEquipmentTest::modelDetails() const {
  std::vector<std::string> values;
  // Rows 5, 7, 9 and 11 are the read-only rows; "(absent)" tells a row with no text apart from one
  // holding an empty string.
  for (const int row : {5, 7, 9, 11}) {
    values.push_back(form->addEquipmentControlModelArray[row]->enteredText.value_or("(absent)"));
  }
  return values;
}

std::vector<std::string> AddEquipmentTest::sentTexts(std::string_view path,
                                                     const std::string& key) {
  std::vector<std::string> texts;
  for (const auto& request : requestsTo(path)) {
    // Requests without a JSON object body are skipped, and a body missing the key gives an empty
    // string.
    if (request.json && request.json->is_object()) texts.push_back(request.json->value(key, ""));
  }
  return texts;
}

std::vector<std::string> AddEquipmentTest::eventNames() const {
  std::lock_guard lock(eventsMutex_);
  return eventNames_;
}

}  // namespace tests
