/*
 * Tests authorization lookups against the app's object store: helpers insert role-menu,
 * service-order and settings rows into the view context, and the app manager's queries then read
 * them back. Role lookups take the first matching row, and an unknown code yields a record that is
 * never stored. Service-order activity numbers are filtered by the selected company. Stored
 * configuration is read back in store order and applied to analytics, and saving a user picks up
 * that user's media setting.
 */
#include "app/model/App_Configuration.h"
#include "app/model/App_Settings.h"
#include "app/model/CoreDataManager.h"
#include "app/model/SO_Authorization.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/forms/FormRepositoryConfiguration.h"
#include "tests/app/core/AppStateFixture.h"

namespace {

using tallowmere::CoreDataManager;

class RoleAuthorizationTest : public tests::AppStateTest {
 protected:
  platform::store::ManagedObjectContext& context() {
    return *CoreDataManager::shared().persistentContainer().viewContext();
  }
  // Each helper asserts that its insert succeeded; a failed ASSERT returns only from the helper,
  // not from the test.
  void addRole(const std::string& code, std::int32_t parentId, bool authorize) {
    tallowmere::RoleAuthorizationItem item;
    item.roleMenuCode = code;
    item.parentId = parentId;
    item.authorize = authorize;
    ASSERT_TRUE(tallowmere::Role_Authorization::add(item, context()));
  }
  void addServiceOrderRight(const std::string& company, std::int64_t activityNo, bool authorized) {
    ASSERT_TRUE(tallowmere::SO_Authorization::add({company, "Activity", activityNo, authorized},
                                                  context()));
  }
};

TEST_F(RoleAuthorizationTest, AnEmptyStoreDeniesEverything) {
  // With no rows at all, every lookup with or without a parent id is denied, the role record has
  // no menu code, and there are no service-order activities.
  EXPECT_FALSE(manager.isActivityAuthorized("RentReady"));
  EXPECT_FALSE(manager.isActivityAuthorized("RentReady", 4));
  EXPECT_FALSE(manager.roleAuthorization("RentReady").roleMenuCode());
  EXPECT_TRUE(manager.soAuthorizationActivityNumbers().empty());
}

TEST_F(RoleAuthorizationTest, TheFirstMatchingRowDecides) {
  addRole("EquipmentHistory", 4, false);
  addRole("EquipmentHistory", 9, true);
  addRole("RentReady", 0, true);
  struct Case {
    const char* code;
    std::int32_t parentId;
    bool allowed;
  };
  // A parent id of 0 lets the first row stored for the code decide. Any other parent id looks only
  // at rows of that parent, and codes must match exactly, including case.
  const std::vector<Case> cases = {
      {"EquipmentHistory", 0, false},                                   // first row in store order
      {"EquipmentHistory", 9, true},                                    // the row of that parent
      {"EquipmentHistory", 4, false},  {"EquipmentHistory", 5, false},  // no row of that parent
      {"EquipmentHistory", -1, false}, {"RentReady", 0, true},
      {"rentready", 0, false},  // codes are case-sensitive
      {"AddEquipment", 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(manager.isActivityAuthorized(c.code, c.parentId), c.allowed)
        << c.code << " under " << c.parentId;
  }
  // The role record for a code with several rows is the first one stored, whose parent is 4.
  EXPECT_EQ(manager.roleAuthorization("EquipmentHistory").parentId(), 4);
}

TEST_F(RoleAuthorizationTest, AnUnknownCodeGivesARecordThatIsNeverStored) {
  addRole("CollectDiagnosis", 0, true);
  auto record = manager.roleAuthorization("TestNetworkSpeed");
  // The record for an unknown code belongs to no context. Setting its fields therefore inserts
  // nothing, the store still holds a single row, and the code stays unauthorized.
  EXPECT_FALSE(record.managedObject()->managedObjectContext());
  record.setRoleMenuCode("TestNetworkSpeed");
  record.setAuthorize(true);
  EXPECT_EQ(tallowmere::Role_Authorization::fetchList(context()).size(), 1u);
  EXPECT_FALSE(manager.isActivityAuthorized("TestNetworkSpeed"));
}

TEST_F(RoleAuthorizationTest, ServiceOrderActivitiesOfTheSelectedCompany) {
  addServiceOrderRight("C100", 22, true);
  addServiceOrderRight("C200", 25, true);
  addServiceOrderRight("C100", 31, false);  // the flag is not consulted
  manager.company.set("C100");
  // Only rows of the selected company are returned, in insertion order, whatever their authorized
  // flag; with no company selected the list is empty.
  EXPECT_EQ(manager.soAuthorizationActivityNumbers(), (std::vector<std::int32_t>{22, 31}));
  manager.company.set(std::nullopt);
  EXPECT_TRUE(manager.soAuthorizationActivityNumbers().empty());
}

TEST_F(RoleAuthorizationTest, StoredConfigurationComesInStoreOrder) {
  std::vector<tallowmere::AppConfigDetails::AppConfigInfo> rows(2);
  rows[0].key = "IsGoogleAnalytics";
  rows[0].value = "false";
  rows[1].key = "GoogleAnalyticServices";
  rows[1].value = "Event";
  tallowmere::App_Configuration::replaceList(rows, context());
  // Queued main-queue work is run before the stored configuration is read back.
  platform::dispatch::mainQueue().drain();
  const auto entries = tallowmere::AppManager::storedConfiguration();
  ASSERT_EQ(entries.size(), 2u);
  // A "false" value for IsGoogleAnalytics turns analytics off, and the GoogleAnalyticServices
  // value is kept as given.
  manager.applyAnalyticsConfiguration(entries);
  EXPECT_FALSE(manager.isAnalyticsEnabled());
  EXPECT_EQ(manager.googleAnalyticServices.get(), "Event");
}

TEST_F(RoleAuthorizationTest, SavingAUserTakesTheirMediaSetting) {
  // The settings row is keyed by the sample user's id as text. Saving that user copies its media
  // flag to both the manager and the forms engine, while a user without a row (id 99) gets false.
  ASSERT_TRUE(tallowmere::App_Settings::add(true, "4711", context()));
  auto& engine = platform::forms::FormRepositoryConfiguration::sharedInstance();
  manager.saveUser(tests::sampleUser(), std::nullopt, "");
  EXPECT_TRUE(manager.exportMediaToGallery);
  EXPECT_TRUE(engine.mediaToGallery);

  auto other = tests::sampleUser();
  other.userId = 99;
  manager.saveUser(other, std::nullopt, "");
  EXPECT_FALSE(manager.exportMediaToGallery);
  EXPECT_FALSE(engine.mediaToGallery);
}

}  // namespace
