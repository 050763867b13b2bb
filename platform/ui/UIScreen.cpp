/*
 * Reads size and scale from DeviceProfile::snapshot() on each call; main() returns one
 * function-local static screen.
 */
#include "platform/ui/UIScreen.h"

#include "platform/ui/DeviceProfile.h"

namespace platform::ui {

UIScreen& UIScreen::main() {
  static UIScreen screen;
  return screen;
}

CGRect UIScreen::bounds() const { return {{}, DeviceProfile::snapshot().screenSize}; }

CGRect UIScreen::nativeBounds() const {
  const DeviceProfile profile = DeviceProfile::snapshot();
  // Pixels are points times scale: 390 by 844 points at scale 3 give 1170 by 2532.
  return {0, 0, profile.screenSize.width * profile.scale,
          profile.screenSize.height * profile.scale};
}

CGFloat UIScreen::scale() const { return DeviceProfile::snapshot().scale; }

}  // namespace platform::ui
