#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::ui {
class UIDevice;
}

namespace corvina {

// The device model Corvina runs on, found from its model identifier, with a display name for
// people to read. On Linux the identifier is uname's machine name ("x86_64" reads as the
// simulator, "aarch64" as not available) unless SIMULATOR_MODEL_IDENTIFIER names one.
class DeviceType {
 public:
  enum Case : unsigned char {
    iPhone2G,
    iPhone3G,
    iPhone3GS,
    iPhone4,
    iPhone4S,
    iPhone5,
    iPhone5C,
    iPhone5S,
    iPhone6,
    iPhone6Plus,
    iPhone6S,
    iPhone6SPlus,
    iPhoneSE,
    iPhoneSE3,
    iPhone7,
    iPhone7Plus,
    iPhone8,
    iPhone8Plus,
    iPhoneX,
    iPhoneXS,
    iPhoneXSMax,
    iPhoneXR,
    iPhone11,
    iPhone11Pro,
    iPhone11ProMax,
    iPhone12,
    iPhone12Pro,
    iPhone12ProMax,
    iPhone12Mini,
    iPhone13Mini,
    iPhone13,
    iPhone13Pro,
    iPhone13ProMax,
    iPhoneSEGen2,
    iPodTouch1G,
    iPodTouch2G,
    iPodTouch3G,
    iPodTouch4G,
    iPodTouch5G,
    iPodTouch6G,
    iPodTouch7G,
    iPad,
    iPad2,
    iPad3,
    iPad4,
    iPad5,
    iPad6,
    iPad7,
    iPad8,
    iPad9,
    iPad10,
    iPadMini,
    iPadMiniRetina,
    iPadMini3,
    iPadMini4,
    iPadMini5,
    iPadMini6,
    iPadAir,
    iPadAir2,
    iPadAir3,
    iPadAir4,
    iPadAir5,
    iPadPro9Inch,
    iPadPro10p5Inch,
    iPadPro11Inch,
    iPadPro12Inch,
    simulator,
    notAvailable,
    iPhone14,
    iPhone14Plus,
    iPhone14Pro,
    iPhone14ProMax,
  };

  constexpr DeviceType(Case value) : value_(value) {}

  // The running device's type, read afresh on every call.
  static DeviceType current();
  // The first case, in declaration order, listing `identifier`; notAvailable when none does.
  static DeviceType fromIdentifier(std::string_view identifier);
  // The case named exactly `rawValue`.
  static std::optional<DeviceType> fromRawValue(std::string_view rawValue);
  // All 72 cases in declaration order.
  static std::span<const DeviceType> allCases();
  // A kernel machine field as text: every byte that is not zero, wherever zeros stand.
  static std::string identifierFromMachineField(std::span<const char> field);

  Case value() const { return value_; }
  std::string_view rawValue() const;
  std::string_view displayName() const;
  std::span<const std::string_view> identifiers() const;

  bool operator==(const DeviceType&) const = default;

 private:
  Case value_;
};

// Conveniences on the platform's device object.
// The same as DeviceType::current(), whichever device object is asked.
DeviceType deviceType(const platform::ui::UIDevice& device);
// Whether the application's key window has a bottom safe-area inset (a home indicator in place
// of a home button); false without a key window.
bool hasNotch(const platform::ui::UIDevice& device);

}  // namespace corvina

template <>
struct std::hash<corvina::DeviceType> {
  size_t operator()(const corvina::DeviceType& type) const {
    return std::hash<std::string_view>()(type.rawValue());
  }
};
