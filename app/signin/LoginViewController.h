#pragma once

#include <memory>

#include "platform/ui/UIViewController.h"

namespace tallowmere {

// The sign-in screen, as far as sign-out needs it: a screen of its own class that the window can
// show. Its fields and sign-in roads come with the sign-in screens.
class LoginViewController : public platform::ui::UIViewController {
 public:
  static std::shared_ptr<LoginViewController> instantiate();
  std::string_view className() const override { return "Tallowmere.LoginViewController"; }
  void viewDidLoad() override;
};

}  // namespace tallowmere
