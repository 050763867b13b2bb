#include "platform/ui/UIScreen.h"

#include "platform/ui/DeviceProfile.h"

namespace platform::ui {

UIScreen& UIScreen::main() {
  static UIScreen screen;
  return screen;
}

CGRect UIScreen::bounds() const { return {{}, DeviceProfile::current().screenSize}; }

CGFloat UIScreen::scale() const { return DeviceProfile::current().scale; }

}  // namespace platform::ui
