#include "app/settings/SettingsViewController.h"

#include "app/shell/AppStoryboards.h"
#include "app/ui/CentredTitle.h"
#include "platform/ui/UIStoryboard.h"

namespace tallowmere {

std::shared_ptr<platform::ui::UIViewController> SettingsViewController::instantiate() {
  registerAppStoryboards();
  auto screen = platform::ui::UIStoryboard::named(kMenuStoryboard)
                    ->instantiateViewController("SettingsViewController");
  if (std::dynamic_pointer_cast<SettingsViewController>(screen)) return screen;
  return std::make_shared<platform::ui::UIViewController>();
}

void SettingsViewController::viewDidLoad() { showCentredTitle(*this, "Settings"); }

}  // namespace tallowmere
