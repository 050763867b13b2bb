/*
 * Holds one process-wide configurator that wires each sign-in screen to a fresh router and
 * interactor. The interactor feeds a fresh presenter, and that presenter reports back to the
 * screen through presenterOutput.
 */
#include "app/signin/LoginViewConfigurator.h"

#include "app/signin/LoginViewController.h"
#include "app/signin/LoginViewInteractor.h"
#include "app/signin/LoginViewPresenter.h"
#include "app/signin/LoginViewRouter.h"

namespace tallowmere {

LoginViewConfigurator& LoginViewConfigurator::shared() {
  static LoginViewConfigurator configurator;
  return configurator;
}

void LoginViewConfigurator::configure(LoginViewController& viewController) {
  viewController.router = std::make_shared<LoginViewRouter>();
  auto presenter = std::make_shared<LoginViewPresenter>();
  presenter->output = viewController.presenterOutput();
  auto interactor = std::make_shared<LoginViewInteractor>();
  interactor->output = presenter;
  viewController.output = interactor;
}

}  // namespace tallowmere
