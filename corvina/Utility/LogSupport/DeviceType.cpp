/*
 * Maps model identifiers to device cases through two constexpr tables. kIdentifiers holds every
 * identifier string, and kModels, indexed by Case, gives each case its raw value, display name and
 * a slice of kIdentifiers. kAllCases holds one DeviceType per kModels row, so lookups by
 * identifier or raw value are linear scans in declaration order. current() takes the identifier
 * from SIMULATOR_MODEL_IDENTIFIER when it is set, otherwise from uname's machine field. The
 * device-object helpers ignore the object they are given.
 */
#include "corvina/Utility/LogSupport/DeviceType.h"

#include <sys/utsname.h>

#include <array>
#include <cstdlib>
#include <utility>

#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindow.h"

namespace corvina {
namespace {

// One row per Case; identifiers views a slice of the static kIdentifiers array, so the span stays
// valid for the whole program.
struct Model {
  std::string_view rawValue;
  std::string_view displayName;
  std::span<const std::string_view> identifiers;
};

// The identifiers of every case, in declaration order; kModels points into it.
constexpr std::array<std::string_view, 140> kIdentifiers{
    "iPhone1,1",  "iPhone1,2",  "iPhone2,1",  "iPhone3,1",  "iPhone3,2",  "iPhone3,3",
    "iPhone4,1",  "iPhone5,1",  "iPhone5,2",  "iPhone5,3",  "iPhone5,4",  "iPhone6,1",
    "iPhone6,2",  "iPhone7,2",  "iPhone7,1",  "iPhone8,1",  "iPhone8,2",  "iPhone8,4",
    "iPhone14,6", "iPhone9,1",  "iPhone9,3",  "iPhone9,2",  "iPhone9,4",  "iPhone10,1",
    "iPhone10,4", "iPhone10,2", "iPhone10,5", "iPhone10,3", "iPhone10,6", "iPhone11,2",
    "iPhone11,4", "iPhone11,6", "iPhone11,8", "iPhone12,1", "iPhone12,3", "iPhone12,5",
    "iPhone13,2", "iPhone13,3", "iPhone13,4", "iPhone13,1", "iPhone14,4", "iPhone14,5",
    "iPhone14,2", "iPhone14,3", "iPhone12,8", "iPod1,1",    "iPod2,1",    "iPod3,1",
    "iPod4,1",    "iPod5,1",    "iPod7,1",    "iPod9,1",    "iPad1,1",    "iPad1,2",
    "iPad2,1",    "iPad2,2",    "iPad2,3",    "iPad2,4",    "iPad3,1",    "iPad3,2",
    "iPad3,3",    "iPad3,4",    "iPad3,5",    "iPad3,6",    "iPad6,11",   "iPad6,12",
    "iPad7,5",    "iPad7,6",    "iPad7,11",   "iPad7,12",   "iPad11,6",   "iPad11,7",
    "iPad12,1",   "iPad12,2",   "iPad13,18",  "iPad13,19",  "iPad2,5",    "iPad2,6",
    "iPad2,7",    "iPad4,4",    "iPad4,5",    "iPad4,6",    "iPad4,7",    "iPad4,8",
    "iPad4,9",    "iPad5,1",    "iPad5,2",    "iPad11,1",   "iPad11,2",   "iPad14,1",
    "iPad14,2",   "iPad4,1",    "iPad4,2",    "iPad4,3",    "iPad5,3",    "iPad5,4",
    "iPad11,3",   "iPad11,4",   "iPad13,1",   "iPad13,2",   "iPad13,16",  "iPad13,17",
    "iPad6,3",    "iPad6,4",    "iPad7,3",    "iPad7,4",    "iPad8,1",    "iPad8,2",
    "iPad8,3",    "iPad8,4",    "iPad8,9",    "iPad8,10",   "iPad13,4",   "iPad13,5",
    "iPad13,6",   "iPad13,7",   "iPad14,3",   "iPad14,4",   "iPad6,7",    "iPad6,8",
    "iPad7,1",    "iPad7,2",    "iPad8,5",    "iPad8,6",    "iPad8,7",    "iPad8,8",
    "iPad8,11",   "iPad8,12",   "iPad13,8",   "iPad13,9",   "iPad13,10",  "iPad13,11",
    "iPad14,5",   "iPad14,6",   "i386",       "x86_64",     "iPhone14,7", "iPhone14,8",
    "iPhone15,2", "iPhone15,3",
};

// Returns the slice [first, first + count) of kIdentifiers. For example, ids(3, 3) covers indexes
// 3 to 5, which are "iPhone3,1" to "iPhone3,3".
constexpr std::span<const std::string_view> ids(size_t first, size_t count) {
  return std::span<const std::string_view>(kIdentifiers).subspan(first, count);
}

// Row order must match the Case enumerators, because rawValue, displayName and identifiers index
// this array by value_. Slices are laid end to end: iPhone4 starts at 3 with 3 entries, so
// iPhone4S starts at 6. notAvailable has count 0, so its span is empty and no identifier can match
// it; it is only returned as the fallback.
constexpr std::array<Model, 72> kModels{{
    {"iPhone2G", "iPhone 2G", ids(0, 1)},
    {"iPhone3G", "iPhone 3G", ids(1, 1)},
    {"iPhone3GS", "iPhone 3GS", ids(2, 1)},
    {"iPhone4", "iPhone 4", ids(3, 3)},
    {"iPhone4S", "iPhone 4S", ids(6, 1)},
    {"iPhone5", "iPhone 5", ids(7, 2)},
    {"iPhone5C", "iPhone 5C", ids(9, 2)},
    {"iPhone5S", "iPhone 5S", ids(11, 2)},
    {"iPhone6", "iPhone 6", ids(13, 1)},
    {"iPhone6Plus", "iPhone 6 Plus", ids(14, 1)},
    {"iPhone6S", "iPhone 6S", ids(15, 1)},
    {"iPhone6SPlus", "iPhone 6S Plus", ids(16, 1)},
    {"iPhoneSE", "iPhone SE", ids(17, 1)},
    {"iPhoneSE3", "iPhone SE (3rd generation)", ids(18, 1)},
    {"iPhone7", "iPhone 7", ids(19, 2)},
    {"iPhone7Plus", "iPhone 7 Plus", ids(21, 2)},
    {"iPhone8", "iPhone 8", ids(23, 2)},
    {"iPhone8Plus", "iPhone 8 Plus", ids(25, 2)},
    {"iPhoneX", "iPhone X", ids(27, 2)},
    {"iPhoneXS", "iPhone XS", ids(29, 1)},
    {"iPhoneXSMax", "iPhone XS Max", ids(30, 2)},
    {"iPhoneXR", "iPhone XR", ids(32, 1)},
    {"iPhone11", "iPhone 11", ids(33, 1)},
    {"iPhone11Pro", "iPhone 11 Pro", ids(34, 1)},
    {"iPhone11ProMax", "iPhone 11 Pro Max", ids(35, 1)},
    {"iPhone12", "iPhone 12", ids(36, 1)},
    {"iPhone12Pro", "iPhone 12 Pro", ids(37, 1)},
    {"iPhone12ProMax", "iPhone 12 Pro Max", ids(38, 1)},
    {"iPhone12Mini", "iPhone 12 Mini", ids(39, 1)},
    {"iPhone13Mini", "iPhone 13 mini", ids(40, 1)},
    {"iPhone13", "iPhone 13", ids(41, 1)},
    {"iPhone13Pro", "iPhone 13 Pro", ids(42, 1)},
    {"iPhone13ProMax", "iPhone 13 Pro Max", ids(43, 1)},
    {"iPhoneSEGen2", "iPhone SE (2nd Gen)", ids(44, 1)},
    {"iPodTouch1G", "iPod Touch 1G", ids(45, 1)},
    {"iPodTouch2G", "iPod Touch 2G", ids(46, 1)},
    {"iPodTouch3G", "iPod Touch 3G", ids(47, 1)},
    {"iPodTouch4G", "iPod Touch 4G", ids(48, 1)},
    {"iPodTouch5G", "iPod Touch 5G", ids(49, 1)},
    {"iPodTouch6G", "iPod Touch 6G", ids(50, 1)},
    {"iPodTouch7G", "iPod Touch 7G", ids(51, 1)},
    {"iPad", "iPad", ids(52, 2)},
    {"iPad2", "iPad 2", ids(54, 4)},
    {"iPad3", "iPad 3", ids(58, 3)},
    {"iPad4", "iPad 4", ids(61, 3)},
    {"iPad5", "iPad 5", ids(64, 2)},
    {"iPad6", "iPad 6", ids(66, 2)},
    {"iPad7", "iPad 7", ids(68, 2)},
    {"iPad8", "iPad 8", ids(70, 2)},
    {"iPad9", "iPad 9", ids(72, 2)},
    {"iPad10", "iPad 10", ids(74, 2)},
    {"iPadMini", "iPad Mini", ids(76, 3)},
    {"iPadMiniRetina", "iPad Mini Retina", ids(79, 3)},
    {"iPadMini3", "iPad Mini 3", ids(82, 3)},
    {"iPadMini4", "iPad Mini 4", ids(85, 2)},
    {"iPadMini5", "iPad Mini 5", ids(87, 2)},
    {"iPadMini6", "iPad Mini 6", ids(89, 2)},
    {"iPadAir", "iPad Air", ids(91, 3)},
    {"iPadAir2", "iPad Air 2", ids(94, 2)},
    {"iPadAir3", "iPad Air 3", ids(96, 2)},
    {"iPadAir4", "iPad Air 4", ids(98, 2)},
    {"iPadAir5", "iPad Air 5", ids(100, 2)},
    {"iPadPro9Inch", "iPad Pro 9 Inch", ids(102, 2)},
    {"iPadPro10p5Inch", "iPad Pro 10.5 Inch", ids(104, 2)},
    {"iPadPro11Inch", "iPad Pro 11 Inch", ids(106, 12)},
    {"iPadPro12Inch", "iPad Pro 12 Inch", ids(118, 16)},
    {"simulator", "Simulator", ids(134, 2)},
    {"notAvailable", "Not Available", ids(136, 0)},
    {"iPhone14", "iPhone14", ids(136, 1)},
    {"iPhone14Plus", "iPhone 14 Plus", ids(137, 1)},
    {"iPhone14Pro", "iPhone 14 Pro", ids(138, 1)},
    {"iPhone14ProMax", "iPhone 14 Pro Max", ids(139, 1)},
}};

// Expands the pack 0..N-1 into one DeviceType per index by casting each index to Case. This relies
// on the enumerators being numbered from 0 in kModels order.
template <size_t... I>
constexpr std::array<DeviceType, sizeof...(I)> makeAllCases(std::index_sequence<I...>) {
  return {DeviceType(static_cast<DeviceType::Case>(I))...};
}

// The size follows kModels.size(), so a new table row also becomes a new entry in allCases().
constexpr auto kAllCases = makeAllCases(std::make_index_sequence<kModels.size()>());

}  // namespace

// The environment variable wins over uname, and its value is matched verbatim, so an unlisted name
// yields notAvailable.
DeviceType DeviceType::current() {
  if (const char* simulated = std::getenv("SIMULATOR_MODEL_IDENTIFIER")) {
    return fromIdentifier(simulated);
  }
  // The struct is zero-filled before the call; if uname fails, the result is notAvailable rather
  // than a lookup.
  struct utsname names {};
  if (::uname(&names) != 0) return notAvailable;
  // The whole machine array is passed, trailing zeros included; identifierFromMachineField drops
  // them before matching.
  return fromIdentifier(identifierFromMachineField(names.machine));
}

// Comparison is exact and case-sensitive. If an identifier were listed under two cases, the
// earlier case in declaration order would win. For example, "x86_64" matches the simulator row.
DeviceType DeviceType::fromIdentifier(std::string_view identifier) {
  for (const auto type : kAllCases) {
    for (const auto candidate : type.identifiers()) {
      if (candidate == identifier) return type;
    }
  }
  return notAvailable;
}

// Matches the raw value, not the display name: "iPhone4" gives iPhone4, while "iPhone 4" gives
// nullopt.
std::optional<DeviceType> DeviceType::fromRawValue(std::string_view rawValue) {
  for (const auto type : kAllCases) {
    if (type.rawValue() == rawValue) return type;
  }
  return std::nullopt;
}

// The span views the static kAllCases array, so callers may keep it for the program's lifetime.
std::span<const DeviceType> DeviceType::allCases() { return kAllCases; }

// Zero bytes are skipped wherever they stand, not just at the end. For example,
// {'x','8','6','_','6','4',0,0} becomes "x86_64".
std::string DeviceType::identifierFromMachineField(std::span<const char> field) {
  std::string identifier;
  for (const char byte : field) {
    if (byte != 0) identifier.push_back(byte);
  }
  return identifier;
}

// value_ must be one of the 72 enumerators, since it indexes kModels directly.
std::string_view DeviceType::rawValue() const { return kModels[value_].rawValue; }

std::string_view DeviceType::displayName() const { return kModels[value_].displayName; }

std::span<const std::string_view> DeviceType::identifiers() const {
  return kModels[value_].identifiers;
}

// The device argument plays no part; the answer always comes from DeviceType::current().
DeviceType deviceType(const platform::ui::UIDevice& /*device*/) { return DeviceType::current(); }

// Asks the shared application for its key window at call time; any bottom inset above 0 counts.
bool hasNotch(const platform::ui::UIDevice& /*device*/) {
  const auto window = platform::ui::UIApplication::shared().keyWindow();
  return window && window->safeAreaInsets().bottom > 0;
}

}  // namespace corvina
