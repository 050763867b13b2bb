/*
 * Checks the user-journey log written through the shared log manager. A fixed clock and the en_US
 * locale make each timestamp predictable. Journey lines are tab-separated into timestamp, employee
 * code, user name and event text, and the code and name fields are left empty until a user is
 * saved.
 */
#include <regex>

#include "app/core/LogManager.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/PrivateFiles.h"
#include "platform/text/DateFormatter.h"
#include "tests/app/core/AppStateFixture.h"

namespace {

using tallowmere::LogManager;

class LogManagerTest : public tests::AppStateTest {
 protected:
  LogManagerTest() {
    platform::text::setDefaultLocaleForTesting("en_US");
    // 2024-03-05 14:07:09 UTC
    platform::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(1709647629));
  }
  ~LogManagerTest() override {
    platform::Clock::setNowForTesting(std::nullopt);
    platform::text::setDefaultLocaleForTesting(std::nullopt);
  }
  // A missing journey file reads as an empty string, so the comparison fails with a readable
  // difference instead of stopping the test.
  std::string journey() {
    const auto file =
        corvina::CorvinaLogManager::shared().logFilePath(corvina::CorvinaLogManager::userJourney);
    return platform::readWholeFile(file).value_or("");
  }
};

TEST_F(LogManagerTest, JourneyLinesCarryTheStoredUsersCodeAndUserName) {
  LogManager::shared().logUserEvent("Network Status Changed: unknown");
  manager.saveUser(tests::sampleUser(), std::nullopt, "");
  LogManager::shared().logUserEvent("API_Success: GetAppVersions");

  // The first line was logged before any user was saved, so its code and name fields are empty,
  // which gives three tabs. The logged "API_Success" text is written with a space in place of the
  // underscore.
  EXPECT_EQ(journey(),
            "2024-Mar-05 14:07:09 +0000\t\t\tNetwork Status Changed: unknown\n"
            "2024-Mar-05 14:07:09 +0000\tEMP-17\tjdoe\tAPI Success: GetAppVersions\n");
}

TEST_F(LogManagerTest, UtcTimestampPattern) {
  // Year, abbreviated month name, day, time, then a +0000 offset; the month name depends on the
  // locale set in the fixture.
  EXPECT_EQ(LogManager::utcTimestamp(), "2024-Mar-05 14:07:09 +0000");
}

}  // namespace
