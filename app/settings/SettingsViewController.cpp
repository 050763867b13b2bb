#include "app/settings/SettingsViewController.h"

#include <mutex>

#include "app/model/CoreDataManager.h"
#include "platform/ui/UIStoryboard.h"

namespace tallowmere {

std::shared_ptr<platform::ui::UIViewController> SettingsViewController::instantiate() {
  static std::once_flag registered;
  std::call_once(registered, [] {
    platform::ui::UIStoryboard::registerScene<SettingsViewController>("Menu",
                                                                      "SettingsViewController");
  });
  auto screen = platform::ui::UIStoryboard::named("Menu")->instantiateViewController(
      "SettingsViewController");
  if (!std::dynamic_pointer_cast<SettingsViewController>(screen)) {
    return std::make_shared<platform::ui::UIViewController>();
  }
  return screen;
}

void SettingsViewController::viewDidLoad() {
  setTitle(CoreDataManager::shared().localizedText("Settings", "Settings"));
}

}  // namespace tallowmere
