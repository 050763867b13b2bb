#include "app/signin/LoginViewController.h"

#include <mutex>

#include "platform/ui/UIStoryboard.h"

namespace tallowmere {

std::shared_ptr<LoginViewController> LoginViewController::instantiate() {
  return std::make_shared<LoginViewController>();
}

void LoginViewController::registerScenes() {
  static std::once_flag registered;
  std::call_once(registered, [] {
    platform::ui::UIStoryboard::registerScene<LoginViewController>("Onboarding",
                                                                   "LoginViewController");
  });
}

void LoginViewController::viewDidLoad() { setTitle("Sign In"); }

}  // namespace tallowmere
