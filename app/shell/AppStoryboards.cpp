#include "app/shell/AppStoryboards.h"

#include <mutex>

#include "app/settings/SettingsViewController.h"
#include "app/shell/SplashScreenViewController.h"
#include "app/signin/LoginViewController.h"
#include "platform/ui/UIStoryboard.h"

namespace tallowmere {

void registerAppStoryboards() {
  static std::once_flag once;
  std::call_once(once, [] {
    using platform::ui::UIStoryboard;
    UIStoryboard::registerScene<SplashScreenViewController>(kOnboardingStoryboard,
                                                            "SplashScreenViewController");
    UIStoryboard::registerScene<LoginViewController>(kOnboardingStoryboard, "LoginViewController");
    UIStoryboard::registerScene<SettingsViewController>(kMenuStoryboard, "SettingsViewController");
  });
}

}  // namespace tallowmere
