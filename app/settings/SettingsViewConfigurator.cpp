/*
 * Builds the settings module's chain for a screen through one shared configurator: the screen owns
 * the interactor, the interactor owns the presenter, and the presenter reaches back to the screen
 * only through the weak pointer presenterOutput returns.
 */
#include "app/settings/SettingsViewConfigurator.h"

#include "app/settings/SettingsViewController.h"
#include "app/settings/SettingsViewInteractor.h"
#include "app/settings/SettingsViewPresenter.h"

namespace tallowmere {

SettingsViewConfigurator& SettingsViewConfigurator::shared() {
  static SettingsViewConfigurator configurator;
  return configurator;
}

void SettingsViewConfigurator::configure(SettingsViewController& viewController) {
  auto presenter = std::make_shared<SettingsViewPresenter>();
  presenter->output = viewController.presenterOutput();
  auto interactor = std::make_shared<SettingsViewInteractor>();
  interactor->output = presenter;
  viewController.output = interactor;
}

}  // namespace tallowmere
