#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace tallowmere {

// One option of a pick list: the code stored and the text shown.
struct DropDownModel {
  std::string key;
  std::string value;
  bool operator==(const DropDownModel&) const = default;
};

// The kind of a row of the add-equipment form.
enum class AddEquipmentControlType {
  Label,
  ReadOnlyLabelTitle,
  ReadOnlyLabelValue,
  SingleLineTextBox,
  DropDown
};

// The free-text rows of the add-equipment form.
enum class SingleLineTextBoxType { CustomerCode, ModelCode, SerialNumber, CustomerUnitNumber };

// One row of the add-equipment form, shared by the form and the row's cell (hold it by
// std::shared_ptr): the cell reads what the form set and writes back what the user entered.
struct AddEquipmentControlModel {
  std::optional<AddEquipmentControlType> addEquipmentControlType;
  std::optional<SingleLineTextBoxType> singleLineTextBoxType;
  std::optional<std::string> labelText;
  std::optional<std::string> enteredText;
  bool isMandatory = false;
  // Space above and under the row's text or field, in points.
  platform::ui::CGFloat topConstraint = 10;
  platform::ui::CGFloat bottomConstraint = 5;
  std::vector<DropDownModel> dropDownDataSource;
  std::optional<DropDownModel> selectedOption;
};

}  // namespace tallowmere
