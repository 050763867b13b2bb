#include "app/equipment/EquipmentsByCustomerViewController.h"

#include "app/ui/StoryboardScene.h"

namespace tallowmere {

std::shared_ptr<EquipmentsByCustomerViewController>
EquipmentsByCustomerViewController::instantiate() {
  return instantiateScene<EquipmentsByCustomerViewController>(kTabBarStoryboard,
                                                              "EquipmentsByCustomerViewController");
}

void EquipmentsByCustomerViewController::setSearchContext(const std::string& company,
                                                          const std::string& customer,
                                                          const std::string& text) {
  companyId = company;
  customerNo = customer;
  searchText = text;
}

}  // namespace tallowmere
