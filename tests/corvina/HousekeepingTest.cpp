/*
 * Checks the log manager's clean-up, erase, zip deletion and emptiness checks against real files
 * in the fixture's temporary home. Age is faked by moving the pinned clock to a file's creation
 * date plus an offset. The manager then compares file creation times with that clock. Removals are
 * also traced by counting lines in the user-journey log.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "corvina/LogUtility/CorvinaManager.h"
#include "corvina/LogUtility/FileDates.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/foundation/Clock.h"
#include "tests/corvina/LogFixture.h"
#include "tests/support/ConsoleCapture.h"

namespace tests {
namespace {

using corvina::CorvinaLogManager;
using namespace std::chrono_literals;

// 604800 seconds is seven days, the age named by the deletion line.
constexpr auto kWeek = std::chrono::seconds(604800);

bool hasBirthTime(const std::filesystem::path& file) {
  // Asks statx for the birth time. The mask check matters because a file system may answer the
  // call without supplying one.
  struct statx info {};
  return ::statx(AT_FDCWD, file.c_str(), 0, STATX_BTIME, &info) == 0 &&
         (info.stx_mask & STATX_BTIME) != 0;
}

size_t countLines(const std::string& text, const std::string& needle) {
  size_t count = 0;
  // Searching again from at + 1 counts every occurrence of the needle in the text, not whole
  // lines.
  for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
    ++count;
  }
  return count;
}

class HousekeepingTest : public LogFixture {
 protected:
  // Puts the clock `age` after the entry's creation.
  void ageBy(const std::filesystem::path& entry, std::chrono::system_clock::duration age) {
    // creationDate comes from the file system, so the clock lands relative to the real creation
    // time, not to march5().
    const auto created = corvina::creationDate(entry);
    ASSERT_TRUE(created);
    platform::Clock::setNowForTesting(*created + age);
  }
  std::string journey() const {
    return readFile(manager.logFilePath(CorvinaLogManager::userJourney));
  }
  // The manager is a shared instance, so state set on it outlives a single test.
  CorvinaLogManager& manager = CorvinaLogManager::shared();
};

TEST_F(HousekeepingTest, CleanUpKeepsAnEntryExactlyAtTheCutoffAndRemovesOneASecondOlder) {
  const auto file = logs() / "SystemLog_1-Mar-2024.txt";
  writeFile(file, "old");
  // Exactly seven days old is not past the cutoff; one second more is.
  ageBy(file, kWeek);
  manager.cleanUpLogs();
  EXPECT_TRUE(std::filesystem::exists(file));

  ageBy(file, kWeek + 1s);
  manager.cleanUpLogs();
  EXPECT_FALSE(std::filesystem::exists(file));
  // The tabs are the two empty fields of a journey line, and one line is written per removed
  // entry.
  EXPECT_EQ(countLines(journey(), "\t\t\t7 days before logs deleted\n"), 1u);
}

TEST_F(HousekeepingTest, CleanUpMatchesLogAnywhereInTheNameIgnoringCase) {
  writeFile(logs() / "ErrorLog_1-Feb-2024.txt", "x");
  writeFile(logs() / "catalog.txt", "x");
  writeFile(logs() / "OldLogs" / "inner.txt", "x");
  writeFile(logs() / "notes.txt", "x");
  // The files were made together, so ageing notes.txt makes all four old. Only names containing
  // "log" in any case are removed, folders included, and the journey log remains.
  ageBy(logs() / "notes.txt", kWeek + 1h);

  manager.cleanUpLogs();

  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(logs())) {
    left.push_back(entry.path().filename().string());
  }
  std::sort(left.begin(), left.end());
  const std::string journeyFile = manager.logFilePath(CorvinaLogManager::userJourney).filename();
  EXPECT_EQ(left, (std::vector<std::string>{journeyFile, "notes.txt"}));
  EXPECT_EQ(countLines(journey(), "7 days before logs deleted\n"), 3u);
}

TEST_F(HousekeepingTest, CleanUpGoesByCreationNotModification) {
  const auto file = logs() / "NetworkLog_1-Mar-2024.txt";
  writeFile(file, "x");
  if (!hasBirthTime(file)) GTEST_SKIP() << "file system records no creation time";
  ageBy(file, 8 * 24h);
  // Moving the modification time thirty days ahead does not save the file.
  std::filesystem::last_write_time(
      file, std::filesystem::file_time_type::clock::now() + std::chrono::hours(24 * 30));
  manager.cleanUpLogs();
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(HousekeepingTest, CleanUpWithoutLogFolderSaysNothing) {
  ConsoleCapture console;
  manager.cleanUpLogs();
  // Without a logs folder, clean-up prints nothing and creates no folder.
  EXPECT_TRUE(console.lines().empty());
  EXPECT_FALSE(std::filesystem::exists(logs()));
}

TEST_F(HousekeepingTest, EraseLeavesOnlyHiddenEntries) {
  writeFile(logs() / "ErrorLog_5-Mar-2024.txt", "x");
  writeFile(documents() / "Log Trace" / "t.txt", "x");
  writeFile(documents() / "report.zip", "x");
  writeFile(documents() / ".keep", "x");

  // Files and folders under Documents are removed; only dot-named entries survive.
  manager.eraseAllDocuments();

  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(documents())) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{".keep"});
}

TEST_F(HousekeepingTest, DeleteZipGoesOnAfterAFailureAndKeepsTheList) {
  const auto stuck = documents() / "stuck.zip";  // a folder with content can't be removed
  writeFile(stuck / "inside", "x");
  const auto archive = documents() / "Diagnostics.zip";
  writeFile(archive, "zip");
  manager.zipFileUrls = {stuck, archive, documents() / "gone.zip"};
  ConsoleCapture console;

  // The missing gone.zip adds no console line. Only the undeletable folder is reported, and
  // deletion carries on past it.
  manager.deleteZip();

  EXPECT_FALSE(std::filesystem::exists(archive));
  EXPECT_TRUE(std::filesystem::exists(stuck));
  EXPECT_EQ(console.lines(), std::vector<std::string>{"File Deletion failed " + stuck.string()});
  EXPECT_EQ(manager.zipFileUrls.size(), 3u);
  // The list is cleared by hand, since the shared manager would otherwise carry it into later
  // tests.
  manager.zipFileUrls.clear();
}

TEST_F(HousekeepingTest, LogFileEmptinessOfDocumentsEntries) {
  writeFile(documents() / "empty", "");
  writeFile(documents() / "one", "1");
  writeFile(home_.path() / "outside", "");
  const struct {
    const char* path;
    bool empty;
  } cases[] = {{"empty", true}, {"one", false}, {"missing", false}, {"../outside", false}};
  for (const auto& c : cases) EXPECT_EQ(manager.isLogFileEmpty(c.path), c.empty) << c.path;
}

}  // namespace
}  // namespace tests
