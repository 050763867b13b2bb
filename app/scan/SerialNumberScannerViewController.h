#pragma once

#include <memory>

#include "app/shell/PlaceholderScreen.h"

namespace tallowmere {

// The barcode and serial-number scan screen. The camera and its look-ups come with scanning.
class SerialNumberScannerViewController : public PlaceholderScreen {
 public:
  SerialNumberScannerViewController() : PlaceholderScreen("ScanBarcode", "Scan Barcode") {}
  // The scene "SerialNumberScannerViewController"; a plain controller when the storyboard gives
  // another class.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  std::string_view className() const override {
    return "Tallowmere.SerialNumberScannerViewController";
  }
};

}  // namespace tallowmere
