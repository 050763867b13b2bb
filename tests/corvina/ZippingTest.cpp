/*
 * Tests corvina::zip in its three forms: a file or folder zipped beside itself, a file or folder
 * zipped to a given destination, and raw bytes zipped in memory. Each test runs in a temporary
 * home and captures console output. The archive is read back with a zip reader and compared entry
 * by entry. Most tests also check that the tmp folder used for staging ends up empty. The failure
 * tests check the error code and the single console line that names the stage that failed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvina/LogUtility/Zipping.h"
#include "platform/foundation/AppHome.h"
#include "tests/corvina/LogFixture.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempHome.h"
#include "tests/support/ZipReader.h"

namespace fs = std::filesystem;

namespace {

// fs::is_empty throws when the folder is missing, so a test that removes tmp cannot use this
// check.
bool isEmptyFolder(const fs::path& folder) { return fs::is_empty(folder); }

// home is declared first, so it is constructed before documents and tmp read their paths from
// AppHome::shared().
class ZippingTest : public ::testing::Test {
 protected:
  tests::TempHome home;
  tests::ConsoleCapture console;
  fs::path documents = platform::AppHome::shared().documents();
  fs::path tmp = platform::AppHome::shared().tmp();
};

TEST_F(ZippingTest, FolderGoesBesideItUnderItsNameAndReplacesAnOldArchive) {
  const fs::path logs = documents / "Logs";
  tests::writeFile(logs / "ErrorLog_5-Mar-2024.txt", "{\n  \"Screen\" : \"Home\"\n}");
  tests::writeFile(logs / "UserJourneyLog_5-Mar-2024.txt", "");
  tests::writeFile(logs / "Old" / "SystemLog_1-Mar-2024.txt", "system");
  tests::writeFile(documents / "outside.txt", "not for the archive");
  // The link points outside the folder, and the expected entries below have no link.txt.
  fs::create_symlink(documents / "outside.txt", logs / "link.txt");
  // A stale archive already sits at the default target, and the result must replace it rather than
  // fail.
  tests::writeFile(documents / "Logs.zip", "stale archive of an earlier report");

  const corvina::ZipResult result = corvina::zip(logs);

  ASSERT_TRUE(result) << result.error.message();
  EXPECT_EQ(result.url, documents / "Logs.zip");
  const auto entries = tests::readZip(result.url);
  ASSERT_TRUE(entries);
  // Entries are named under the folder's own name and sorted by path; folders carry a trailing
  // slash and empty content.
  const tests::ZipEntries expected{
      {"Logs/", ""},
      {"Logs/ErrorLog_5-Mar-2024.txt", "{\n  \"Screen\" : \"Home\"\n}"},
      {"Logs/Old/", ""},
      {"Logs/Old/SystemLog_1-Mar-2024.txt", "system"},
      {"Logs/UserJourneyLog_5-Mar-2024.txt", ""},
  };
  EXPECT_EQ(*entries, expected);
  EXPECT_TRUE(isEmptyFolder(tmp));
  EXPECT_TRUE(console.lines().empty());
}

TEST_F(ZippingTest, FileIsArchivedAloneBesideItselfAndTheStagingFolderGoes) {
  const fs::path store = home.path() / "Library" / "Application Support" / "Tallowmere.sqlite";
  // The explicit length 22 keeps the bytes after the embedded NUL; without it, the string stops at
  // the NUL and the file would hold only the 15 characters before it.
  tests::writeFile(store, std::string("SQLite format 3\0binary", 22));

  const corvina::ZipResult result = corvina::zip(store);

  ASSERT_TRUE(result) << result.error.message();
  EXPECT_EQ(result.url, store.parent_path() / "Tallowmere.sqlite.zip");
  const auto entries = tests::readZip(result.url);
  ASSERT_TRUE(entries);
  // A single file becomes one entry named by its file name alone, with no folder prefix.
  EXPECT_EQ(*entries, (tests::ZipEntries{{"Tallowmere.sqlite", tests::readFile(store)}}));
  EXPECT_TRUE(isEmptyFolder(tmp));
}

TEST_F(ZippingTest, GivenDestinationIsReturnedAsGiven) {
  tests::writeFile(documents / "a.txt", "a");
  const fs::path destination = documents / "elsewhere.bin";

  const corvina::ZipResult result = corvina::zip(documents / "a.txt", destination);

  ASSERT_TRUE(result);
  EXPECT_EQ(result.url, destination);
  // Giving a destination also means that no default .zip is written beside the source.
  EXPECT_FALSE(fs::exists(documents / "a.txt.zip"));
  EXPECT_EQ(tests::readZip(destination), (tests::ZipEntries{{"a.txt", "a"}}));
}

TEST_F(ZippingTest, MissingSourceGivesTheFileSystemErrorAndLeavesNothing) {
  const corvina::ZipResult result = corvina::zip(documents / "Logs");

  EXPECT_FALSE(result);
  EXPECT_EQ(result.error, std::errc::no_such_file_or_directory);
  EXPECT_FALSE(fs::exists(documents / "Logs.zip"));
  EXPECT_TRUE(isEmptyFolder(tmp));
}

TEST_F(ZippingTest, ArchiveThatCantBePlacedIsACopyFailure) {
  tests::writeFile(documents / "Logs" / "ErrorLog_5-Mar-2024.txt", "x");
  tests::writeFile(documents / "Busy" / "keep.txt",
                   "a non-empty folder where the archive should go");

  // The first call has a missing parent folder; the second targets a non-empty folder, whose
  // contents must survive. Each call prints the copy-failure line once, which gives two lines.
  const corvina::ZipResult missingParent =
      corvina::zip(documents / "Logs", documents / "no" / "such" / "Logs.zip");
  const corvina::ZipResult occupied = corvina::zip(documents / "Logs", documents / "Busy");

  EXPECT_EQ(missingParent.error, std::errc::no_such_file_or_directory);
  EXPECT_TRUE(occupied.error);
  EXPECT_EQ(tests::readFile(documents / "Busy" / "keep.txt"),
            "a non-empty folder where the archive should go");
  EXPECT_EQ(console.lines(),
            std::vector<std::string>(2, "zipping succeeded but copying the zip file failed"));
  EXPECT_TRUE(isEmptyFolder(tmp));
}

TEST_F(ZippingTest, ArchiveThatCantBeBuiltIsAZippingFailure) {
  tests::writeFile(documents / "Logs" / "ErrorLog_5-Mar-2024.txt", "x");
  // Without tmp, the archive fails while it is being built, and the console shows "zipping failed"
  // rather than the copy message. tmp is not checked afterwards because it no longer exists.
  fs::remove_all(tmp);  // nowhere to build the archive

  const corvina::ZipResult result = corvina::zip(documents / "Logs");

  EXPECT_TRUE(result.error);
  EXPECT_FALSE(fs::exists(documents / "Logs.zip"));
  EXPECT_EQ(console.lines(), std::vector<std::string>{"zipping failed"});
}

TEST_F(ZippingTest, BytesComeBackAsAnArchiveAndNoFileStays) {
  // 0x00 and 0xFF check that binary bytes round-trip. The entry name is not checked, only the
  // count and content.
  const std::vector<std::uint8_t> bytes{0x00, 0xFF, 'z', 'i', 'p', '\n'};

  const corvina::ZipDataResult result = corvina::zip(bytes);

  ASSERT_TRUE(result) << result.error.message();
  const auto entries = tests::readZip(result.data);
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ(entries->begin()->second, std::string(bytes.begin(), bytes.end()));
  EXPECT_TRUE(isEmptyFolder(tmp));
}

}  // namespace
