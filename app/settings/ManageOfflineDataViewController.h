#pragma once

#include <memory>

#include "app/shell/PlaceholderScreen.h"

namespace tallowmere {

// The list of units kept offline. Its rows come with the offline-data screens.
class ManageOfflineDataViewController : public PlaceholderScreen {
 public:
  ManageOfflineDataViewController()
      : PlaceholderScreen("ManageOfflineData", "Manage Offline Data") {}
  // The scene "ManageOfflineDataViewController"; a plain controller when the storyboard gives
  // another class.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  std::string_view className() const override {
    return "Tallowmere.ManageOfflineDataViewController";
  }
};

}  // namespace tallowmere
