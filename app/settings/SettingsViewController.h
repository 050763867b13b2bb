#pragma once

#include <memory>
#include <string_view>

#include "platform/ui/UIViewController.h"

namespace tallowmere {

// The settings screen as the sign-in screen opens it: made from storyboard "Menu", and told
// when the user cannot sign in. Its sections come with the settings screens.
class SettingsViewController : public platform::ui::UIViewController {
 public:
  // The scene "SettingsViewController" of storyboard "Menu"; a plain screen when that scene is
  // not a settings screen.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();

  std::string_view className() const override { return "Tallowmere.SettingsViewController"; }
  void viewDidLoad() override;

  // The reduced form for a user who cannot sign in.
  bool isTroubleSigningIn = false;
};

}  // namespace tallowmere
