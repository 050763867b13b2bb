// The form's rows and how a picked model fills them in.
#include <variant>

#include "app/equipment/AddEquipmentViewController.h"
#include "app/model/CoreDataManager.h"

namespace tallowmere {
namespace {

using Kind = AddEquipmentControlType;
using Box = SingleLineTextBoxType;
using Detail = ReadOnlyLabelType;

// One row of the form as a table entry: its kind, the localized caption key and the English text
// passed with it, whether the row is mandatory, its box or detail type, and the space above and
// under it.
struct RowSpec {
  Kind kind;
  const char* key;
  const char* english;
  bool mandatory;
  // monostate marks the captions, the titles and the drop-down, none of which has a box or detail
  // type.
  std::variant<std::monostate, Box, Detail> type;
  platform::ui::CGFloat top;
  platform::ui::CGFloat bottom;
};

// The form from top to bottom.
constexpr RowSpec kRows[] = {
    {Kind::Label, "Customer", "Customer", true, {}, 10, 5},
    {Kind::SingleLineTextBox, "CustomerCodePlaceholder", "Search by Customer Name or Code", true,
     Box::CustomerCode, 0, 15},
    {Kind::Label, "Model", "Model", true, {}, 10, 5},
    {Kind::SingleLineTextBox, "ModelCode", "Model Code", true, Box::ModelCode, 0, 20},
    {Kind::ReadOnlyLabelTitle, "EquipmentType", "Equipment Type", false, {}, 20, 5},
    {Kind::ReadOnlyLabelValue, "NA", "N/A", false, Detail::EquipmentType, 5, 10},
    {Kind::ReadOnlyLabelTitle, "ProductCategory", "Product Category", false, {}, 10, 5},
    {Kind::ReadOnlyLabelValue, "NA", "N/A", false, Detail::ProductCategory, 5, 10},
    {Kind::ReadOnlyLabelTitle, "Manufacturer", "Manufacturer", false, {}, 10, 5},
    {Kind::ReadOnlyLabelValue, "NA", "N/A", false, Detail::Manufacturer, 5, 10},
    {Kind::ReadOnlyLabelTitle, "ModelDescription", "Model Description", false, {}, 10, 5},
    {Kind::ReadOnlyLabelValue, "NA", "N/A", false, Detail::ModelDescription, 5, 20},
    {Kind::Label, "Serial", "Serial #", false, {}, 20, 5},
    {Kind::SingleLineTextBox, "Serial", "Serial #", false, Box::SerialNumber, 0, 15},
    {Kind::Label, "CustomerUnit", "Customer Unit #", false, {}, 10, 5},
    {Kind::SingleLineTextBox, "CustomerUnit", "Customer Unit #", false, Box::CustomerUnitNumber, 0,
     15},
    {Kind::Label, "LineOfBusiness", "Line of Business", false, {}, 10, 5},
    {Kind::DropDown, "LineOfBusiness", "Line of Business", false, {}, 0, 15},
};

}  // namespace

void AddEquipmentViewController::buildControls(const std::vector<DropDownModel>& linesOfBusiness) {
  // What the person typed and picked stays on the rebuilt form, so the form shows what Save
  // sends.
  const auto previous = std::move(addEquipmentControlModelArray);
  addEquipmentControlModelArray.clear();
  for (const auto& spec : kRows) {
    const bool serial =
        std::holds_alternative<Box>(spec.type) && std::get<Box>(spec.type) == Box::SerialNumber;
    auto row = std::make_shared<AddEquipmentControlModel>(
        spec.kind, CoreDataManager::shared().localizedText(spec.key, spec.english),
        serial ? withinLimit(Box::SerialNumber, newSerialNumber) : std::string(), spec.mandatory);
    // Carried values are matched by position, not by kind, so kRows must keep its order for each
    // value to land on the same row. A first build has no previous rows and keeps the defaults.
    if (const auto index = addEquipmentControlModelArray.size(); index < previous.size()) {
      row->enteredText = previous[index]->enteredText;
      row->selectedOption = previous[index]->selectedOption;
    }
    row->topConstraint = spec.top;
    row->bottomConstraint = spec.bottom;
    if (const auto* box = std::get_if<Box>(&spec.type)) {
      row->singleLineTextBoxType = *box;
      // The box type is set before attachValidators runs, because the checks are chosen by that
      // type.
      row->attachValidators();
    } else if (const auto* detail = std::get_if<Detail>(&spec.type)) {
      row->readOnlyLabelType = *detail;
    }
    // Only the drop-down row gets the lines of business. A rebuild replaces its list but keeps the
    // pick carried over above.
    if (spec.kind == Kind::DropDown) row->dropDownDataSource = linesOfBusiness;
    addEquipmentControlModelArray.push_back(std::move(row));
  }
  reloadTableView();
}

void AddEquipmentViewController::fillModelDetails(const ModelInfo& model) {
  // The model's line of business becomes the code Save sends, replacing any earlier pick.
  selectedLineOfBusinessCode = model.lobCode;
  const auto notAvailable = CoreDataManager::shared().localizedText("NA", "NA");
  const auto orNotAvailable = [&](const std::string& text) {
    return text.empty() ? notAvailable : text;
  };
  for (const auto& row : addEquipmentControlModelArray) {
    // The drop-down row shows and selects the model's line of business. It is not a value row, so
    // the check below moves past it.
    if (row->addEquipmentControlType == Kind::DropDown) {
      row->enteredText = model.lobDescription;
      row->selectedOption = DropDownModel{model.lobCode, model.lobDescription};
    }
    if (row->addEquipmentControlType != Kind::ReadOnlyLabelValue || !row->readOnlyLabelType) {
      continue;
    }
    switch (*row->readOnlyLabelType) {
      case Detail::EquipmentType:
        row->enteredText = orNotAvailable(model.equipmentType);
        // The equipment type, NA text included, is also kept for the success pop-up.
        selectedEquipmentType = *row->enteredText;
        break;
      case Detail::ProductCategory:
        row->enteredText = orNotAvailable(model.productCategory);
        break;
      case Detail::Manufacturer:
        // Code and description are joined, for example "M12 (Northline)". With only one present,
        // the other side stays empty, for example " (Northline)".
        row->enteredText =
            model.manufacturerCode.empty() && model.manufacturerDescription.empty()
                ? notAvailable
                : model.manufacturerCode + " (" + model.manufacturerDescription + ")";
        break;
      case Detail::ModelDescription:
        row->enteredText = orNotAvailable(model.modelDesc);
        break;
    }
  }
  reloadTableView();
}

}  // namespace tallowmere
