/*
 * Turns raw integers into the form's enumerations, each range bounded by its last case, gives two
 * of the text boxes a character limit, and attaches and runs the mandatory checks of the customer
 * and model boxes. attachValidators picks checks from the row's kind and box type. Each check
 * writes its localized message into the row before it tests the row's entered text, so the message
 * is there for the caller whether or not the check passes.
 */
#include "app/equipment/AddEquipmentControlModel.h"

#include "app/model/CoreDataManager.h"
#include "platform/ui/Utf8.h"

namespace tallowmere {
namespace {

// Accepts 0 up to the raw value of `last`. With last = DropDown (4), raw 3 gives
// SingleLineTextBox, while -1 or 5 gives nothing. This relies on the cases being numbered from 0
// without gaps.
template <class Enumeration>
std::optional<Enumeration> caseOf(int raw, Enumeration last) {
  if (raw < 0 || raw > static_cast<int>(last)) return std::nullopt;
  return static_cast<Enumeration>(raw);
}

// Passes unless the text is there and empty; the message is set either way.
bool validateMandatory(AddEquipmentControlModel& row, std::string message) {
  row.validationName = std::move(message);
  // No trimming is done, so only a present text of length zero fails.
  return !(row.enteredText && row.enteredText->empty());
}

}  // namespace

template <>
std::optional<AddEquipmentControlType> fromRawValue<AddEquipmentControlType>(int raw) {
  return caseOf(raw, AddEquipmentControlType::DropDown);
}
template <>
std::optional<SingleLineTextBoxType> fromRawValue<SingleLineTextBoxType>(int raw) {
  return caseOf(raw, SingleLineTextBoxType::CustomerUnitNumber);
}

// The optional is compared directly, so an absent box type matches neither case and has no limit.
std::optional<std::size_t> characterLimit(std::optional<SingleLineTextBoxType> box) {
  if (box == SingleLineTextBoxType::SerialNumber) return 21;
  if (box == SingleLineTextBoxType::CustomerUnitNumber) return 16;
  return std::nullopt;
}

std::string withinLimit(std::optional<SingleLineTextBoxType> box, std::string_view text) {
  const auto limit = characterLimit(box);
  // A box without a limit gets its text copied whole; a serial box cuts the text to its first 21.
  return std::string(limit ? platform::ui::utf8::slice(text, 0, *limit) : text);
}
template <>
std::optional<ReadOnlyLabelType> fromRawValue<ReadOnlyLabelType>(int raw) {
  return caseOf(raw, ReadOnlyLabelType::ModelDescription);
}

std::string customerCodeValidationText() {
  return CoreDataManager::shared().localizedText("CustomerCodeValidation",
                                                 "Please select valid Customer");
}

std::string modelCodeValidationText() {
  return CoreDataManager::shared().localizedText("ModelCodeValidation",
                                                 "Please select valid Model");
}

void AddEquipmentControlModel::attachValidators() {
  // Clearing first means a second call replaces the checks instead of stacking duplicates.
  addEquipmentControlValidators.clear();
  // Every kind other than a text box ends with an empty list, and so does a text box without a box
  // type.
  if (addEquipmentControlType != AddEquipmentControlType::SingleLineTextBox) return;
  if (singleLineTextBoxType == SingleLineTextBoxType::CustomerCode) {
    addEquipmentControlValidators.push_back(std::make_shared<MandatoryCustomerCodeValidator>());
  } else if (singleLineTextBoxType == SingleLineTextBoxType::ModelCode) {
    addEquipmentControlValidators.push_back(std::make_shared<MandatoryModelCodeValidator>());
  }
}

bool MandatoryCustomerCodeValidator::validate(AddEquipmentControlModel& row) {
  return validateMandatory(row, customerCodeValidationText());
}

bool MandatoryModelCodeValidator::validate(AddEquipmentControlModel& row) {
  return validateMandatory(row, modelCodeValidationText());
}

}  // namespace tallowmere
