#pragma once

#include <memory>

#include "app/shell/PlaceholderScreen.h"

namespace tallowmere {

// The cycle-count scan screen. The camera and the count come with scanning.
class CycleCountScannerViewController : public PlaceholderScreen {
 public:
  CycleCountScannerViewController() : PlaceholderScreen("CycleCount", "Cycle Count") {}
  // The scene "CycleCountScannerViewController"; a plain controller when the storyboard gives
  // another class.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  std::string_view className() const override {
    return "Tallowmere.CycleCountScannerViewController";
  }
};

}  // namespace tallowmere
