#include "app/equipment/AddEquipmentControlModel.h"

#include "app/model/CoreDataManager.h"

namespace tallowmere {
namespace {

template <class Enumeration>
std::optional<Enumeration> caseOf(int raw, Enumeration last) {
  if (raw < 0 || raw > static_cast<int>(last)) return std::nullopt;
  return static_cast<Enumeration>(raw);
}

// Passes unless the text is there and empty; the message is set either way.
bool validateMandatory(AddEquipmentControlModel& row, std::string message) {
  row.validationName = std::move(message);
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
  addEquipmentControlValidators.clear();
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
