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

// The free-text rows of the add-equipment form.
enum class SingleLineTextBoxType { CustomerCode, ModelCode, SerialNumber, CustomerUnitNumber };

// One row of the add-equipment form, shared by the form and the row's cell (hold it by
// std::shared_ptr): the cell reads what the form set and writes back what the user entered.
struct AddEquipmentControlModel {
  std::optional<SingleLineTextBoxType> singleLineTextBoxType;
  std::optional<std::string> labelText;
  std::optional<std::string> enteredText;
  // Space under the row's field, in points.
  platform::ui::CGFloat bottomConstraint = 0;
  std::vector<DropDownModel> dropDownDataSource;
  std::optional<DropDownModel> selectedOption;
};

}  // namespace tallowmere
