#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Geometry.h"

namespace tallowmere {

// One option of a pick list: the code stored and the text shown.
struct DropDownModel {
  std::string key;
  std::string value;
  bool operator==(const DropDownModel&) const = default;
};

// The kind of a row of the add-equipment form (raw values 0-4 in this order).
enum class AddEquipmentControlType {
  Label,
  ReadOnlyLabelTitle,
  ReadOnlyLabelValue,
  SingleLineTextBox,
  DropDown
};

// The free-text rows of the add-equipment form (raw values 0-3 in this order).
enum class SingleLineTextBoxType { CustomerCode, ModelCode, SerialNumber, CustomerUnitNumber };

// The most characters a box takes, however its text arrives (typed, pasted or handed over);
// nothing for a box without a limit.
std::optional<std::size_t> characterLimit(std::optional<SingleLineTextBoxType> box);
// `text` cut to the box's limit.
std::string withinLimit(std::optional<SingleLineTextBoxType> box, std::string_view text);

// Which detail of the picked model a read-only value row shows (raw values 0-3 in this order).
enum class ReadOnlyLabelType { EquipmentType, ProductCategory, Manufacturer, ModelDescription };

// The raw value of a case, and the case of a raw value (nothing outside the enumeration).
template <class Enumeration>
int rawValue(Enumeration value) {
  return static_cast<int>(value);
}
template <class Enumeration>
std::optional<Enumeration> fromRawValue(int raw);
template <>
std::optional<AddEquipmentControlType> fromRawValue<AddEquipmentControlType>(int raw);
template <>
std::optional<SingleLineTextBoxType> fromRawValue<SingleLineTextBoxType>(int raw);
template <>
std::optional<ReadOnlyLabelType> fromRawValue<ReadOnlyLabelType>(int raw);

struct AddEquipmentControlModel;

// A check of one row run when the form is saved: true when the row passes. It also leaves the
// message to show in the row's `validationName`.
class AddEquipmentControlValidator {
 public:
  virtual ~AddEquipmentControlValidator() = default;
  virtual bool validate(AddEquipmentControlModel& row) = 0;
};

// One row of the add-equipment form, shared by the form and the row's cell (hold it by
// std::shared_ptr): the cell reads what the form set and writes back what the user entered.
struct AddEquipmentControlModel {
  AddEquipmentControlModel() = default;
  AddEquipmentControlModel(std::optional<AddEquipmentControlType> type,
                           std::optional<std::string> label, std::optional<std::string> entered,
                           bool mandatory)
      : addEquipmentControlType(type),
        labelText(std::move(label)),
        enteredText(std::move(entered)),
        isMandatory(mandatory) {}

  std::optional<AddEquipmentControlType> addEquipmentControlType;
  std::optional<SingleLineTextBoxType> singleLineTextBoxType;
  std::optional<ReadOnlyLabelType> readOnlyLabelType;
  // The caption, the initial text of a value row, or a text box's placeholder.
  std::optional<std::string> labelText;
  std::optional<std::string> enteredText;
  bool isMandatory = false;
  std::vector<DropDownModel> dropDownDataSource;
  std::optional<DropDownModel> selectedOption;
  // The message of the last validation.
  std::string validationName;
  // Space above and under the row's text or field, in points.
  platform::ui::CGFloat topConstraint = 10;
  platform::ui::CGFloat bottomConstraint = 5;
  std::vector<std::shared_ptr<AddEquipmentControlValidator>> addEquipmentControlValidators;

  // The checks of the row's kind: the customer and model boxes are mandatory; nothing else is
  // checked. Replaces what was attached before.
  void attachValidators();
};

// The customer box holds something: an empty text fails; an absent or blank one passes.
class MandatoryCustomerCodeValidator final : public AddEquipmentControlValidator {
 public:
  bool validate(AddEquipmentControlModel& row) override;
};

// The same for the model box.
class MandatoryModelCodeValidator final : public AddEquipmentControlValidator {
 public:
  bool validate(AddEquipmentControlModel& row) override;
};

// The messages of a customer or a model that was not picked (the validators' and the form's).
std::string customerCodeValidationText();
std::string modelCodeValidationText();

}  // namespace tallowmere
