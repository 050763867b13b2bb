/*
 * Tests the replaceList, fetchList, fetchListAndWait and deleteAll helpers of four sign-in lists:
 * app configuration, SO authorisation, role authorisation and menu items. Configuration rows are
 * watched at two levels. keysIn reads what the view context sees, while storedKeys reads through a
 * fresh background context that sees only what was saved to the store file. drainMainQueue runs
 * the queued main-context saves in between. The tests also cover empty lists, duplicate items,
 * values beyond 32 bits that are clamped and logged, and the error log entries left by failed
 * deletes.
 */
#include "app/model/App_Configuration.h"
#include "app/model/Menu_Item.h"
#include "app/model/Role_Authorization.h"
#include "app/model/SO_Authorization.h"
#include "tests/app/model/ModelStoreFixture.h"

namespace tests {
namespace {

using namespace tallowmere;
using Names = std::vector<std::string>;

// Builds count entries numbered from zero; for example ("new", 10) gives keys new0 to new9 with
// ids 0 to 9 and description "about new3" for the fourth.
std::vector<AppConfigDetails::AppConfigInfo> configList(const std::string& prefix, int count) {
  std::vector<AppConfigDetails::AppConfigInfo> list;
  for (int i = 0; i < count; ++i) {
    AppConfigDetails::AppConfigInfo info;
    info.configurationId = i;
    info.key = prefix + std::to_string(i);
    info.value = "value " + std::to_string(i);
    info.description = "about " + info.key;
    list.push_back(info);
  }
  return list;
}

Names keysIn(platform::store::ManagedObjectContext& context) {
  Names keys;
  // Assumes every stored row has a key, which holds for all rows built here.
  for (const auto& row : App_Configuration::fetchList(context)) keys.push_back(*row.key());
  return keys;
}

// What reached the file, seen past every context.
Names storedKeys() {
  // A new background context does not see the view context's unsaved changes, so this shows only
  // what was saved to the file.
  auto background = CoreDataManager::shared().persistentContainer().newBackgroundContext();
  return keysIn(*background);
}

using SignInListsTest = ModelStoreTest;

TEST_F(SignInListsTest, ConfigurationRowsGoThroughChildContextsAndLandWithTheMainSaves) {
  App_Configuration::replaceList(configList("old", 3), context());
  // Runs the saves that replaceList left queued on the main queue.
  drainMainQueue();
  ASSERT_EQ(storedKeys(), (Names{"old0", "old1", "old2"}));

  auto fresh = configList("new", 10);
  App_Configuration::replaceList(fresh, context());
  // The children have pushed their rows into the main context; the file still has the old ones.
  Names expected;
  for (const auto& info : fresh) expected.push_back(info.key);
  EXPECT_EQ(keysIn(context()), expected);
  // At this point the old rows are already deleted in the file, while the new rows still wait on
  // the main queue.
  EXPECT_EQ(storedKeys(), Names{});  // the deletes were saved one by one
  drainMainQueue();
  EXPECT_EQ(storedKeys(), expected);
  auto rows = App_Configuration::fetchList(context());
  // Rows come back in list order, so index 3 is new3; its description is read back through desc().
  EXPECT_EQ(rows[3].desc(), "about new3");
  EXPECT_EQ(rows[3].configurationId(), 3);
  EXPECT_TRUE(errorEntries().empty());
}

TEST_F(SignInListsTest, AnEmptyListKeepsWhatIsStored) {
  App_Configuration::replaceList(configList("kept", 2), context());
  SO_Authorization::replaceList({{"C1", "Inspect", 7, true}}, context());
  drainMainQueue();
  // Every list is empty here, and each replaceList must leave the stored rows alone.
  App_Configuration::replaceList({}, context());
  SO_Authorization::replaceList({}, context());
  Role_Authorization::replaceList({}, context());
  Menu_Item::replaceList({}, context());
  drainMainQueue();
  EXPECT_EQ(storedKeys(), (Names{"kept0", "kept1"}));
  EXPECT_EQ(CoreDataManager::shared().fetchSOAuthorizations().size(), 1u);
}

TEST_F(SignInListsTest, AuthorisationAndMenuListsAreReplaced) {
  SO_Authorization::replaceList({{"C1", "Old", 1, false}, {"C1", "Older", 2, false}}, context());
  // The second call replaces both rows of the first with its single row.
  SO_Authorization::replaceList({{"C2", "Inspect", 7, true}}, context());
  auto rights = CoreDataManager::shared().fetchSOAuthorizations();
  ASSERT_EQ(rights.size(), 1u);
  EXPECT_EQ(rights[0].company(), "C2");
  EXPECT_EQ(rights[0].activityName(), "Inspect");
  EXPECT_EQ(rights[0].activityNo(), 7);
  EXPECT_EQ(rights[0].isAuthorized(), true);

  RoleAuthorizationItem role;
  role.roleMenuId = 11;
  role.parentId = 3;
  role.authorize = true;
  role.roleMenuCode = "SCAN";
  Role_Authorization::replaceList({role}, context());
  role.roleMenuCode = "SEARCH";
  // The same item passed twice gives two rows, so duplicates are not merged.
  Role_Authorization::replaceList({role, role}, context());
  auto roles = Role_Authorization::fetchList(context());
  ASSERT_EQ(roles.size(), 2u);
  EXPECT_EQ(roles[1].roleMenuCode(), "SEARCH");
  EXPECT_EQ(roles[1].parentId(), 3);

  MenuItem item;
  // Each pass replaces the whole menu with one item, so only the last one, type "8", remains.
  for (const char* type : {"0", "3", "8"}) {
    item.type = type;
    item.title = std::string("entry ") + type;
    Menu_Item::replaceList({item}, context());
  }
  auto menu = Menu_Item::fetchList(context());
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(menu[0].type(), "8");
  EXPECT_TRUE(errorEntries().empty());
}

TEST_F(SignInListsTest, ConfigurationCanBeReadThroughAChildWhileWaiting) {
  App_Configuration::replaceList(configList("k", 2), context());
  // A private-queue child of the view context; nothing has been drained yet, so the rows are
  // visible through the parent but not in the file.
  auto child = platform::store::ManagedObjectContext::create(
      platform::store::ManagedObjectContext::ConcurrencyType::PrivateQueue);
  child->setParent(context().shared_from_this());
  Names seen;
  // fetchListAndWait returns only after the callback has run, so seen is complete by the next
  // line.
  App_Configuration::fetchListAndWait(*child, [&](std::vector<App_Configuration> rows) {
    for (const auto& row : rows) seen.push_back(*row.key());
  });
  EXPECT_EQ(seen, (Names{"k0", "k1"}));
}

TEST_F(SignInListsTest, ServerIntegersBeyond32BitsAreClampedAndLogged) {
  auto list = configList("big", 1);
  // Five billion does not fit in 32 bits, so the stored value is clamped to 2147483647.
  list[0].configurationId = 5'000'000'000;
  App_Configuration::replaceList(list, context());
  // Minus five billion clamps to the 32-bit minimum, which is written below as -2147483647 - 1
  // because 2147483648 on its own is not an int literal.
  SO_Authorization::replaceList({{"C", "A", -5'000'000'000, true}}, context());
  drainMainQueue();
  EXPECT_EQ(App_Configuration::fetchList(context())[0].configurationId(), 2147483647);
  EXPECT_EQ(SO_Authorization::fetchList(context())[0].activityNo(), -2147483647 - 1);
  auto entries = errorEntries();
  // One log entry is written per clamped value, in the order the lists were replaced.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].screen, "App_Configuration");
  EXPECT_EQ(entries[0].description,
            "configurationId 5000000000 does not fit 32 bits; stored as 2147483647");
  EXPECT_EQ(entries[1].screen, "SO_Authorization");
}

TEST_F(SignInListsTest, DeletingLogsPerRowOrOnceAsEachEntityDoes) {
  App_Configuration::replaceList(configList("c", 3), context());
  drainMainQueue();
  SO_Authorization::replaceList({{"C", "A", 1, true}, {"C", "B", 2, true}}, context());
  MenuItem item;
  Menu_Item::replaceList({item, item, item}, context());
  // Adds a trigger to each of the three tables so that every DELETE on it aborts;
  // Role_Authorization is not blocked.
  for (const char* entity : {"App_Configuration", "SO_Authorization", "Menu_Item"}) {
    blockWrites(entity, "DELETE");
  }
  // Each call returns true, and the failures appear only in the error log checked below.
  EXPECT_TRUE(App_Configuration::deleteAll(context()));
  EXPECT_TRUE(SO_Authorization::deleteAll(context()));
  EXPECT_TRUE(Menu_Item::deleteAll(context()));
  auto entries = errorEntries();
  // A failed save keeps the earlier deletes pending, so every later save fails too.
  std::vector<ErrorEntry> expected;
  // App_Configuration logs once per row (three rows), SO_Authorization once per row (two rows),
  // and Menu_Item only once for its three rows.
  for (int i = 0; i < 3; ++i)
    expected.push_back({"App_Configuration", "Error in deleting app config", "N/A", "N/A"});
  for (int i = 0; i < 2; ++i)
    expected.push_back({"SO_Authorization", "Error in deleting SO Authorization", "N/A", "N/A"});
  expected.push_back({"Menu_Item", "Error in deleting Menu item", "N/A", "N/A"});
  EXPECT_EQ(entries, expected);
}

TEST_F(SignInListsTest, DeletingAnEmptyTableLogsNothing) {
  // With no rows there is nothing to delete, so no save can fail and no entry is logged.
  EXPECT_TRUE(App_Configuration::deleteAll(context()));
  EXPECT_TRUE(SO_Authorization::deleteAll(context()));
  EXPECT_TRUE(Role_Authorization::deleteAll(context()));
  EXPECT_TRUE(Menu_Item::deleteAll(context()));
  EXPECT_TRUE(errorEntries().empty());
}

}  // namespace
}  // namespace tests
