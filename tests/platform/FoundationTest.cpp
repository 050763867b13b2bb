/*
 * Checks small foundation helpers. Bundle info lookups must agree with the version accessors, and
 * unknown keys must give no value. Console capture collects lines printed from any thread. A
 * pinned clock holds until it is cleared. The Base64 codec is run over a table of round trips and
 * a set of malformed inputs.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/foundation/Base64.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Console.h"
#include "tests/support/ConsoleCapture.h"

namespace {

TEST(BundleTest, InfoValuesComeFromTheBuild) {
  const auto& bundle = platform::Bundle::main();
  EXPECT_EQ(bundle.infoValue("CFBundleShortVersionString"), bundle.shortVersion());
  EXPECT_EQ(bundle.infoValue("CFBundleVersion"), bundle.buildVersion());
  EXPECT_EQ(bundle.infoValue("CFBundleIdentifier"), "com.tallowmere.app");
  EXPECT_FALSE(bundle.shortVersion().empty());
  EXPECT_FALSE(bundle.buildVersion().empty());
  // An unknown key gives no value at all, not an empty string.
  EXPECT_EQ(bundle.infoValue("NoSuchKey"), std::nullopt);
}

TEST(ConsoleTest, CaptureCollectsLinesFromAnyThread) {
  tests::ConsoleCapture capture;
  platform::console::print("deinit");
  // Joining before reading the lines makes sure the worker's line has been printed.
  std::thread([] { platform::console::print("from worker"); }).join();
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"deinit", "from worker"}));
}

TEST(ClockTest, PinnedNowHoldsUntilReset) {
  using namespace std::chrono;
  const system_clock::time_point pinned{seconds{1709647407}};
  platform::Clock::setNowForTesting(pinned);
  EXPECT_EQ(platform::Clock::now(), pinned);
  // Passing nullopt removes the pin, so now() returns to real time, which is later than the pinned
  // value.
  platform::Clock::setNowForTesting(std::nullopt);
  EXPECT_GT(platform::Clock::now(), pinned);
}

struct Base64Case {
  std::vector<std::uint8_t> bytes;
  std::string text;
};

class Base64RoundTrip : public ::testing::TestWithParam<Base64Case> {};

TEST_P(Base64RoundTrip, EncodesAndDecodes) {
  EXPECT_EQ(platform::base64Encode(GetParam().bytes), GetParam().text);
  EXPECT_EQ(platform::base64Decode(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, Base64RoundTrip,
                         ::testing::Values(Base64Case{{}, ""}, Base64Case{{'f'}, "Zg=="},
                                           Base64Case{{'f', 'o'}, "Zm8="},
                                           Base64Case{{'f', 'o', 'o'}, "Zm9v"},
                                           Base64Case{{0x00, 0xfb, 0xff, 0x10}, "APv/EA=="}));

TEST(Base64Test, RejectsMalformedText) {
  // The bad inputs are a length that is not a multiple of four, a character outside the alphabet,
  // too much padding, and padding at the start.
  for (const std::string bad : {"Zg=", "Zm9v!A==", "Z===", "=Zg="})
    EXPECT_EQ(platform::base64Decode(bad), std::nullopt) << bad;
}

}  // namespace
