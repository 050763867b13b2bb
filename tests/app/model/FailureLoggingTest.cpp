/*
 * Checks that each model operation, when the store under it fails, reports the failure through its
 * result and writes exactly one error entry with a fixed screen name and description. Each
 * FailureCase names an entity and how to break it: block one SQL verb on its table, or drop the
 * table. It also holds a seed step that stores what the operation must find first, and the
 * operation itself. The parameterized test seeds, checks that no entry exists yet, breaks the
 * store, runs the operation and compares the whole entry list. Two plain tests check that finding
 * nothing is not logged, and that a failed main save of configuration rows reaches only its
 * completion handler.
 */
#include <functional>

#include "app/model/App_Configuration.h"
#include "app/model/App_Settings.h"
#include "app/model/Company.h"
#include "app/model/Customer_Details.h"
#include "app/model/Customer_Unit_Details.h"
#include "app/model/Cycle_Count_Details.h"
#include "app/model/Line_Of_Business_Details.h"
#include "app/model/Localization_Data.h"
#include "app/model/Menu_Item.h"
#include "app/model/Migration_Utility.h"
#include "app/model/Model_No_Details.h"
#include "app/model/Recent_Search_Details.h"
#include "app/model/Role_Authorization.h"
#include "app/model/SO_Authorization.h"
#include "app/model/Service_Center.h"
#include "app/model/Unit_Configuration_Details.h"
#include "app/model/Unit_Details.h"
#include "tests/app/model/ModelStoreFixture.h"

