/*
 * Checks the shared CoreDataManager against the scratch home given by ModelStoreTest: its nineteen
 * entities and the store file's place, deleting all rows even when one entity's delete fails, and
 * what a load does with a store that is damaged, replaced by a pipe or locked by another program.
 * Each load case changes the file after resetForTesting, so the next call on the manager loads the
 * store again and meets the changed file. movedAside finds the copies renamed with the
 * "Tallowmere.sqlite.damaged-" prefix. Sync dates kept in user defaults are cleared whenever the
 * store file is new or replaced, and kept when the same file is reopened. A last test checks
 * networkTypeLabel.
 */
#include <sys/stat.h>

#include <fstream>

#include "app/model/Localization_Data.h"
#include "app/model/StoreConstants.h"
#include "app/model/TallowmereModel.h"
#include "platform/store/StoreFile.h"
#include "tests/app/model/ModelStoreFixture.h"
#include "tests/support/ConsoleCapture.h"

namespace tests {
namespace {

using namespace tallowmere;

using CoreDataManagerTest = ModelStoreTest;

TEST_F(CoreDataManagerTest, TheModelHoldsTheNineteenEntities) {
  const std::vector<std::string> expected = {"App_Configuration",
                                             "SO_Authorization",
                                             "Role_Authorization",
                                             "Menu_Item",
                                             "Localization_Data",
                                             "Migration_Utility",
                                             "App_Settings",
                                             "App_Version_Data",
                                             "Intro_Screen_Details",
                                             "Unit_Details",
                                             "Unit_Configuration_Details",
                                             "Customer_Details",
                                             "Customer_Unit_Details",
                                             "Recent_Search_Details",
                                             "Line_Of_Business_Details",
                                             "Company",
                                             "Service_Center",
                                             "Cycle_Count_Details",
                                             "Model_No_Details"};
  // Compared as a vector, so the entities' order matters as well as their names.
  EXPECT_EQ(tallowmereModel()->entityNames(), expected);
  EXPECT_FALSE(tallowmereModel()->validate());
  auto& container = CoreDataManager::shared().persistentContainer();
  EXPECT_EQ(container.name(), "Tallowmere");
  EXPECT_EQ(container.storeFile(), home.path() / "Library/Application Support/Tallowmere.sqlite");
  // Two calls give the same container object, so it is shared and not built per call.
  EXPECT_EQ(&container, &CoreDataManager::shared().persistentContainer());
}

TEST_F(CoreDataManagerTest, DeleteRecordsEmptiesEveryEntityEvenWhenOneFails) {
  auto& c = context();
  const auto& entities = tallowmereModel()->entities();
  // Saves one row in each entity. A save or validate that reports nothing means success.
  for (const auto& entity : entities) c.insertNewObject(entity.name());
  ASSERT_FALSE(c.save());
  // Makes the DELETE on Menu_Item fail. Its one row must stay while every other entity is emptied,
  // and no error entry is recorded.
  blockWrites("Menu_Item", "DELETE");

  CoreDataManager::shared().deleteRecords();

  // A new background context reads what is stored, not the objects the main context holds.
  auto stored = CoreDataManager::shared().persistentContainer().newBackgroundContext();
  for (const auto& entity : entities) {
    auto rows = stored->fetch(platform::store::FetchRequest(entity.name()));
    ASSERT_TRUE(rows.ok());
    EXPECT_EQ(rows.value().size(), entity.name() == "Menu_Item" ? 1u : 0u) << entity.name();
  }
  EXPECT_TRUE(errorEntries().empty());
}

TEST_F(CoreDataManagerTest, ADamagedStoreIsMovedAsideAndANewOneServes) {
  ASSERT_TRUE(Localization_Data::add({"k", "old", "", ""}, context()));
  auto file = CoreDataManager::shared().persistentContainer().storeFile();
  CoreDataManager::shared().resetForTesting();
  // Removes SQLite's -wal and -shm side files, so the overwritten main file alone is what the next
  // load meets.
  std::filesystem::remove(file.string() + "-wal");
  std::filesystem::remove(file.string() + "-shm");
  std::ofstream(file, std::ios::trunc) << std::string(8192, '\x7f');

  // Starts capturing before the first use, so the load-failure line is the first one caught.
  ConsoleCapture console;
  EXPECT_EQ(CoreDataManager::shared().localizedText("k", "default"), "default");
  ASSERT_TRUE(Localization_Data::add({"k", "new", "", ""}, context()));
  EXPECT_EQ(CoreDataManager::shared().localizedText("k", "default"), "new");

  ASSERT_FALSE(console.lines().empty());
  // rfind with position 0 is a starts-with test.
  EXPECT_EQ(console.lines()[0].rfind("Loading of store failed:", 0), 0u) << console.lines()[0];
  std::vector<std::filesystem::path> kept;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    if (entry.path().filename().string().rfind("Tallowmere.sqlite.damaged-", 0) == 0) {
      kept.push_back(entry.path());
    }
  }
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(kept[0]), 8192u);
  auto entries = errorEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].description.rfind("Loading of store failed:", 0), 0u);
}

// The store's files beside it that were moved aside as damaged.
std::vector<std::filesystem::path> movedAside(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> aside;
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    if (entry.path().filename().string().rfind("Tallowmere.sqlite.damaged-", 0) == 0) {
      aside.push_back(entry.path());
    }
  }
  return aside;
}

