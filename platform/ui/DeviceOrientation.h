#pragma once

#include <cstdint>
#include <functional>
#include <mutex>

namespace platform::ui {

enum class UIDeviceOrientation : int {
  unknown = 0,
  portrait = 1,
  portraitUpsideDown = 2,
  landscapeLeft = 3,
  landscapeRight = 4,
  faceUp = 5,
  faceDown = 6,
};

enum class UIInterfaceOrientation : int {
  unknown = 0,
  portrait = 1,
  portraitUpsideDown = 2,
  landscapeLeft = 4,
  landscapeRight = 3,
};

// Bits of the orientations an app allows.
namespace UIInterfaceOrientationMask {
inline constexpr std::uint32_t portrait = 1u << 1;
inline constexpr std::uint32_t portraitUpsideDown = 1u << 2;
inline constexpr std::uint32_t landscapeRight = 1u << 3;
inline constexpr std::uint32_t landscapeLeft = 1u << 4;
inline constexpr std::uint32_t all = portrait | portraitUpsideDown | landscapeLeft | landscapeRight;
}  // namespace UIInterfaceOrientationMask

// How the device is held and which way the interface is turned. The device's orientation is a
// value that may be set (the device's "orientation" key); the interface turns to it when asked
// to attempt a rotation and the app allows that orientation.
class DeviceOrientation {
 public:
  using SupportedOrientations = std::function<std::uint32_t()>;

  static DeviceOrientation& shared();

  // The raw value of the device's "orientation" key (a UIDeviceOrientation value).
  int orientationValue() const;
  void setOrientationValue(int value);
  UIInterfaceOrientation interfaceOrientation() const;

  // The app's answer to which orientations it allows (the application delegate's); all when
  // none is set.
  void setSupportedInterfaceOrientations(SupportedOrientations supported);
  // Turns the interface to the device's orientation when it is a portrait or landscape one that
  // the app allows; otherwise nothing changes.
  void attemptRotationToDeviceOrientation();

  // Portrait device and interface, every orientation allowed.
  void resetForTesting();

 private:
  mutable std::mutex mutex_;
  int deviceValue_ = static_cast<int>(UIDeviceOrientation::portrait);
  UIInterfaceOrientation interface_ = UIInterfaceOrientation::portrait;
  SupportedOrientations supported_;
};

}  // namespace platform::ui
