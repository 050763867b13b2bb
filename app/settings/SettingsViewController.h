#pragma once

#include <memory>

#include "platform/ui/UIViewController.h"

namespace tallowmere {

// The settings screen, as far as start-up needs it: a screen of its own class that opens in its
// trouble-signing-in mode when start-up sends the user there. Its rows come with the settings
// screens.
class SettingsViewController : public platform::ui::UIViewController {
 public:
  // The scene "SettingsViewController" of the storyboard "Menu"; a plain controller when the
  // storyboard gives another class.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  std::string_view className() const override { return "Tallowmere.SettingsViewController"; }
  void viewDidLoad() override;

  bool isTroubleSigningIn = false;
};

}  // namespace tallowmere
