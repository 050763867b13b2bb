#include "platform/ui/DeviceProfile.h"

#include <mutex>

namespace platform::ui {
namespace {

DeviceProfile& stored() {
  static DeviceProfile profile = DeviceProfile::phone();
  return profile;
}

// Held while the profile is replaced or copied; main-queue readers of current() need no lock,
// since only the main queue replaces it.
std::mutex& storedMutex() {
  static std::mutex mutex;
  return mutex;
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

DeviceProfile DeviceProfile::snapshot() {
  std::lock_guard lock(storedMutex());
  return stored();
}

void DeviceProfile::setCurrent(DeviceProfile profile) {
  std::lock_guard lock(storedMutex());
  stored() = std::move(profile);
}

void DeviceProfile::resetForTesting() { setCurrent(phone()); }

}  // namespace platform::ui
