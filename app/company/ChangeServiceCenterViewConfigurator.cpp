/*
 * Links the company and service-center screen to a new router, presenter and interactor on each
 * `configure` call. The links run screen to interactor, interactor to presenter, and presenter
 * back to the screen through a weak reference.
 */
#include "app/company/ChangeServiceCenterViewConfigurator.h"

#include "app/company/ChangeServiceCenterViewController.h"
#include "app/company/ChangeServiceCenterViewInteractor.h"
#include "app/company/ChangeServiceCenterViewPresenter.h"
#include "app/company/ChangeServiceCenterViewRouter.h"

namespace tallowmere {

ChangeServiceCenterViewConfigurator& ChangeServiceCenterViewConfigurator::shared() {
  // A function-local static is made once, on first use, and shared by every caller.
  static ChangeServiceCenterViewConfigurator configurator;
  return configurator;
}

void ChangeServiceCenterViewConfigurator::configure(
    ChangeServiceCenterViewController& viewController) {
  viewController.router = std::make_shared<ChangeServiceCenterViewRouter>();
  auto presenter = std::make_shared<ChangeServiceCenterViewPresenter>();
  // The presenter holds the screen weakly. The chain screen, interactor, presenter therefore does
  // not keep the screen alive.
  presenter->output = viewController.presenterOutput();
  auto interactor = std::make_shared<ChangeServiceCenterViewInteractor>();
  interactor->output = presenter;
  // Only the router and the interactor are stored on the screen; the presenter lives as long as
  // the interactor holds it.
  viewController.output = interactor;
}

}  // namespace tallowmere
