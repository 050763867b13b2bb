/*
 * Keeps one shared device value and interface orientation behind a single mutex.
 * attemptRotationToDeviceOrientation copies the device value and the supported-orientations
 * callback, asks the callback outside the lock, then looks the device value up in kTurns. When
 * that row's mask bit is allowed, it stores the row's interface orientation. Device values with no
 * row, such as unknown, faceUp, faceDown or any other int, leave the interface unchanged.
 */
#include "platform/ui/DeviceOrientation.h"

#include <array>
#include <utility>

namespace platform::ui {

namespace {

// One row of the device-to-interface table, with the interface orientation's mask bit.
struct Turn {
  UIDeviceOrientation device;
  UIInterfaceOrientation interface;
  std::uint32_t mask;
};

// Holding the device landscape-left turns the interface landscape-right, and back.
constexpr std::array<Turn, 4> kTurns = {{
    {UIDeviceOrientation::portrait, UIInterfaceOrientation::portrait,
     UIInterfaceOrientationMask::portrait},
    {UIDeviceOrientation::portraitUpsideDown, UIInterfaceOrientation::portraitUpsideDown,
     UIInterfaceOrientationMask::portraitUpsideDown},
    {UIDeviceOrientation::landscapeLeft, UIInterfaceOrientation::landscapeRight,
     UIInterfaceOrientationMask::landscapeRight},
    {UIDeviceOrientation::landscapeRight, UIInterfaceOrientation::landscapeLeft,
     UIInterfaceOrientationMask::landscapeLeft},
}};

}  // namespace

DeviceOrientation& DeviceOrientation::shared() {
  // A function-local static, so it is built once, on first use.
  static DeviceOrientation orientation;
  return orientation;
}

int DeviceOrientation::orientationValue() const {
  std::lock_guard lock(mutex_);
  return deviceValue_;
}

void DeviceOrientation::setOrientationValue(int value) {
  std::lock_guard lock(mutex_);
  deviceValue_ = value;
}

UIInterfaceOrientation DeviceOrientation::interfaceOrientation() const {
  std::lock_guard lock(mutex_);
  return interface_;
}

void DeviceOrientation::setSupportedInterfaceOrientations(SupportedOrientations supported) {
  std::lock_guard lock(mutex_);
  supported_ = std::move(supported);
}

void DeviceOrientation::attemptRotationToDeviceOrientation() {
  SupportedOrientations supported;
  int device = 0;
  {
    std::lock_guard lock(mutex_);
    supported = supported_;
    device = deviceValue_;
  }
  // Asked without the lock: the answer may read app state that takes locks of its own.
  const std::uint32_t allowed = supported ? supported() : UIInterfaceOrientationMask::all;
  for (const auto& turn : kTurns) {
    if (static_cast<int>(turn.device) != device) continue;
    // Each device value has one row, so the first match settles the outcome.
    if ((allowed & turn.mask) == 0) return;
    std::lock_guard lock(mutex_);
    interface_ = turn.interface;
    return;
  }
}

void DeviceOrientation::resetForTesting() {
  std::lock_guard lock(mutex_);
  deviceValue_ = static_cast<int>(UIDeviceOrientation::portrait);
  interface_ = UIInterfaceOrientation::portrait;
  supported_ = nullptr;
}

}  // namespace platform::ui
