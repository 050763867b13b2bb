/*
 * Serves one shared device object whose answers all come from the current device profile.
 */
#include "platform/ui/UIDevice.h"

namespace platform::ui {

UIDevice& UIDevice::current() {
  static UIDevice device;
  return device;
}

// Any idiom but pad reads as phone.
UIUserInterfaceIdiom UIDevice::userInterfaceIdiom() const {
  return DeviceProfile::current().idiom == DeviceProfile::Idiom::pad ? UIUserInterfaceIdiom::pad
                                                                     : UIUserInterfaceIdiom::phone;
}

}  // namespace platform::ui
