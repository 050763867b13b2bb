#include "tests/support/DeviceChoice.h"

#include "app/ui/Utils.h"
#include "platform/ui/DeviceProfile.h"

namespace tests {

namespace ui = platform::ui;

// Utils is reset after the profile changes so its screen-scaled sizes are worked out again for the
// new device; any name but "pad" gives a phone.
DeviceChoice::DeviceChoice(std::string_view device) {
  ui::DeviceProfile::setCurrent(device == "pad" ? ui::DeviceProfile::pad()
                                                : ui::DeviceProfile::phone());
  tallowmere::Utils::resetForTesting();
}

// Always ends on a phone, not on whatever profile was set before.
DeviceChoice::~DeviceChoice() {
  ui::DeviceProfile::setCurrent(ui::DeviceProfile::phone());
  tallowmere::Utils::resetForTesting();
}

}  // namespace tests
