#pragma once

#include <memory>
#include <string>

#include "app/shell/PlaceholderScreen.h"

namespace tallowmere {

// A customer's equipment list. The list comes with the equipment screens; until then the screen
// keeps what it was asked to list.
class EquipmentsByCustomerViewController : public PlaceholderScreen {
 public:
  EquipmentsByCustomerViewController() : PlaceholderScreen("EquipmentByCustomer", "Equipment") {}
  // The scene of the storyboard "TabBar"; nothing for another class.
  static std::shared_ptr<EquipmentsByCustomerViewController> instantiate();
  std::string_view className() const override {
    return "Tallowmere.EquipmentsByCustomerViewController";
  }

  void setSearchContext(const std::string& companyId, const std::string& customerNo,
                        const std::string& searchText);

  std::string companyId;
  std::string customerNo;
  std::string searchText;
};

}  // namespace tallowmere
