/*
 * Checks how the log manager writes entries: error entries as sorted pretty JSON, tab-separated
 * journey lines, and raw dumps. Each is appended to one file per log name and day under
 * Documents/Logs. Writes are checked for wholeness under concurrency and under a file-size limit
 * that makes the disk look full mid-entry. Path-like names are checked to stay inside their
 * folders, and captured console output shows which failures get reported.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <thread>
#include <vector>

#include "corvina/LogUtility/CorvinaManager.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/foundation/Clock.h"
#include "tests/corvina/LogFixture.h"
#include "tests/support/ConsoleCapture.h"

namespace tests {
namespace {

using corvina::CorvinaLogManager;

class LogManagerTest : public LogFixture {
 protected:
  CorvinaLogManager& manager = CorvinaLogManager::shared();
};

// Sixty-one asterisks key the time stamp of each error entry. '*' sorts before letters, so that
// key comes first.
const std::string kStars61(61, '*');

TEST_F(LogManagerTest, ErrorEntriesAreSortedPrettyJsonWithoutSeparator) {
  // Quotes are escaped, slashes are written as "\/", and the two entries are concatenated with no
  // separator.
  manager.logErrorDiagnosis("Login/Screen", "Failed \"save\"", "42", "save()");
  manager.logErrorDiagnosis("", "N/A", "N/A", "N/A");

  const std::string first = "{\n  \"" + kStars61 +
                            "\" : \"2024-Mar-05 14:03:27 +0000\",\n"
                            "  \"Description\" : \"Failed \\\"save\\\"\",\n"
                            "  \"Function\" : \"save()\",\n"
                            "  \"Line_No\" : \"42\",\n"
                            "  \"Screen\" : \"Login\\/Screen\"\n}";
  const std::string second = "{\n  \"" + kStars61 +
                             "\" : \"2024-Mar-05 14:03:27 +0000\",\n"
                             "  \"Description\" : \"N\\/A\",\n"
                             "  \"Function\" : \"N\\/A\",\n"
                             "  \"Line_No\" : \"N\\/A\",\n"
                             "  \"Screen\" : \"\"\n}";
  EXPECT_EQ(readFile(logs() / "ErrorLog_5-Mar-2024.txt"), first + second);
}

TEST_F(LogManagerTest, CallerBuiltErrorEntryGetsNoTimeStamp) {
  // A dictionary entry is written as given, keys still sorted, with no time-stamp key added.
  manager.logErrorDiagnosis({{"b", "2"}, {"a", "1"}});
  EXPECT_EQ(readFile(logs() / "ErrorLog_5-Mar-2024.txt"),
            "{\n  \"a\" : \"1\",\n  \"b\" : \"2\"\n}");
}

TEST_F(LogManagerTest, JourneyLineKeepsSlashesAndTurnsUnderscoresIntoBlanks) {
  // Fields are the time, the second argument, the third argument and the event, separated by tabs.
  // Underscores in the event become blanks, while the slash stays unescaped.
  manager.logUserEvent("Speed_Test_Started", "E/7", "Ann");
  manager.logUserEvent("Back", "", "");
  EXPECT_EQ(readFile(logs() / "UserJourneyLog_5-Mar-2024.txt"),
            "2024-Mar-05 14:03:27 +0000\tE/7\tAnn\tSpeed Test Started\n"
            "2024-Mar-05 14:03:27 +0000\t\t\tBack\n");
}

TEST_F(LogManagerTest, DayRollsOverAtUtcMidnightAndYearIsWeekBased) {
  using namespace std::chrono;
  const auto midnight = sys_days{year{2024} / 12 / 29};
  // One second before UTC midnight writes the 28 December file. From midnight on, both writes
  // append to the 29 December file.
  platform::Clock::setNowForTesting(midnight - seconds{1});
  manager.dumpData("SystemLog", "a");
  platform::Clock::setNowForTesting(midnight);
  manager.dumpData("SystemLog", "b");
  manager.dumpData("SystemLog", "c");

  EXPECT_EQ(readFile(logs() / "SystemLog_28-Dec-2024.txt"), "a");
  // In en_US the week of Sunday 29 December 2024 is the first week of 2025.
  EXPECT_EQ(readFile(logs() / "SystemLog_29-Dec-2025.txt"), "bc");
}

TEST_F(LogManagerTest, ConcurrentAppendsKeepEveryEntryWhole) {
  constexpr int kThreads = 8;
  constexpr int kEntries = 200;
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([this, t] {
      // Each entry is '<', 100 copies of a per-thread letter, then '>': 102 bytes. So 8 threads of
      // 200 entries make 163,200 bytes.
      const std::string entry = "<" + std::string(100, static_cast<char>('a' + t)) + ">";
      for (int i = 0; i < kEntries; ++i) manager.dumpData("NetworkLog", entry);
    });
  }
  for (auto& writer : writers) writer.join();

  const std::string text = readFile(logs() / "NetworkLog_5-Mar-2024.txt");
  ASSERT_EQ(text.size(), size_t{kThreads * kEntries * 102});
  std::vector<int> counts(kThreads, 0);
  // Slicing at every 102 bytes only lines up if no two entries were interleaved.
  for (size_t at = 0; at < text.size(); at += 102) {
    const std::string entry = text.substr(at, 102);
    const char letter = entry[1];
    ASSERT_EQ(entry, "<" + std::string(100, letter) + ">");
    ++counts[letter - 'a'];
  }
  for (int count : counts) EXPECT_EQ(count, kEntries);
}

// A disk that fills up part way through an entry, made with the file-size limit.
class FileSizeLimit {
 public:
  // The hard limit is kept and only the soft one lowered. SIGXFSZ is ignored so an oversize write
  // fails with an error instead of ending the process.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limited{bytes, saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  // Restores the saved limit, then the previous signal handler.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = SIG_DFL;
};

TEST_F(LogManagerTest, AnEntryThatDoesNotFitLeavesNothingAndIsSaidOnce) {
  manager.dumpData("SystemLog", "first entry\n");
  const auto file = logs() / "SystemLog_5-Mar-2024.txt";
  ASSERT_EQ(readFile(file), "first entry\n");
  ConsoleCapture console;
  {
    // Ten spare bytes cannot hold a 101-byte entry, so both following writes fail.
    const FileSizeLimit full(std::filesystem::file_size(file) + 10);
    manager.dumpData("SystemLog", std::string(100, 'x') + "\n");
    manager.dumpData("SystemLog", std::string(100, 'y') + "\n");
  }
  EXPECT_EQ(readFile(file), "first entry\n") << "no torn entry";
  const auto lines = console.lines();
  // Two failed writes produce only one "Couldn't write" line.
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& line) { return line.starts_with("Couldn't write"); }),
      1);

  manager.dumpData("SystemLog", "after\n");
  // Once the limit is lifted, writing resumes at the old end with nothing left over from the
  // failed entries.
  EXPECT_EQ(readFile(file), "first entry\nafter\n");
}

TEST_F(LogManagerTest, ANetworkEntryThatDoesNotFitLeavesNoneOfItsLines) {
  manager.dumpData("NetworkLog", "first entry\n");
  const auto file = logs() / "NetworkLog_5-Mar-2024.txt";
  {
    // Room for the separator and a line or two, not for the whole entry.
    const FileSizeLimit full(std::filesystem::file_size(file) + 120);
    // Together the four fields exceed the 120 spare bytes, so the entry has to fail as a whole.
    manager.setAPINetworkLogs({{"apiUrl", std::string(40, 'u')},
                               {"apiStartTime", "2024-03-05 10:00:00"},
                               {"apiEndTime", "2024-03-05 10:00:01"},
                               {"responseMessage", std::string(80, 'r')}},
                              true);
  }
  EXPECT_EQ(readFile(file), "first entry\n") << "no torn entry";
}

TEST_F(LogManagerTest, LogNameCannotLeaveTheLogFolder) {
  // A name containing ".." writes nothing, not even the Logs folder.
  manager.dumpData("../escape", "x");
  EXPECT_FALSE(std::filesystem::exists(documents() / "escape_5-Mar-2024.txt"));
  EXPECT_FALSE(std::filesystem::exists(logs()));
}

TEST_F(LogManagerTest, UnwritableFolderIsSaidEvenWithPrintingOff) {
  std::filesystem::remove_all(documents());
  // Documents is now a regular file, so the logs folder cannot be made under it.
  writeFile(documents(), "not a folder");
  corvina::CorvinaManager::sharedInstance().setPrintLog(false);
  ConsoleCapture console;
  manager.logErrorDiagnosis("S", "D", "1", "F");
  // The message is printed even with printing switched off, and the file keeps its content.
  EXPECT_EQ(console.lines(), std::vector<std::string>{"Couldn't create document directory"});
  EXPECT_EQ(readFile(documents()), "not a folder");
}

TEST_F(LogManagerTest, RenameReplacesAnExistingFile) {
  writeFile(documents() / "Logs.zip", "new");
  writeFile(documents() / "Diagnostics.zip", "stale");
  // The existing target is replaced by the source, and the source name disappears.
  const auto renamed =
      manager.modifyLastPathComponentWith("Diagnostics.zip", documents() / "Logs.zip");
  EXPECT_EQ(renamed, documents() / "Diagnostics.zip");
  EXPECT_EQ(readFile(renamed), "new");
  EXPECT_FALSE(std::filesystem::exists(documents() / "Logs.zip"));
}

TEST_F(LogManagerTest, FailedRenameStillAnswersTheNewPathAndSaysSoWhateverTheSwitch) {
  corvina::CorvinaManager::sharedInstance().setPrintLog(false);
  ConsoleCapture console;
  // With no source file the new path is still returned, and one message is printed regardless of
  // the switch.
  const auto renamed = manager.modifyLastPathComponentWith("b.zip", documents() / "a.zip");
  EXPECT_EQ(renamed, documents() / "b.zip");
  EXPECT_FALSE(std::filesystem::exists(renamed));
  EXPECT_EQ(console.lines(), std::vector<std::string>{"File Changes failed"});
}

TEST_F(LogManagerTest, RenameKeepsTheFileInItsFolder) {
  writeFile(documents() / "a.zip", "x");
  // The "../" in the new name does not move the file out of Documents. It stays there as a.zip,
  // and nothing appears in the home.
  manager.modifyLastPathComponentWith("../a.zip", documents() / "a.zip");
  EXPECT_TRUE(std::filesystem::exists(documents() / "a.zip"));
  EXPECT_FALSE(std::filesystem::exists(home_.path() / "a.zip"));
}

}  // namespace
}  // namespace tests
