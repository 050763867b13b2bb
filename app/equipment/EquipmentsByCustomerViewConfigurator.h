#pragma once

namespace tallowmere {

class EquipmentsByCustomerViewController;

// Wires a customer-equipment screen to its interactor, presenter and router.
class EquipmentsByCustomerViewConfigurator {
 public:
  static EquipmentsByCustomerViewConfigurator& shared();
  void configure(EquipmentsByCustomerViewController& viewController);
};

}  // namespace tallowmere
