/*
 * Connects one unit configuration screen to fresh collaborators on every call. The screen keeps
 * the router and the interactor, the interactor feeds the presenter, and the presenter writes back
 * to the screen.
 */
#include "app/equipment/UnitConfigurationViewConfigurator.h"

#include <memory>

#include "app/equipment/UnitConfigurationViewController.h"
#include "app/equipment/UnitConfigurationViewInteractor.h"
#include "app/equipment/UnitConfigurationViewPresenter.h"

namespace tallowmere {

UnitConfigurationViewConfigurator& UnitConfigurationViewConfigurator::shared() {
  // One configurator serves every screen; it keeps no state between calls.
  static UnitConfigurationViewConfigurator configurator;
  return configurator;
}

void UnitConfigurationViewConfigurator::configure(UnitConfigurationViewController& viewController) {
  viewController.router = std::make_shared<UnitConfigurationViewRouter>();
  auto presenter = std::make_shared<UnitConfigurationViewPresenter>();
  // The presenter reaches the screen only through a weak reference.
  presenter->output = viewController.presenterOutput();
  auto interactor = std::make_shared<UnitConfigurationViewInteractor>();
  interactor->output = presenter;
  viewController.output = interactor;
}

}  // namespace tallowmere
