#include "platform/ui/DeviceProfile.h"

namespace platform::ui {
namespace {

DeviceProfile& stored() {
  static DeviceProfile profile = DeviceProfile::phone();
  return profile;
}

}  // namespace

DeviceProfile DeviceProfile::phone() { return {}; }

DeviceProfile DeviceProfile::notchedPhone() {
  DeviceProfile profile;
  profile.screenSize = {375, 812};
  profile.scale = 3;
  profile.safeAreaInsets = {44, 0, 34, 0};
  return profile;
}

DeviceProfile DeviceProfile::pad() {
  DeviceProfile profile;
  profile.screenSize = {768, 1024};
  profile.idiom = Idiom::pad;
  profile.model = "iPad";
  profile.name = "Tallowmere Pad";
  return profile;
}

const DeviceProfile& DeviceProfile::current() { return stored(); }
void DeviceProfile::setCurrent(DeviceProfile profile) { stored() = std::move(profile); }
void DeviceProfile::resetForTesting() { stored() = phone(); }

}  // namespace platform::ui
