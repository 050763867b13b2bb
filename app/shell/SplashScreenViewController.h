#pragma once

#include <memory>

#include "platform/ui/UIViewController.h"

namespace tallowmere {

// The splash screen, as far as sign-out needs it: a screen of its own class that the window can
// show. Its start-up work comes with the app shell.
class SplashScreenViewController : public platform::ui::UIViewController {
 public:
  static std::shared_ptr<SplashScreenViewController> instantiate();
  std::string_view className() const override { return "Tallowmere.SplashScreenViewController"; }
  void viewDidLoad() override;
};

}  // namespace tallowmere