namespace tests {
namespace {

using namespace tallowmere;
using Context = platform::store::ManagedObjectContext;

// How a case breaks the store: the SQL verb it blocks on the entity's table, or "DROP" to
// remove the table so that fetches fail.
struct FailureCase {
  // Becomes the instance's test name, so it must be a valid test name.
  const char* name;
  // Passed to DROP TABLE and to blockWrites, so it must be the store's table name for the entity.
  const char* entity;
  // "INSERT", "UPDATE" or "DELETE" make only that write fail at save; "DROP" makes fetches fail as
  // well.
  const char* breaks;
  // Stores what the operation needs before the store is broken.
  std::function<void(Context&)> seed;
  // Runs the operation; true when it reported the failure as its value (false, none, empty).
  std::function<bool(Context&)> reportsFailure;
  // The single entry the failure must produce, compared field by field.
  ErrorEntry expected;
};

// Every case expects the last two fields to be "N/A".
ErrorEntry entry(const char* screen, const char* desc) { return {screen, desc, "N/A", "N/A"}; }

// One migration record, so the update functions find it and fail only when they save.
void seedMigration(Context& c) {
  Migration_Utility::add({"1.0", "1", "true", "false", "false", "u", "t", "false"}, c);
}
// The seed functions ignore add's result, and the test checks afterwards that no entry was
// written.
void seedUnit(Context& c) {
  AutoUnitNoDetails::EquipmentInfo info;
  info.unitNo = "U1";
  Unit_Details::add(info, c);
}
// Named "Acme" because the customer offline update looks the row up by that name.
void seedCustomer(Context& c) {
  AutoCustNameDetails::CustomerInfo info;
  info.customerId = "C1";
  info.customerName = "Acme";
  Customer_Details::add(info, c);
}
// Links U1 to C1, the pair the customer-unit updates name.
void seedCustomerUnit(Context& c) {
  EquipmentByCustDetails::EquipmentInfo info;
  info.unitNo = "U1";
  Customer_Unit_Details::add(info, "C1", c);
}
// Each call adds one configuration row for U1 with code "A".
void seedConfiguration(Context& c) {
  EquipmentByUnitDetails::ConfigurationInfo info;
  info.unitNo = "U1";
  info.configurationCode = "A";
  Unit_Configuration_Details::add(info, c);
}
// A unit search for U1, the unit the recent-search update case names.
void seedRecentSearch(Context& c) {
  RecentSearchResult result;
  result.userId = "42";
  result.unitNo = "U1";
  Recent_Search_Details::add(result, c);
}
// Inserts and fetches need no rows beforehand.
void nothing(Context&) {}

// Grouped by how the store fails. Screen and description strings are compared character for
// character, including spacing. The migration cases use a screen name that differs from their
// entity name, and several operations share one description.
const FailureCase kCases[] = {
    // Inserts whose save fails.
    {"LocalizationAdd", "Localization_Data", "INSERT", nothing,
     [](Context& c) {
       // Each insert case negates add's result, which is false when the save fails.
       return !Localization_Data::add({"k", "v", "", ""}, c);
     },
     entry("Localization_Data", "Error in create localization")},
    {"SOAuthorizationAdd", "SO_Authorization", "INSERT", nothing,
     [](Context& c) {
       // With inserts blocked, the field values passed to add do not change the outcome.
       return !SO_Authorization::add({"C", "A", 1, true}, c);
     },
     entry("SO_Authorization", "Error in adding SO Authorization")},
    {"RoleAdd", "Role_Authorization", "INSERT", nothing,
     [](Context& c) { return !Role_Authorization::add({}, c); },
     entry("Role_Authorization", "Error in adding role management item")},
    {"MenuAdd", "Menu_Item", "INSERT", nothing, [](Context& c) { return !Menu_Item::add({}, c); },
     entry("Menu_Item", "Error in adding Menu item")},
    {"MigrationAdd", "Migration_Utility", "INSERT", nothing,
     [](Context& c) { return !Migration_Utility::add({}, c); },
     entry("Tallowmere.Migration_Utility", "Error in adding migration utility item")},
    {"SettingsAdd", "App_Settings", "INSERT", nothing,
     [](Context& c) { return !App_Settings::add(true, "42", c); },
     entry("App_Settings", "Error in adding app settings")},
    {"RecentSearchAdd", "Recent_Search_Details", "INSERT", nothing,
     [](Context& c) { return !Recent_Search_Details::add({}, c); },
     entry("Recent_Search_Details", "Error in adding recent search")},
    {"LineOfBusinessAdd", "Line_Of_Business_Details", "INSERT", nothing,
     [](Context& c) { return !Line_Of_Business_Details::add("L", "Lifts", c); },
     entry("Line_Of_Business_Details", "Error in adding line of business")},
    {"UnitAdd", "Unit_Details", "INSERT", nothing,
     [](Context& c) { return !Unit_Details::add({}, c); },
     entry("Unit_Details", "Error in adding Unit Details")},
    {"CustomerAdd", "Customer_Details", "INSERT", nothing,
     [](Context& c) { return !Customer_Details::add({}, c); },
     entry("Customer_Details", "Error in adding customer")},
    {"CustomerUnitAdd", "Customer_Unit_Details", "INSERT", nothing,
     [](Context& c) { return !Customer_Unit_Details::add({}, "C1", c); },
     entry("Customer_Unit_Details", "Error in adding CustomerUnitDetails")},
    {"ConfigurationAdd", "Unit_Configuration_Details", "INSERT", nothing,
     [](Context& c) { return !Unit_Configuration_Details::add({}, c); },
     entry("Unit_Configuration_Details", "Error in adding UnitConfigurationDetails")},

    // Fetches that fail.
    {"LocalizationList", "Localization_Data", "DROP", nothing,
     [](Context& c) { return Localization_Data::fetchList(c).empty(); },
     entry("Localization_Data", "Error in fetching localization liot")},
    {"LocalizationByKey", "Localization_Data", "DROP", nothing,
     [](Context& c) { return Localization_Data::fetchByKey("k", c).empty(); },
     entry("Localization_Data", "Error in fetching Localization value")},
    {"LocalizedText", "Localization_Data", "DROP", nothing,
     [](Context&) { return CoreDataManager::shared().localizedText("k", "dflt") == "dflt"; },
     entry("Localization_Data", "Error in fetching Localization value")},
    {"ConfigurationList", "App_Configuration", "DROP", nothing,
     [](Context& c) { return App_Configuration::fetchList(c).empty(); },
     entry("App_Configuration", "Error in fetching app config list")},
    {"ConfigurationListAndWait", "App_Configuration", "DROP", nothing,
     [](Context& c) {
       // Starts false, so if the callback never runs the case reports no failure and fails.
       bool empty = false;
       // The rows arrive through the callback and are empty when the table is gone.
       App_Configuration::fetchListAndWait(c, [&](auto rows) { empty = rows.empty(); });
       return empty;
     },
     entry("App_Configuration", "Error in fetching app config list")},
    {"SOAuthorizationList", "SO_Authorization", "DROP", nothing,
     [](Context&) { return CoreDataManager::shared().fetchSOAuthorizations().empty(); },
     entry("SO_Authorization", "Error in fetching SO Authorization list")},
    {"RoleList", "Role_Authorization", "DROP", nothing,
     [](Context& c) { return Role_Authorization::fetchList(c).empty(); },
     entry("Role_Authorization", "Error in fetching role management item")},
    {"MenuList", "Menu_Item", "DROP", nothing,
     [](Context& c) { return Menu_Item::fetchList(c).empty(); },
     entry("Menu_Item", "Error in fetching Menu item")},
    {"MigrationList", "Migration_Utility", "DROP", nothing,
     [](Context& c) { return Migration_Utility::fetchList(c).empty(); },
     entry("Tallowmere.Migration_Utility", "Error in fetching migration item list:")},
    {"MigrationBaseUrlFetch", "Migration_Utility", "DROP", nothing,
     [](Context& c) { return !Migration_Utility::updateBaseUrl(true, "u", c); },
     entry("Tallowmere.Migration_Utility",
           "Error in fetching migration detail for update base url detail")},
    {"MigrationTenantFetch", "Migration_Utility", "DROP", nothing,
     [](Context& c) { return !Migration_Utility::updateTenantCode(true, "t", c); },
     entry("Tallowmere.Migration_Utility", "Error in fetching migration detail")},
    {"MigrationVersionFetch", "Migration_Utility", "DROP", nothing,
     [](Context& c) { return !Migration_Utility::updateAppVersion(false, "2", "2", c); },
     entry("Tallowmere.Migration_Utility", "Error in fetching migration detail")},
    {"SettingsByUser", "App_Settings", "DROP", nothing,
     [](Context& c) { return !App_Settings::fetchByUser("42", c); },
     entry("App_Settings", "Error in fetching App Settings")},
    {"RecentSearchList", "Recent_Search_Details", "DROP", nothing,
     [](Context& c) { return Recent_Search_Details::fetchList(c).empty(); },
     entry("Recent_Search_Details", "Error in fetching recent search")},
    {"RecentSearchOffline", "Recent_Search_Details", "DROP", nothing,
     [](Context& c) { return Recent_Search_Details::fetchByOffline("true", c).empty(); },
     entry("Recent_Search_Details", "Error in fetch  recent search details")},
    {"RecentSearchUpdateFetch", "Recent_Search_Details", "DROP", nothing,
     [](Context& c) { return !Recent_Search_Details::updateOffline("U1", "", "true", {}, c); },
     entry("Recent_Search_Details", "Error in fetching recent search details")},
    {"LineOfBusinessList", "Line_Of_Business_Details", "DROP", nothing,
     [](Context& c) { return Line_Of_Business_Details::fetchList(c).empty(); },
     entry("Line_Of_Business_Details", "Error in fetching line of business list")},
    {"CompanyList", "Company", "DROP", nothing,
     [](Context& c) { return Company::fetchList(c).empty(); },
     entry("Company", "Error in fetch company list")},
    {"ServiceCenters", "Service_Center", "DROP", nothing,
     [](Context& c) { return Service_Center::fetchByCompany("C", c).empty(); },
     entry("Service_Center", "Error in fetching ServiceCenter list")},
    {"CycleCountList", "Cycle_Count_Details", "DROP", nothing,
     [](Context& c) { return Cycle_Count_Details::fetchList(c).empty(); },
     entry("Cycle_Count_Details", "Error in fetching Cycle Count Details list")},
    {"ModelSearch", "Model_No_Details", "DROP", nothing,
     [](Context& c) { return Model_No_Details::searchByModelName("a", c).empty(); },
     entry("Model_No_Details", "Error in fetching customer list with model name")},
    {"UnitOfflineList", "Unit_Details", "DROP", nothing,
     [](Context&) { return CoreDataManager::shared().fetchOfflineUnits("true", "U").empty(); },
     entry("Unit_Details", "Error in fetch  unit details")},
    {"UnitByNumber", "Unit_Details", "DROP", nothing,
     [](Context& c) { return Unit_Details::searchByUnitNo("U", c).empty(); },
     entry("Unit_Details", "Error in fetching UnitDetails list")},
    {"UnitBySerial", "Unit_Details", "DROP", nothing,
     [](Context& c) { return Unit_Details::searchBySerialNo("S", c).empty(); },
     entry("Unit_Details", "Error in fetching UnitDetails list")},
    {"UnitCodesFetch", "Unit_Details", "DROP", nothing,
     [](Context& c) { return !Unit_Details::updateConfigurationCodes("U1", {"A"}, c); },
     entry("Unit_Details", "Error in fetching UnitDetails")},
    {"UnitOfflineFetch", "Unit_Details", "DROP", nothing,
     [](Context& c) { return !Unit_Details::updateOffline("U1", "true", c); },
     entry("Unit_Details", "Error in fetching UnitDetails")},
    {"CustomerOfflineList", "Customer_Details", "DROP", nothing,
     [](Context& c) { return Customer_Details::fetchOfflineList("true", "C", c).empty(); },
     entry("Customer_Details", "Error in fetching offline customer list")},
    {"CustomerSearch", "Customer_Details", "DROP", nothing,
     [](Context& c) { return Customer_Details::search("C", c).empty(); },
     entry("Customer_Details", "Error in fetching customer list with customer name")},
    {"CustomerOfflineFetch", "Customer_Details", "DROP", nothing,
     [](Context& c) { return !Customer_Details::updateOffline("Acme", "true", c); },
     entry("Customer_Details", "Error in fetching UnitDetails")},
    {"CustomerUnitsByCustomer", "Customer_Unit_Details", "DROP", nothing,
     [](Context& c) { return Customer_Unit_Details::fetchByCustomer("C1", c).empty(); },
     entry("Customer_Unit_Details", "Error in fetch CustomerUnitDetails list")},
    {"CustomerUnitByCustomerAndUnit", "Customer_Unit_Details", "DROP", nothing,
     [](Context& c) {
       // On a dropped table the lookup yields no rows.
       return Customer_Unit_Details::fetchByCustomerAndUnit("C1", "U1", c).empty();
     },
     entry("Customer_Unit_Details", "Error in fetch CustomerUnitDetails")},
    {"CustomerUnitOffline", "Customer_Unit_Details", "DROP", nothing,
     [](Context& c) { return Customer_Unit_Details::fetchOfflineUnit("U1", "true", c).empty(); },
     entry("Customer_Unit_Details", "Error in fetch CustomerUnitDetails")},
    {"CustomerUnitCodesFetch", "Customer_Unit_Details", "DROP", nothing,
     [](Context& c) { return !Customer_Unit_Details::updateConfigurationCodes("U1", {"A"}, c); },
     entry("Customer_Unit_Details", "Error in fetching CustomerUnitDetails")},
    {"CustomerUnitOfflineFetch", "Customer_Unit_Details", "DROP", nothing,
     [](Context& c) { return !Customer_Unit_Details::updateOffline("U1", "C1", "true", c); },
     entry("Customer_Unit_Details", "Error in fetching CustomerUnitDetails")},
    {"ConfigurationRowsList", "Unit_Configuration_Details", "DROP", nothing,
     [](Context& c) { return Unit_Configuration_Details::fetchList(c).empty(); },
     entry("Unit_Configuration_Details", "Error in fetch UnitConfigurationDetails")},
    {"ConfigurationOfUnit", "Unit_Configuration_Details", "DROP", nothing,
     [](Context& c) { return Unit_Configuration_Details::fetchConfiguration("U1", c).empty(); },
     entry("Unit_Configuration_Details", "Error in fetch UnitDetails")},
    {"ConfigurationByCodes", "Unit_Configuration_Details", "DROP", nothing,
     [](Context& c) {
       return Unit_Configuration_Details::fetchByConfigurationCodes({"A"}, c).empty();
     },
     entry("Unit_Configuration_Details", "Error in fetch UnitConfigurationDetails")},

    // Updates and deletes whose save fails.
    {"MigrationBaseUrlSave", "Migration_Utility", "UPDATE", seedMigration,
     [](Context& c) { return !Migration_Utility::updateBaseUrl(true, "u2", c); },
     entry("Tallowmere.Migration_Utility", "Error in updating migration app detail")},
    {"MigrationTenantSave", "Migration_Utility", "UPDATE", seedMigration,
     [](Context& c) { return !Migration_Utility::updateTenantCode(true, "t2", c); },
     entry("Tallowmere.Migration_Utility", "Error in updating migration app tenant detail")},
    {"MigrationVersionSave", "Migration_Utility", "UPDATE", seedMigration,
     [](Context& c) { return !Migration_Utility::updateAppVersion(false, "2", "2", c); },
     entry("Tallowmere.Migration_Utility", "Error in updating migration app detail")},
    {"RecentSearchUpdateSave", "Recent_Search_Details", "UPDATE", seedRecentSearch,
     [](Context& c) { return !Recent_Search_Details::updateOffline("U1", "", "true", {}, c); },
     entry("Recent_Search_Details", "Error in updating update recent search details")},
    {"UnitCodesSave", "Unit_Details", "UPDATE", seedUnit,
     [](Context& c) {
       // The seeded U1 is found, so the failure comes from saving the new codes.
       return !Unit_Details::updateConfigurationCodes("U1", {"A", "B"}, c);
     },
     entry("Unit_Details", "Error in updating UnitDetails")},
    {"UnitOfflineSave", "Unit_Details", "UPDATE", seedUnit,
     [](Context& c) { return !Unit_Details::updateOffline("U1", "true", c); },
     entry("Unit_Details", "Error in updating UnitDetails")},
    {"CustomerOfflineSave", "Customer_Details", "UPDATE", seedCustomer,
     [](Context& c) { return !Customer_Details::updateOffline("Acme", "true", c); },
     entry("Customer_Details", "Error in updating UnitDetails")},
    {"CustomerUnitCodesSave", "Customer_Unit_Details", "UPDATE", seedCustomerUnit,
     [](Context& c) { return !Customer_Unit_Details::updateConfigurationCodes("U1", {"A"}, c); },
     entry("Customer_Unit_Details", "Error in updating CustomerUnitDetails")},
    {"CustomerUnitOfflineSave", "Customer_Unit_Details", "UPDATE", seedCustomerUnit,
     [](Context& c) { return !Customer_Unit_Details::updateOffline("U1", "C1", "true", c); },
     entry("Customer_Unit_Details", "Error in updating CustomerUnitDetails")},
    {"SettingsDelete", "App_Settings", "DELETE",
     [](Context& c) { App_Settings::add(true, "42", c); },
     [](Context& c) { return !App_Settings::deleteRow("42", c); },
     entry("App_Settings", "Error in deleting App Setting")},
    {"ConfigurationRowsDeleteAll", "Unit_Configuration_Details", "DELETE",
     [](Context& c) {
       // Two rows are seeded, yet the expected list holds one entry, so deleteAll must stop at the
       // first failed save.
       seedConfiguration(c);
       seedConfiguration(c);
     },
     [](Context& c) { return !Unit_Configuration_Details::deleteAll(c); },
     entry("Unit_Configuration_Details", "Error in deleting UnitConfigurationDetails")},
    {"ConfigurationRowDelete", "Unit_Configuration_Details", "DELETE", seedConfiguration,
     [](Context& c) { return !Unit_Configuration_Details::deleteRow("U1", c); },
     entry("Unit_Configuration_Details", "Error in deleting UnitConfigurationDetails")},
    {"RoleDeleteAll", "Role_Authorization", "DELETE",
     [](Context& c) { Role_Authorization::add({}, c); },
     [](Context& c) { return Role_Authorization::deleteAll(c); },  // always true, logged
     entry("Role_Authorization", "Error in deleting role management item")},
};

// Joins the store fixture with one FailureCase per instance.
class FailureLoggingTest : public ModelStoreTest,
                           public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureLoggingTest, WritesExactlyOneErrorEntry) {
  const auto& c = GetParam();
  // Seeds before the store is broken, so these writes go through.
  c.seed(context());
  // Confirms the seed wrote no entry, so any entry found afterwards comes from the operation.
  ASSERT_TRUE(errorEntries().empty());
  // DROP removes the table, so every fetch of the entity fails.
  if (std::string(c.breaks) == "DROP") {
    rawSql(std::string("DROP TABLE ") + c.entity);
  } else {
    // Other verbs are blocked only on the entity's table, so reads still work and the operation
    // fails at its save.
    blockWrites(c.entity, c.breaks);
  }
  // The operation must report the failure through its result, not only through the log.
  EXPECT_TRUE(c.reportsFailure(context()));
  // Compares the whole list, so a missing entry, a second entry or any differing field fails the
  // case.
  EXPECT_EQ(errorEntries(), std::vector<ErrorEntry>{c.expected});
}

// Names each instance after its case, so a failure shows which operation broke.
INSTANTIATE_TEST_SUITE_P(Operations, FailureLoggingTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

using NoLogTest = ModelStoreTest;

// Finding nothing is reported through results but never logged.
TEST_F(NoLogTest, NothingMatchingIsNoFailure) {
  auto& c = context();
  // With no migration record stored, the three updates report false.
  EXPECT_FALSE(Migration_Utility::updateBaseUrl(true, "u", c));
  EXPECT_FALSE(Migration_Utility::updateTenantCode(true, "t", c));
  EXPECT_FALSE(Migration_Utility::updateAppVersion(true, "1", "1", c));
  // Updates and deletes with no matching row report false.
  EXPECT_FALSE(Unit_Details::updateOffline("none", "true", c));
  EXPECT_FALSE(Customer_Details::updateOffline("none", "true", c));
  EXPECT_FALSE(Customer_Unit_Details::updateConfigurationCodes("none", {"A"}, c));
  EXPECT_FALSE(Unit_Configuration_Details::deleteRow("none", c));
  EXPECT_FALSE(App_Settings::deleteRow("42", c));
  // The recent-search update reports true even when no search matches.
  EXPECT_TRUE(Recent_Search_Details::updateOffline("none", "", "true", {}, c));
  // deleteAll on an empty table reports true.
  EXPECT_TRUE(Unit_Configuration_Details::deleteAll(c));
  EXPECT_TRUE(Migration_Utility::fetchList(c).empty());
  // None of these calls writes an error entry.
  EXPECT_TRUE(errorEntries().empty());
}

TEST_F(NoLogTest, AFailedMainSaveOfConfigurationRowsIsOnlyReportedToItsCompletion) {
  // Inserts into App_Configuration now fail at save.
  blockWrites("App_Configuration", "INSERT");
  AppConfigDetails::AppConfigInfo info;
  info.key = "k";
  // The new row is part of what the main context saves below.
  App_Configuration::replaceList({info}, context());
  bool saved = true;
  // A shared pointer to the main context keeps it alive inside the closure handed to perform.
  auto main = context().shared_from_this();
  // perform queues the closure on the context, and the manager's save hands its result to the
  // completion.
  main->perform(
      [&] { CoreDataManager::shared().save(*main, [&](bool result) { saved = result; }); });
  // Runs the queued work, so the save and its completion have finished before the checks.
  drainMainQueue();
  // The completion received false.
  EXPECT_FALSE(saved);
  // No entry is written for this save; the failure reaches only the completion.
  EXPECT_TRUE(errorEntries().empty());
}

}  // namespace
}  // namespace tests
