/*
 * Wires each manage-offline-data screen through one shared configurator. The screen gets a router
 * and an interactor. The interactor's output is a presenter, and the presenter reaches the screen
 * through the weak_ptr that presenterOutput() returns. The screen owns the interactor and the
 * interactor owns the presenter, so the only link back to the screen is weak.
 */
#include "app/settings/ManageOfflineDataViewConfigurator.h"

#include "app/settings/ManageOfflineDataViewController.h"
#include "app/settings/ManageOfflineDataViewInteractor.h"
#include "app/settings/ManageOfflineDataViewPresenter.h"

namespace tallowmere {

ManageOfflineDataViewConfigurator& ManageOfflineDataViewConfigurator::shared() {
  static ManageOfflineDataViewConfigurator configurator;
  return configurator;
}

void ManageOfflineDataViewConfigurator::configure(ManageOfflineDataViewController& viewController) {
  viewController.router = std::make_shared<ManageOfflineDataViewRouter>();
  auto presenter = std::make_shared<ManageOfflineDataViewPresenter>();
  // presenterOutput() needs the screen to be reachable as a shared_ptr already, since it comes
  // from sharedController().
  presenter->output = viewController.presenterOutput();
  auto interactor = std::make_shared<ManageOfflineDataViewInteractor>();
  interactor->output = presenter;
  viewController.output = interactor;
}

}  // namespace tallowmere
