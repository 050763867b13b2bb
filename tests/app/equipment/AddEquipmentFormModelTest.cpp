// The add-equipment form's rows: their kinds, their validators and the validators' messages.
#include <gtest/gtest.h>

#include "app/equipment/AddEquipmentControlModel.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Localization_Data.h"
#include "tests/support/TempHome.h"

namespace tests {
namespace {

using tallowmere::AddEquipmentControlModel;
using tallowmere::AddEquipmentControlType;
using tallowmere::fromRawValue;
using tallowmere::rawValue;
using tallowmere::ReadOnlyLabelType;
using tallowmere::SingleLineTextBoxType;

// Each test starts and ends with the shared data manager reset, so data stored by one test, such
// as the localized message added in the last test, never reaches another.
class AddEquipmentFormModel : public ::testing::Test {
 protected:
  AddEquipmentFormModel() { tallowmere::CoreDataManager::shared().resetForTesting(); }
  ~AddEquipmentFormModel() override { tallowmere::CoreDataManager::shared().resetForTesting(); }

  // Builds a mandatory text-box row with the given box type and entered text, then attaches
  // validators. The type must be set before attachValidators, because the validators are chosen
  // from it and setting the type later attaches nothing. The default entered text "" is the case
  // that fails.
  static AddEquipmentControlModel box(std::optional<SingleLineTextBoxType> type,
                                      std::optional<std::string> entered = "") {
    AddEquipmentControlModel row(AddEquipmentControlType::SingleLineTextBox, "Placeholder",
                                 std::move(entered), true);
    row.singleLineTextBoxType = type;
    row.attachValidators();
    return row;
  }
  // Runs every validator of the row in order; false at the first that fails.
  static bool passes(AddEquipmentControlModel& row) {
    // Stops at the first failing validator, so on failure validationName holds that validator's
    // message. A row with no validators passes.
    for (const auto& validator : row.addEquipmentControlValidators) {
      if (!validator->validate(row)) return false;
    }
    return true;
  }

