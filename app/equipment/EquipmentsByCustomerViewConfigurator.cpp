/*
 * Wires the scene: the controller holds the router and the interactor, the interactor reports to
 * the presenter, and the presenter reports to the controller's presenterOutput.
 */
#include "app/equipment/EquipmentsByCustomerViewConfigurator.h"

#include <memory>

#include "app/equipment/EquipmentsByCustomerViewController.h"
#include "app/equipment/EquipmentsByCustomerViewInteractor.h"
#include "app/equipment/EquipmentsByCustomerViewPresenter.h"

namespace tallowmere {

// One configurator serves the process; C++ builds this function-local static on first call and
// makes that start thread-safe.
EquipmentsByCustomerViewConfigurator& EquipmentsByCustomerViewConfigurator::shared() {
  static EquipmentsByCustomerViewConfigurator configurator;
  return configurator;
}

void EquipmentsByCustomerViewConfigurator::configure(
    EquipmentsByCustomerViewController& viewController) {
  viewController.router = std::make_shared<EquipmentsByCustomerViewRouter>();
  auto presenter = std::make_shared<EquipmentsByCustomerViewPresenter>();
  presenter->output = viewController.presenterOutput();
  // Each call to configure makes a new presenter and interactor, replacing the controller's
  // earlier ones.
  auto interactor = std::make_shared<EquipmentsByCustomerViewInteractor>();
  interactor->output = presenter;
  viewController.output = interactor;
}

}  // namespace tallowmere