TEST_F(CoreDataManagerTest, APipeInPlaceOfAStoreFileIsMovedAsideWithoutWaitingOnIt) {
  // A pipe takes the place of the main file, then its -wal, then its -shm file. The load must set
  // each aside rather than wait on it.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    SCOPED_TRACE(std::string("Tallowmere.sqlite") + suffix);
    const auto file = CoreDataManager::shared().persistentContainer().storeFile();
    CoreDataManager::shared().resetForTesting();
    // Clears copies set aside by earlier passes, so the check that something was moved aside sees
    // only this pass.
    for (const auto& aside : movedAside(file)) std::filesystem::remove(aside);
    const std::filesystem::path pipe = file.string() + suffix;
    std::filesystem::remove(pipe);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

    ConsoleCapture console;
    EXPECT_EQ(CoreDataManager::shared().localizedText("k", "default"), "default");
    ASSERT_TRUE(Localization_Data::add({"k", "new", "", ""}, context()));
    EXPECT_EQ(CoreDataManager::shared().localizedText("k", "default"), "new");

    ASSERT_FALSE(console.lines().empty());
    EXPECT_EQ(console.lines()[0].rfind("Loading of store failed:", 0), 0u) << console.lines()[0];
    // The logged failure names the pipe's path.
    EXPECT_NE(console.lines()[0].find(pipe.string()), std::string::npos) << console.lines()[0];
    EXPECT_FALSE(movedAside(file).empty());
    EXPECT_FALSE(std::filesystem::is_fifo(pipe));
  }
}

TEST_F(CoreDataManagerTest, AStoreHeldByAnotherProgramIsKeptNotMovedAside) {
  ASSERT_TRUE(Localization_Data::add({"k", "kept", "", ""}, context()));
  const auto file = CoreDataManager::shared().persistentContainer().storeFile();
  CoreDataManager::shared().resetForTesting();
  platform::UserDefaults::standard().setString("LastConfigSyncDate", "2026-01-02T03:04:05");

  ConsoleCapture console;
  {
    // Another program holds the file for the whole start-up.
    ExclusiveSqliteHold held(file);
    // A 200 ms busy timeout makes the locked store fail quickly. It is set back to 5 s before the
    // hold ends.
    platform::store::setStoreBusyTimeoutForTesting(std::chrono::milliseconds(200));
    EXPECT_EQ(CoreDataManager::shared().localizedText("k", "default"), "default");
    platform::store::setStoreBusyTimeoutForTesting(std::chrono::seconds(5));
  }

  ASSERT_FALSE(console.lines().empty());
  // A locked store is logged as locked, nothing is moved aside and the sync date survives.
  EXPECT_NE(console.lines()[0].find("locked"), std::string::npos) << console.lines()[0];
  EXPECT_TRUE(movedAside(file).empty());
  EXPECT_EQ(platform::UserDefaults::standard().string("LastConfigSyncDate"), "2026-01-02T03:04:05");
  // The next launch finds everything where it was.
  CoreDataManager::shared().resetForTesting();
  EXPECT_EQ(CoreDataManager::shared().localizedText("k", "default"), "kept");
}

TEST_F(CoreDataManagerTest, AFreshStoreForgetsTheSyncDatesSoTheServerSendsEverythingAgain) {
  auto& defaults = platform::UserDefaults::standard();
  const char* keys[] = {"LastConfigSyncDate", "LastRoleSyncDate", "LocalizationSyncDate"};
  const auto stampDates = [&] {
    for (const char* key : keys) defaults.setString(key, "2026-01-02T03:04:05");
  };
  stampDates();
  // Asking for storeFile opens a new file in the scratch home, which clears the dates stamped just
  // before.
  const auto file = CoreDataManager::shared().persistentContainer().storeFile();
  for (const char* key : keys) EXPECT_FALSE(defaults.contains(key)) << "a new file: " << key;

  stampDates();
  CoreDataManager::shared().resetForTesting();
  // Called only to load the store again. The same file keeps the dates.
  CoreDataManager::shared().persistentContainer();
  for (const char* key : keys) EXPECT_TRUE(defaults.contains(key)) << "the same store: " << key;

  CoreDataManager::shared().resetForTesting();
  std::filesystem::remove(file.string() + "-wal");
  std::filesystem::remove(file.string() + "-shm");
  std::ofstream(file, std::ios::trunc) << std::string(8192, '\x7f');
  ConsoleCapture console;
  CoreDataManager::shared().persistentContainer();
  EXPECT_EQ(movedAside(file).size(), 1u);
  for (const char* key : keys) EXPECT_FALSE(defaults.contains(key)) << "a replaced store: " << key;
}

// Types 1 to 5 have labels, while 0, 6 and -1 lie outside that range and give an empty label.
TEST(StoreConstants, NetworkTypesHaveLabelsOneToFive) {
  const std::pair<int, std::string_view> cases[] = {{0, ""},   {1, "Wi-Fi"}, {2, "2G"}, {3, "3G"},
                                                    {4, "4G"}, {5, "5G"},    {6, ""},   {-1, ""}};
  for (const auto& [type, label] : cases) EXPECT_EQ(networkTypeLabel(type), label) << type;
}

}  // namespace
}  // namespace tests