  TempHome home;
};

// fromRawValue gives an empty optional for any number outside a type's cases, which EXPECT_FALSE
// checks.
TEST(AddEquipmentEnumerations, RawValuesFollowTheCasesAndNothingLiesOutside) {
  EXPECT_EQ(rawValue(AddEquipmentControlType::Label), 0);
  EXPECT_EQ(rawValue(AddEquipmentControlType::DropDown), 4);
  EXPECT_EQ(rawValue(SingleLineTextBoxType::CustomerUnitNumber), 3);
  EXPECT_EQ(rawValue(ReadOnlyLabelType::ModelDescription), 3);
  // Every raw value from 0 to 4 converts and maps back to itself, so the five control kinds sit at
  // 0 to 4 with no gaps.
  for (int raw = 0; raw <= 4; ++raw) {
    ASSERT_TRUE(fromRawValue<AddEquipmentControlType>(raw)) << raw;
    EXPECT_EQ(rawValue(*fromRawValue<AddEquipmentControlType>(raw)), raw);
  }
  EXPECT_EQ(fromRawValue<SingleLineTextBoxType>(1), SingleLineTextBoxType::ModelCode);
  EXPECT_EQ(fromRawValue<ReadOnlyLabelType>(2), ReadOnlyLabelType::Manufacturer);
  EXPECT_FALSE(fromRawValue<AddEquipmentControlType>(5));
  EXPECT_FALSE(fromRawValue<AddEquipmentControlType>(-1));
  // CustomerUnitNumber and ModelDescription are 3, so 4 is the first value past each of these
  // types.
  EXPECT_FALSE(fromRawValue<SingleLineTextBoxType>(4));
  EXPECT_FALSE(fromRawValue<ReadOnlyLabelType>(4));
}

// Beside the kind, label, text and mandatory flag it was given, a row starts with 10 above, 5
// below, no message, no box or read-only type, no selection, no options and no validators.
TEST_F(AddEquipmentFormModel, ANewRowHasTheDefaultsBesideWhatItWasGiven) {
  const AddEquipmentControlModel row(AddEquipmentControlType::Label, "Customer", "", true);
  EXPECT_EQ(row.addEquipmentControlType, AddEquipmentControlType::Label);
  EXPECT_EQ(row.labelText, "Customer");
  EXPECT_EQ(row.enteredText, "");
  EXPECT_TRUE(row.isMandatory);
  EXPECT_EQ(row.topConstraint, 10.0);
  EXPECT_EQ(row.bottomConstraint, 5.0);
  EXPECT_EQ(row.validationName, "");
  EXPECT_FALSE(row.singleLineTextBoxType);
  EXPECT_FALSE(row.readOnlyLabelType);
  EXPECT_FALSE(row.selectedOption);
  EXPECT_TRUE(row.dropDownDataSource.empty());
  EXPECT_TRUE(row.addEquipmentControlValidators.empty());
}

// Only a single-line text box whose type is CustomerCode or ModelCode gets a validator. The same
// box type on another kind, or on no kind at all, gets none.
TEST_F(AddEquipmentFormModel, OnlyTheCustomerAndModelBoxesGetOneValidatorEach) {
  struct Case {
    std::optional<AddEquipmentControlType> kind;
    std::optional<SingleLineTextBoxType> box;
    std::size_t validators;
  };
  const Case cases[] = {
      {AddEquipmentControlType::SingleLineTextBox, SingleLineTextBoxType::CustomerCode, 1},
      {AddEquipmentControlType::SingleLineTextBox, SingleLineTextBoxType::ModelCode, 1},
      {AddEquipmentControlType::SingleLineTextBox, SingleLineTextBoxType::SerialNumber, 0},
      {AddEquipmentControlType::SingleLineTextBox, SingleLineTextBoxType::CustomerUnitNumber, 0},
      {AddEquipmentControlType::SingleLineTextBox, std::nullopt, 0},
      {AddEquipmentControlType::Label, SingleLineTextBoxType::CustomerCode, 0},
      {AddEquipmentControlType::DropDown, SingleLineTextBoxType::ModelCode, 0},
      {AddEquipmentControlType::ReadOnlyLabelValue, std::nullopt, 0},
      {std::nullopt, SingleLineTextBoxType::CustomerCode, 0},
  };
  for (const auto& [kind, type, count] : cases) {
    AddEquipmentControlModel row(kind, "", "", false);
    row.singleLineTextBoxType = type;
    EXPECT_TRUE(row.addEquipmentControlValidators.empty()) << "setting the type attaches nothing";
    // Attaching twice still leaves one validator, so attachValidators replaces the list rather
    // than appending to it.
    row.attachValidators();
    row.attachValidators();
    EXPECT_EQ(row.addEquipmentControlValidators.size(), count)
        << (kind ? rawValue(*kind) : -1) << "/" << (type ? rawValue(*type) : -1);
  }
  // Changing a model box to a serial box and attaching again leaves no validators, so the old
  // validator goes with the old type.
  auto model = box(SingleLineTextBoxType::ModelCode);
  model.singleLineTextBoxType = SingleLineTextBoxType::SerialNumber;
  model.attachValidators();
  EXPECT_TRUE(model.addEquipmentControlValidators.empty()) << "attaching replaces the list";
}

// Only the empty string fails. A space or a newline passes, so the text is not trimmed, and an
// absent text (nullopt) passes as well.
TEST_F(AddEquipmentFormModel, AnEmptyBoxFailsWithItsMessageAndAnyOtherTextPasses) {
  struct Case {
    SingleLineTextBoxType type;
    std::optional<std::string> entered;
    bool passes;
    std::string message;
  };
  // These are the messages used when no localized text is stored for the row's key.
  const std::string customer = "Please select valid Customer";
  const std::string model = "Please select valid Model";
  const Case cases[] = {
      {SingleLineTextBoxType::CustomerCode, "", false, customer},
      {SingleLineTextBoxType::CustomerCode, " ", true, customer},
      {SingleLineTextBoxType::CustomerCode, "C10001", true, customer},
      {SingleLineTextBoxType::CustomerCode, std::nullopt, true, customer},
      {SingleLineTextBoxType::ModelCode, "", false, model},
      {SingleLineTextBoxType::ModelCode, "\n", true, model},
      {SingleLineTextBoxType::ModelCode, "EX200", true, model},
      {SingleLineTextBoxType::ModelCode, std::nullopt, true, model},
  };
  for (const auto& [type, entered, expected, message] : cases) {
    auto row = box(type, entered);
    EXPECT_EQ(passes(row), expected) << message << " / " << entered.value_or("(absent)");
    // The message is set whether or not the row passes.
    EXPECT_EQ(row.validationName, message) << "set whether the row passes or not";
  }
}

// A stored localization entry for "CustomerCodeValidation" replaces the customer message. The
// model row has no stored entry, so it keeps the built-in English text.
TEST_F(AddEquipmentFormModel, TheServersTextForTheKeyIsTheMessage) {
  auto& context = *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
  ASSERT_TRUE(tallowmere::Localization_Data::add(
      {"CustomerCodeValidation", "Choisissez un client valide", "", ""}, context));
  auto customer = box(SingleLineTextBoxType::CustomerCode);
  EXPECT_FALSE(passes(customer));
  EXPECT_EQ(customer.validationName, "Choisissez un client valide");
  auto model = box(SingleLineTextBoxType::ModelCode);
  EXPECT_FALSE(passes(model));
  EXPECT_EQ(model.validationName, "Please select valid Model");
}

}  // namespace
}  // namespace tests
