#pragma once

#include <string>

#include "platform/ui/Geometry.h"

namespace platform::ui {

// The device the app believes it runs on: screen size and scale, phone or pad, the safe-area
// insets a notch brings. UIScreen and UIDevice read it; tests and the front end choose it.
struct DeviceProfile {
  enum class Idiom { phone = 0, pad = 1 };

  CGSize screenSize{375, 667};
  CGFloat scale = 2;
  Idiom idiom = Idiom::phone;
  // The status bar's (and notch's) top inset and the home indicator's bottom inset.
  UIEdgeInsets safeAreaInsets{20, 0, 0, 0};
  std::string model = "iPhone";
  std::string name = "Tallowmere Phone";
  std::string systemName = "iOS";
  std::string systemVersion = "16.0";

  bool hasNotch() const { return safeAreaInsets.top >= 44; }

  static DeviceProfile phone();
  static DeviceProfile notchedPhone();
  static DeviceProfile pad();

  // The profile in use, for the main queue. Set it on the main queue only.
  static const DeviceProfile& current();
  // A copy of the profile in use, safe from any thread (diagnostics read the screen off the
  // main queue).
  static DeviceProfile snapshot();
  static void setCurrent(DeviceProfile profile);
  // Back to the plain phone.
  static void resetForTesting();
};

}  // namespace platform::ui
