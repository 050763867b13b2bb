#pragma once

#include <memory>
#include <string>

#include "app/shell/PlaceholderScreen.h"

namespace tallowmere {

// The add-equipment form. Its rows come with the equipment screens.
class AddEquipmentViewController : public PlaceholderScreen {
 public:
  AddEquipmentViewController() : PlaceholderScreen("AddEquipment", "Add Equipment") {}
  // The scene "AddEquipmentViewController"; a plain controller when the storyboard gives another
  // class.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  std::string_view className() const override { return "Tallowmere.AddEquipmentViewController"; }

  // Fills the form's serial number row.
  std::string newSerialNumber;
};

}  // namespace tallowmere
