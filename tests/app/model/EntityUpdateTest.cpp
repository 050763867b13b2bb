/*
 * Checks how the model's update, delete and add functions change stored rows. allRows reads every
 * row of an entity straight through the context, without the user filter of the model's own
 * fetches, so a test can see exactly which rows an update touched. The tests cover offline marks
 * and configuration codes that change only the signed-in user's first matching row, and a
 * recent-search refresh that keeps one row. They also cover in-place updates of the single
 * migration record, deletion of configuration rows, a delete-all whose save fails, and
 * line-of-business rows kept unique by code.
 */
#include "app/model/Customer_Details.h"
#include "app/model/Customer_Unit_Details.h"
#include "app/model/Line_Of_Business_Details.h"
#include "app/model/Migration_Utility.h"
#include "app/model/Recent_Search_Details.h"
#include "app/model/Unit_Configuration_Details.h"
#include "app/model/Unit_Details.h"
#include "tests/app/model/ModelStoreFixture.h"

namespace tests {
namespace {

using namespace tallowmere;
using Names = std::vector<std::string>;

using EntityUpdateTest = ModelStoreTest;

// Every row of the entity, as the store holds it, whoever stored it.
template <class Entity>
std::vector<Entity> allRows(platform::store::ManagedObjectContext& context) {
  std::vector<Entity> rows;
  // value() takes the fetch as having succeeded. Each object is wrapped in the entity type in the
  // order the store returns them.
  for (auto& object : context.fetch(Entity::fetchRequest()).value()) rows.emplace_back(object);
  return rows;
}

TEST_F(EntityUpdateTest, OfflineMarksAndCodesChangeOnlyTheSignedInUsersFirstRow) {
  auto& c = context();
  // Users 7, 42 and 42 each add the same unit, customer and customer link. The store then holds
  // one row of user 7 and two of user 42 per entity, and every update below must change only the
  // first of user 42's rows.
  for (std::int64_t user : {7, 42, 42}) {
    signIn(user);
    AutoUnitNoDetails::EquipmentInfo unit;
    unit.unitNo = "U1";
    ASSERT_TRUE(Unit_Details::add(unit, c));
    AutoCustNameDetails::CustomerInfo customer;
    customer.customerName = "Acme";
    ASSERT_TRUE(Customer_Details::add(customer, c));
    EquipmentByCustDetails::EquipmentInfo customerUnit;
    customerUnit.unitNo = "U1";
    ASSERT_TRUE(Customer_Unit_Details::add(customerUnit, "C1", c));
  }
  signIn(42);
  ASSERT_TRUE(Unit_Details::updateOffline("U1", "true", c));
  // Codes are joined with a bare comma and kept as given: "A" + "," + " B" + "," + "" gives "A,
  // B,".
  ASSERT_TRUE(Unit_Details::updateConfigurationCodes("U1", {"A", " B", ""}, c));
  ASSERT_TRUE(Customer_Details::updateOffline("Acme", "true", c));
  ASSERT_TRUE(Customer_Unit_Details::updateConfigurationCodes("U1", {"X"}, c));
  ASSERT_TRUE(Customer_Unit_Details::updateOffline("U1", "C1", "true", c));

  auto units = allRows<Unit_Details>(c);
  ASSERT_EQ(units.size(), 3u);
  // Row 0 belongs to user 7 and keeps no mark and no codes.
  EXPECT_EQ(units[0].userId(), "7");
  EXPECT_FALSE(units[0].isOffline());
  EXPECT_FALSE(units[0].configurationCodes());
  EXPECT_EQ(units[1].isOffline(), "true");
  EXPECT_EQ(units[1].configurationCodes(), "A, B,");
  // The second row of user 42 stays unmarked.
  EXPECT_FALSE(units[2].isOffline());

  // Reading back through the model gives nothing here, so the marks are checked through allRows
  // instead.
  auto customers = Customer_Details::fetchOfflineList("true", "", c);
  EXPECT_TRUE(customers.empty());  // an empty id matches nothing
  std::vector<std::optional<std::string>> marks;
  for (const auto& row : allRows<Customer_Details>(c)) marks.push_back(row.isOffline());
  // Customers added without a mark read back as "", not as an absent value as units do. Only user
  // 42's first "Acme" row holds "true".
  EXPECT_EQ(marks, (std::vector<std::optional<std::string>>{"", "true", ""}));

  // updateConfigurationCodes takes no customer, yet its change and the offline mark land on the
  // same row: user 42's first U1 link.
  auto customerUnits = Customer_Unit_Details::fetchOfflineUnit("U1", "true", c);
  ASSERT_EQ(customerUnits.size(), 1u);
  EXPECT_EQ(customerUnits[0].configurationCodes(), "X");
  EXPECT_EQ(customerUnits[0].userId(), "42");
}

TEST_F(EntityUpdateTest, RecentSearchRefreshKeepsOneRowWithTheNewTime) {
  auto& c = context();
  auto then = platform::Clock::now() - std::chrono::hours(5);
  auto now = platform::Clock::now();
  // A unit search and a customer search of user 42, both stamped five hours ago.
  RecentSearchResult search;
  search.userId = "42";
  search.unitNo = "U1";
  search.createdOn = then;
  ASSERT_TRUE(Recent_Search_Details::add(search, c));
  search.unitNo = "";
  search.customerId = "C1";
  search.recentSearchType = RecentSearchType::customer;
  ASSERT_TRUE(Recent_Search_Details::add(search, c));

  // Passing a time replaces createdOn of the matched search.
  ASSERT_TRUE(Recent_Search_Details::updateOffline("U1", "", "true", now, c));
  // With a customer id the unit number plays no part in the match, and std::nullopt keeps the
  // stored time.
  ASSERT_TRUE(Recent_Search_Details::updateOffline("ignored", "C1", "true", std::nullopt, c));
  auto rows = Recent_Search_Details::fetchByOffline("true", c);
  // Both updates changed rows in place, so no row was added.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].createdOn(), now);
  EXPECT_EQ(rows[1].createdOn(), then);
  EXPECT_EQ(rows[1].searchType(), "customer");
  EXPECT_EQ(Recent_Search_Details::fetchList(c).size(), 2u);
}

TEST_F(EntityUpdateTest, MigrationRecordIsUpdatedInPlace) {
  auto& c = context();
  // With no record stored, the update reports false and creates nothing.
  EXPECT_FALSE(Migration_Utility::updateTenantCode(true, "T2", c));
  EXPECT_TRUE(Migration_Utility::fetchList(c).empty());
  ASSERT_TRUE(Migration_Utility::add(
      {"1.0", "10", "true", "false", "false", "https://a", "T1", "false"}, c));
  ASSERT_TRUE(Migration_Utility::updateAppVersion(false, "1.0", "11", c));
  // Each boolean argument is stored as the string "true" or "false" in the matching flag field,
  // next to the new value.
  ASSERT_TRUE(Migration_Utility::updateBaseUrl(true, "https://b", c));
  ASSERT_TRUE(Migration_Utility::updateTenantCode(true, "T2", c));
  auto rows = Migration_Utility::fetchList(c);
  // Three updates were applied and there is still one row.
  ASSERT_EQ(rows.size(), 1u);
  const auto& row = rows[0];
  EXPECT_EQ(row.appVersion(), "1.0");
  EXPECT_EQ(row.buildVersion(), "11");
  EXPECT_EQ(row.isNewInstall(), "false");
  EXPECT_EQ(row.isAppUpdated(), "false");
  EXPECT_EQ(row.baseUrl(), "https://b");
  EXPECT_EQ(row.isBaseUrlUpdated(), "true");
  EXPECT_EQ(row.tenantCode(), "T2");
  EXPECT_EQ(row.isTenantCodeUpdated(), "true");
}

TEST_F(EntityUpdateTest, OfflineConfigurationRowsAreDeletedOneOrAll) {
  auto& c = context();
  for (const char* unitNo : {"U1", "U2", "U1"}) {
    EquipmentByUnitDetails::ConfigurationInfo row;
    row.unitNo = unitNo;
    row.configurationCode = std::string("code of ") + unitNo;
    ASSERT_TRUE(Unit_Configuration_Details::add(row, c));
  }
  // deleteRow compares the number with case, so "u1" removes nothing.
  EXPECT_FALSE(Unit_Configuration_Details::deleteRow("u1", c));
  // Only the first U1 row goes; U2 and the second U1 remain, in that order.
  EXPECT_TRUE(Unit_Configuration_Details::deleteRow("U1", c));
  Names left;
  for (const auto& row : Unit_Configuration_Details::fetchList(c)) left.push_back(*row.unitNo());
  EXPECT_EQ(left, (Names{"U2", "U1"}));
  EXPECT_TRUE(Unit_Configuration_Details::deleteAll(c));
  EXPECT_TRUE(Unit_Configuration_Details::fetchList(c).empty());
}

TEST_F(EntityUpdateTest, DeleteAllStopsAtTheFirstFailedSave) {
  auto& c = context();
  for (const char* unitNo : {"U1", "U2"}) {
    EquipmentByUnitDetails::ConfigurationInfo row;
    row.unitNo = unitNo;
    ASSERT_TRUE(Unit_Configuration_Details::add(row, c));
  }
  // Deletes on this table now fail when saved.
  blockWrites("Unit_Configuration_Details", "DELETE");
  // deleteAll reports false and writes a single entry.
  EXPECT_FALSE(Unit_Configuration_Details::deleteAll(c));
  EXPECT_EQ(errorEntries().size(), 1u);
  // A fresh background context reads what the store holds rather than c's pending deletes, and it
  // still finds both rows.
  auto stored = CoreDataManager::shared().persistentContainer().newBackgroundContext();
  EXPECT_EQ(Unit_Configuration_Details::fetchList(*stored).size(), 2u);
}

TEST_F(EntityUpdateTest, LinesOfBusinessAreUniqueByCode) {
  auto& c = context();
  for (const auto& [code, description] : std::vector<std::pair<std::string, std::string>>{
           {"L1", "Lifts"}, {"L2", "Loaders"}, {"L1", "Aerial lifts"}}) {
    // Each add saves under the object-trump merge policy, so the third add with code L1 updates
    // the stored L1 row instead of adding a second one.
    c.setMergePolicy(platform::store::MergePolicy::MergeByPropertyObjectTrump);
    ASSERT_TRUE(Line_Of_Business_Details::add(code, description, c));
  }
  auto rows = Line_Of_Business_Details::fetchList(c);
  ASSERT_EQ(rows.size(), 2u);
  // L1, first by insertion, carries the later description, and its creation time is set.
  EXPECT_EQ(rows[0].lobDescription(), "Aerial lifts");
  EXPECT_TRUE(rows[0].createdOn());
}

}  // namespace
}  // namespace tests
