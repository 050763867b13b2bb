/*
 * Pushes the settings screen in its trouble-signing-in form onto the sign-in screen's navigation
 * stack. It does nothing when there is no navigation controller or the instantiated screen is not
 * a settings screen.
 */
#include "app/signin/LoginViewRouter.h"

#include "app/settings/SettingsViewController.h"
#include "app/signin/LoginViewController.h"
#include "platform/ui/UINavigationController.h"

namespace tallowmere {

void LoginViewRouter::routeToTroubleSigningIn(LoginViewController& source) {
  const auto navigation = source.navigationController();
  if (!navigation) return;
  const auto settings =
      std::dynamic_pointer_cast<SettingsViewController>(SettingsViewController::instantiate());
  if (!settings) return;
  settings->isTroubleSigningIn = true;
  navigation->setNavigationBarHidden(false);
  navigation->pushViewController(settings, true);
}

}  // namespace tallowmere
