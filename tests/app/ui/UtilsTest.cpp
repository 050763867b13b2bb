/*
 * Tests `Utils`' screen-based font scaling, its one-time reading of the screen, server-date
 * conversion into the signed-in user's zone, and text height measurement. `useScreen` installs a
 * device profile and then resets `Utils`, because `Utils` keeps the screen it read first.
 * `signInWithZone` saves a user whose short zone name decides which zone dates are converted into.
 */
#include "app/core/AppManager.h"
#include "app/ui/Utils.h"
#include "platform/text/TimeZone.h"
#include "platform/ui/DeviceProfile.h"
#include "tests/app/ui/UiFixture.h"

namespace tests {
namespace {

using namespace tallowmere;
namespace ui = platform::ui;

class UtilsTest : public UiTest {
 protected:
  // The device zone is overridden in one test, so it is cleared here to keep it from leaking into
  // later tests.
  ~UtilsTest() override { platform::text::TimeZone::setCurrentForTesting(std::nullopt); }
  static void useScreen(double width, ui::DeviceProfile::Idiom idiom) {
    ui::DeviceProfile profile;
    profile.screenSize = {width, 1000};
    profile.idiom = idiom;
    ui::DeviceProfile::setCurrent(profile);
    // Without this reset `Utils` would go on using the screen it read earlier, as
    // `ScreenIsReadOnce` shows.
    Utils::resetForTesting();
  }
  static void signInWithZone(const std::string& zone) {
    LoginDetails user;
    user.userId = 7;
    user.shortTimeZone = zone;
    AppManager::shared().saveUser(user, std::nullopt, "");
  }
};

TEST_F(UtilsTest, FontSizesFollowTheScreen) {
  struct Case {
    double width;
    ui::DeviceProfile::Idiom idiom;
    double scaled;
  };
  // On phones the size scales by width over 375, for example 16 × 320 / 375 = 13.653 and 16 × 414
  // / 375 = 17.664. The pad case does not follow that ratio, because 16 × 768 / 375 would be
  // 32.768.
  const Case cases[] = {
      {320, ui::DeviceProfile::Idiom::phone, 13.653333333333334},
      {375, ui::DeviceProfile::Idiom::phone, 16},
      {414, ui::DeviceProfile::Idiom::phone, 17.664},
      {768, ui::DeviceProfile::Idiom::pad, 20.096},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    useScreen(c.width, c.idiom);
    EXPECT_NEAR(Utils::scaledSize(16), c.scaled, 1e-9);
    const auto font = Utils::scaledFont("Helvetica-Bold", 16);
    EXPECT_EQ(font.fontName(), "Helvetica-Bold");
    EXPECT_NEAR(font.pointSize(), c.scaled, 1e-9);
  }
}

TEST_F(UtilsTest, UnknownFaceFallsBackToTheSystemFontUnscaled) {
  useScreen(320, ui::DeviceProfile::Idiom::phone);
  const auto font = Utils::scaledFont("Papyrus-Condensed", 16);
  EXPECT_EQ(font, ui::UIFont::systemFont(16));
}

TEST_F(UtilsTest, ScreenIsReadOnce) {
  useScreen(320, ui::DeviceProfile::Idiom::phone);
  EXPECT_EQ(Utils::screenWidth(), 320);
  // The new profile is ignored because no reset followed it, so both the width and the idiom stay
  // as first read.
  ui::DeviceProfile::setCurrent(ui::DeviceProfile::pad());
  EXPECT_EQ(Utils::screenWidth(), 320);
  EXPECT_FALSE(Utils::isPad());
}

TEST_F(UtilsTest, ServerDatesInTheUsersZone) {
  const std::string format = "yyyy-MM-dd HH:mm";
  EXPECT_EQ(Utils::serverDateToLocalString("2024-03-05T23:30:00", format), "2024-03-05 23:30")
      << "no user: UTC";
  signInWithZone("Asia/Kolkata");
  // Kolkata is five and a half hours ahead of UTC, so 23:30 rolls over to 05:00 the next day.
  EXPECT_EQ(Utils::serverDateToLocalString("2024-03-05T23:30:00", format), "2024-03-06 05:00");
  signInWithZone("IST");
  EXPECT_EQ(Utils::serverDateToLocalString("2024-03-05T23:30:00", format), "2024-03-06 05:00")
      << "a zone abbreviation";
  platform::text::TimeZone::setCurrentForTesting(
      platform::text::TimeZone::withIdentifier("America/New_York"));
  // An unknown name falls back to the device zone; with New York five hours behind UTC on that
  // day, 23:30 becomes 18:30.
  signInWithZone("Middle/Earth");
  EXPECT_EQ(Utils::serverDateToLocalString("2024-03-05T23:30:00", format), "2024-03-05 18:30")
      << "an unknown zone leaves the device's";
  // Fractional seconds, a trailing zone letter, empty text and a placeholder all fail to parse and
  // come back as "N/A".
  for (const auto* unreadable : {"2024-03-05T23:30:00.123", "2024-03-05T23:30:00Z", "", "N/A"}) {
    EXPECT_EQ(Utils::serverDateToLocalString(unreadable, format), "N/A") << unreadable;
  }
}

TEST_F(UtilsTest, LabelHeights) {
  // Built-in metrics: a character is half the point size wide, a line 1.2 times it tall.
  const auto font = ui::UIFont::systemFont(10);
  EXPECT_EQ(Utils::calculateLabelHeight("", font, 50), 0);
  // A 10-point font gives 5-wide characters and 12-high lines, so a width of 50 holds 10
  // characters. Four characters make one line (12), 14 characters wrap to two (24), and 24
  // characters wrap to three (36).
  EXPECT_EQ(Utils::calculateLabelHeight("aaaa", font, 50), 12);
  EXPECT_EQ(Utils::calculateLabelHeight("aaaa bbbb cccc", font, 50), 24);
  EXPECT_EQ(Utils::heightForLabel("aaaa bbbb cccc dddd eeee", font, 50), 36);
}

}  // namespace
}  // namespace tests
