/*
 * Builds the reset screen's chain by creating a router, a presenter pointed at the screen's
 * output, and an interactor pointed at the presenter, so each reset screen gets its own new set.
 */
#include "app/signin/ResetPasswordConfigurator.h"

#include "app/signin/ResetPasswordInteractor.h"
#include "app/signin/ResetPasswordPresenter.h"
#include "app/signin/ResetPasswordRouter.h"
#include "app/signin/ResetPasswordViewController.h"

namespace tallowmere {

ResetPasswordConfigurator& ResetPasswordConfigurator::shared() {
  // Created once, on first use.
  static ResetPasswordConfigurator configurator;
  return configurator;
}

void ResetPasswordConfigurator::configure(ResetPasswordViewController& viewController) {
  viewController.router = std::make_shared<ResetPasswordRouter>();
  auto presenter = std::make_shared<ResetPasswordPresenter>();
  presenter->output = viewController.presenterOutput();
  auto interactor = std::make_shared<ResetPasswordInteractor>();
  interactor->output = presenter;
  // Only this assignment keeps the interactor, and through it the presenter, alive after the call
  // returns.
  viewController.output = interactor;
}

}  // namespace tallowmere
