/*
 * Checks how device models are identified. DeviceType maps a model identifier string, a raw case
 * name or a zero-padded machine field to one of its cases, and each case carries a display name
 * and a list of identifiers. current() reads SIMULATOR_MODEL_IDENTIFIER from the environment, so
 * the tests that set it unset it again before they end. The notch test shows one window per device
 * profile inside a UI test environment and asks hasNotch of the shared device object.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <unordered_set>

#include "corvina/Utility/LogSupport/DeviceType.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/UITesting.h"

namespace tests {
namespace {

using corvina::DeviceType;

// Lookup is exact. A lowercase first letter, a trailing blank, an empty string or an unlisted
// architecture all fall to notAvailable, while "x86_64" alone means the simulator.
TEST(DeviceTypeTest, IdentifierLookup) {
  const struct {
    const char* identifier;
    DeviceType type;
    const char* displayName;
  } cases[] = {
      {"iPhone14,5", DeviceType::iPhone13, "iPhone 13"},
      {"iPhone14,7", DeviceType::iPhone14, "iPhone14"},
      {"iPhone14,4", DeviceType::iPhone13Mini, "iPhone 13 mini"},
      {"iPad13,10", DeviceType::iPadPro12Inch, "iPad Pro 12 Inch"},
      {"iPod9,1", DeviceType::iPodTouch7G, "iPod Touch 7G"},
      {"iPhone12,8", DeviceType::iPhoneSEGen2, "iPhone SE (2nd Gen)"},
      {"x86_64", DeviceType::simulator, "Simulator"},
      {"arm64", DeviceType::notAvailable, "Not Available"},
      {"", DeviceType::notAvailable, "Not Available"},
      {"iphone14,7", DeviceType::notAvailable, "Not Available"},
      {"iPhone14,7 ", DeviceType::notAvailable, "Not Available"},
  };
  for (const auto& c : cases) {
    const auto type = DeviceType::fromIdentifier(c.identifier);
    EXPECT_EQ(type, c.type) << c.identifier;
    // Display names are compared verbatim, so the one for "iPhone14,7" has no blank between name
    // and number, unlike its neighbours.
    EXPECT_EQ(type.displayName(), c.displayName) << c.identifier;
  }
}

TEST(DeviceTypeTest, CurrentPrefersTheSimulatedModel) {
  ::setenv("SIMULATOR_MODEL_IDENTIFIER", "iPad14,1", 1);
  EXPECT_EQ(DeviceType::current(), DeviceType::iPadMini6);
  ::setenv("SIMULATOR_MODEL_IDENTIFIER", "", 1);
  EXPECT_EQ(DeviceType::current(), DeviceType::notAvailable);
  ::unsetenv("SIMULATOR_MODEL_IDENTIFIER");
}

TEST(DeviceTypeTest, DeviceObjectAnswersTheCurrentType) {
  ::setenv("SIMULATOR_MODEL_IDENTIFIER", "iPhone14,7", 1);
  EXPECT_EQ(corvina::deviceType(platform::ui::UIDevice::current()), DeviceType::iPhone14);
  ::unsetenv("SIMULATOR_MODEL_IDENTIFIER");
  // With the variable gone, the device object agrees with current(), whatever the host machine
  // reports.
  EXPECT_EQ(corvina::deviceType(platform::ui::UIDevice::current()), DeviceType::current());
}

TEST(DeviceTypeTest, NotchIsABottomInsetOfTheKeyWindow) {
  using platform::ui::DeviceProfile;
  platform::ui::testing::UITestEnvironment ui;
  const auto& device = platform::ui::UIDevice::current();
  // Before any window is shown, hasNotch answers false.
  EXPECT_FALSE(corvina::hasNotch(device));  // no key window

  struct Case {
    const char* name;
    DeviceProfile profile;
    bool notch;
  };
  const Case cases[] = {
      {"home button", DeviceProfile::phone(), false},
      {"home indicator", DeviceProfile::notchedPhone(), true},
      {"pad", DeviceProfile::pad(), false},
  };
  for (const Case& c : cases) {
    DeviceProfile::setCurrent(c.profile);
    const auto window =
        platform::ui::testing::showInWindow(std::make_shared<platform::ui::UIViewController>());
    EXPECT_EQ(corvina::hasNotch(device), c.notch) << c.name;
  }
}

TEST(DeviceTypeTest, MachineFieldSkipsEveryZeroByte) {
  // The field is zero-filled, like a 256-byte machine name whose text ends early.
  std::array<char, 256> field{};
  std::string_view text = "x86_64";
  std::copy(text.begin(), text.end(), field.begin());
  EXPECT_EQ(DeviceType::fromIdentifier(DeviceType::identifierFromMachineField(field)),
            DeviceType::simulator);
  // A byte after a run of zeros still counts, because zeros are dropped rather than taken as the
  // end. So 'Z' at index 100 is appended to give "x86_64Z".
  field[100] = 'Z';
  EXPECT_EQ(DeviceType::identifierFromMachineField(field), "x86_64Z");
}

TEST(DeviceTypeTest, RawValuesAndTheTable) {
  // fromRawValue matches the case's own spelling, case-sensitively, and never display names, so
  // "Simulator" and "iPhone 13" find nothing.
  EXPECT_EQ(DeviceType::fromRawValue("simulator"), DeviceType::simulator);
  EXPECT_EQ(DeviceType::fromRawValue("iPhone6SPlus"), DeviceType::iPhone6SPlus);
  EXPECT_FALSE(DeviceType::fromRawValue("Simulator"));
  EXPECT_FALSE(DeviceType::fromRawValue("iPhone 13"));

  const auto all = DeviceType::allCases();
  // The table holds 72 cases in a fixed order: notAvailable sits at index 67 and a later model
  // comes last.
  ASSERT_EQ(all.size(), 72u);
  EXPECT_EQ(all[67], DeviceType::notAvailable);
  EXPECT_EQ(all.back(), DeviceType::iPhone14ProMax);
  EXPECT_TRUE(DeviceType(DeviceType::notAvailable).identifiers().empty());

  std::unordered_set<std::string_view> identifiers;
  std::unordered_set<DeviceType> types;
  for (size_t i = 0; i < all.size(); ++i) {
    // value() is each case's index in allCases(), and each raw value round-trips back to its case.
    EXPECT_EQ(all[i].value(), i);
    EXPECT_EQ(DeviceType::fromRawValue(all[i].rawValue()), all[i]);
    if (all[i] != DeviceType::notAvailable) {
      EXPECT_FALSE(all[i].identifiers().empty());
    }
    for (const auto identifier : all[i].identifiers()) identifiers.insert(identifier);
    types.insert(all[i]);
  }
  EXPECT_EQ(identifiers.size(), 140u);  // no identifier belongs to two cases
  EXPECT_EQ(types.size(), 72u);
}

}  // namespace
}  // namespace tests
