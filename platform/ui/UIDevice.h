/*
 * Declares the interface idiom and a device object with no fields that reads its model, name and
 * system fields from the current profile on each call, so profile changes show at once.
 */
#pragma once

#include <string>

#include "platform/ui/DeviceProfile.h"

namespace platform::ui {

enum class UIUserInterfaceIdiom { phone = 0, pad = 1 };

// The device, as the current device profile describes it.
class UIDevice {
 public:
  static UIDevice& current();

  UIUserInterfaceIdiom userInterfaceIdiom() const;
  const std::string& model() const { return DeviceProfile::current().model; }
  const std::string& name() const { return DeviceProfile::current().name; }
  const std::string& systemName() const { return DeviceProfile::current().systemName; }
  const std::string& systemVersion() const { return DeviceProfile::current().systemVersion; }
};

}  // namespace platform::ui
