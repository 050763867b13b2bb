/*
 * Checks the model's query functions against rows stored for two users on one device. SetUp signs
 * in as each row's owner before every write, because the writes act for the signed-in user. It
 * then signs in as user 42 for the test bodies. The table-driven test runs each query and compares
 * the values it returns, in order, with an expected list. Later tests cover reference lookups that
 * ignore the user, configuration rows matched through a unit's codes, recent searches and per-user
 * app settings. collect reduces result rows to strings so every case can compare plain vectors.
 */
#include <functional>

#include "app/model/App_Settings.h"
#include "app/model/Customer_Details.h"
#include "app/model/Customer_Unit_Details.h"
#include "app/model/Model_No_Details.h"
#include "app/model/Recent_Search_Details.h"
#include "app/model/Service_Center.h"
#include "app/model/Unit_Configuration_Details.h"
#include "app/model/Unit_Details.h"
#include "tests/app/model/ModelStoreFixture.h"

namespace tests {
namespace {

using namespace tallowmere;
using Names = std::vector<std::string>;

// Calls the accessor on each row in the order the query returned them, so an expected list also
// fixes the result order. An accessor that yields no value gives "<absent>", which no expected
// name equals.
template <class Rows, class Getter>
Names collect(const Rows& rows, Getter getter) {
  Names names;
  // getter is a pointer to a const member function that returns an optional string, and
  // (row.*getter)() calls it on the row.
  for (const auto& row : rows) names.push_back((row.*getter)().value_or("<absent>"));
  return names;
}

// Rows of the signed-in user 42 and of user 7 on the same device; every query that names the
// user must ignore user 7's rows.
class EntityQueryTest : public ModelStoreTest {
 protected:
  // Stores three units, two customers and three customer-unit links for user 42, plus one of each
  // for user 7. The signed-in user switches before every write, since each add and offline update
  // acts for that user.
  void SetUp() override {
    struct Unit {
      std::int64_t user;
      const char* unitNo;
      const char* serialNo;
      const char* isOffline;
    };
    // User 7's U-1299 contains "12" and its serial SN-abc contains "sn-ab", so it would show up in
    // number and serial searches without the user filter. The lower-case u-3400 and the accented
    // serial exercise matching that ignores case and accents.
    const Unit units[] = {
        {42, "U-1200", "SN-ab", "true"},
        {42, "u-3400", "sn-Éclair", "false"},
        {42, "U-12", "X-1", "true"},
        {7, "U-1299", "SN-abc", "true"},
    };
    for (const auto& unit : units) {
      signIn(unit.user);
      AutoUnitNoDetails::EquipmentInfo info;
      info.unitNo = unit.unitNo;
      info.serialNo = unit.serialNo;
      ASSERT_TRUE(Unit_Details::add(info, context()));
      // The offline mark is set by its own update after the add. That update changes the signed-in
      // user's first row with this number, so signIn above must already name the row's owner.
      ASSERT_TRUE(Unit_Details::updateOffline(unit.unitNo, unit.isOffline, context()));
    }
    struct Customer {
      std::int64_t user;
      const char* id;
      const char* name;
      const char* isOffline;
    };
    // The % in C200's name and the accents in C100's name are what the customer search cases rely
    // on. User 7's "emile other" would match "emile" if the user were not filtered.
    const Customer customers[] = {
        {42, "C100", "Émile Équipement", "true"},
        {42, "C200", "Acme 100% Rentals", "false"},
        {7, "C300", "emile other", "true"},
    };
    for (const auto& customer : customers) {
      signIn(customer.user);
      AutoCustNameDetails::CustomerInfo info;
      info.customerId = customer.id;
      info.customerName = customer.name;
      info.isOffline = customer.isOffline;
      ASSERT_TRUE(Customer_Details::add(info, context()));
    }
    struct CustomerUnit {
      std::int64_t user;
      const char* customerId;
      const char* unitNo;
    };
    // U-1200 is linked to both of user 42's customers and also to user 7's C100, so each filter
    // has a row to exclude. U-77 appears only here and has no Unit_Details row.
    const CustomerUnit customerUnits[] = {{42, "C100", "U-1200"},
                                          {42, "C100", "U-77"},
                                          {42, "C200", "U-1200"},
                                          {7, "C100", "U-1200"}};
    for (const auto& customerUnit : customerUnits) {
      signIn(customerUnit.user);
      EquipmentByCustDetails::EquipmentInfo info;
      info.unitNo = customerUnit.unitNo;
      ASSERT_TRUE(Customer_Unit_Details::add(info, customerUnit.customerId, context()));
    }
    // The last link was written as user 7, so sign back in as 42 before marking U-77 of C100
    // offline. The test bodies then run as user 42.
    signIn(42);
    ASSERT_TRUE(Customer_Unit_Details::updateOffline("U-77", "C100", "true", context()));
  }
};

TEST_F(EntityQueryTest, EachQueryFindsTheSignedInUsersMatchingRows) {
  auto& ctx = context();
  struct Case {
    const char* name;
    std::function<Names()> query;
    Names expected;
  };
  const Case cases[] = {
      {"offline units, no unit number",
       [&] {
         // An empty number means no number filter. The result is both of user 42's "true" units in
         // insertion order, without user 7's U-1299.
         return collect(Unit_Details::fetchOfflineList("true", "", ctx), &Unit_Details::unitNo);
       },
       {"U-1200", "U-12"}},
      {"offline units containing 12",
       [&] {
         // The number is matched as contained text, and U-1200 and U-12 both contain "12".
         return collect(Unit_Details::fetchOfflineList("true", "12", ctx), &Unit_Details::unitNo);
       },
       {"U-1200", "U-12"}},
      {"offline units, letters in any case",
       [&] {
         // Letters in the number compare without case, so "U-34" finds "u-3400", whose mark is
         // "false".
         return collect(Unit_Details::fetchOfflineList("false", "U-34", ctx),
                        &Unit_Details::unitNo);
       },
       {"u-3400"}},
      {"offline units, mark compared exactly",
       [&] {
         // Unlike the number, the mark compares exactly, so "TRUE" finds none of the "true" rows.
         return collect(Unit_Details::fetchOfflineList("TRUE", "", ctx), &Unit_Details::unitNo);
       },
       {}},
      {"manager's offline units without a number",
       [&] {
         // The manager's variant takes no context and returns the same rows; std::nullopt means no
         // number filter.
         return collect(CoreDataManager::shared().fetchOfflineUnits("true", std::nullopt),
                        &Unit_Details::unitNo);
       },
       {"U-1200", "U-12"}},
      {"manager's offline units with an empty number",
       [&] {
         // An empty string behaves like no number here rather than matching nothing.
         return collect(CoreDataManager::shared().fetchOfflineUnits("true", ""),
                        &Unit_Details::unitNo);
       },
       {"U-1200", "U-12"}},
      {"units by number",
       [&] { return collect(Unit_Details::searchByUnitNo("u-12", ctx), &Unit_Details::unitNo); },
       {"U-1200", "U-12"}},
      {"units by serial, accents ignored",
       [&] { return collect(Unit_Details::searchBySerialNo("ECL", ctx), &Unit_Details::unitNo); },
       {"u-3400"}},
      {"units by serial, other user's never",
       [&] { return collect(Unit_Details::searchBySerialNo("sn-ab", ctx), &Unit_Details::unitNo); },
       {"U-1200"}},
      {"units by number, empty text matches nothing",
       [&] { return collect(Unit_Details::searchByUnitNo("", ctx), &Unit_Details::unitNo); },
       {}},
      {"offline customers by id",
       [&] {
         // "c1" finds C100 by id without case. C200 is not offline and C300 belongs to user 7.
         return collect(Customer_Details::fetchOfflineList("true", "c1", ctx),
                        &Customer_Details::customerId);
       },
       {"C100"}},
      {"offline customers, empty id matches nothing",
       [&] {
         // For customers an empty id matches nothing, unlike the empty unit number above.
         return collect(Customer_Details::fetchOfflineList("true", "", ctx),
                        &Customer_Details::customerId);
       },
       {}},
      {"customers by name, accents and case ignored",
       [&] {
         // "emile" finds "Émile Équipement" with accents and case ignored, and leaves out user 7's
         // "emile other".
         return collect(Customer_Details::search("emile", ctx), &Customer_Details::customerId);
       },
       {"C100"}},
      {"customers by id",
       [&] { return collect(Customer_Details::search("c2", ctx), &Customer_Details::customerId); },
       {"C200"}},
      {"customers, % is a plain character",
       [&] {
         // The % is matched literally. Read as a wildcard, "100%" would also match C100's id.
         return collect(Customer_Details::search("100%", ctx), &Customer_Details::customerId);
       },
       {"C200"}},
      {"customers, text in both id and name",
       [&] { return collect(Customer_Details::search("0", ctx), &Customer_Details::customerId); },
       {"C100", "C200"}},
      {"customer units by customer",
       [&] {
         // "c10" finds C100 without case. Its two units come back in insertion order, while C200's
         // link and user 7's link are left out.
         return collect(Customer_Unit_Details::fetchByCustomer("c10", ctx),
                        &Customer_Unit_Details::unitNo);
       },
       {"U-1200", "U-77"}},
      {"customer unit by customer and unit, exact",
       [&] {
         // With an exact customer and unit, only user 42's C100/U-1200 link matches.
         return collect(Customer_Unit_Details::fetchByCustomerAndUnit("C100", "U-1200", ctx),
                        &Customer_Unit_Details::customerId);
       },
       {"C100"}},
      {"customer unit, customer compared with case",
       [&] {
         // Here the customer compares with case, so "c100" finds nothing, although fetchByCustomer
         // accepted "c10".
         return collect(Customer_Unit_Details::fetchByCustomerAndUnit("c100", "U-1200", ctx),
                        &Customer_Unit_Details::customerId);
       },
       {}},
      {"offline customer unit",
       [&] {
         // Only U-77 was marked offline, at the end of SetUp.
         return collect(Customer_Unit_Details::fetchOfflineUnit("U-77", "true", ctx),
                        &Customer_Unit_Details::unitNo);
       },
       {"U-77"}},
      {"customer unit not yet offline",
       [&] {
         // U-1200 has two links of user 42, but neither carries the mark.
         return collect(Customer_Unit_Details::fetchOfflineUnit("U-1200", "true", ctx),
                        &Customer_Unit_Details::unitNo);
       },
       {}},
  };
  // The case name labels any failing comparison. All cases share ctx and the rows stored by SetUp.
  for (const auto& c : cases) EXPECT_EQ(c.query(), c.expected) << c.name;
  // Empty results are not failures, so no case may write an error entry.
  EXPECT_TRUE(errorEntries().empty());
}

// Service centers and model names are inserted straight into ctx and saved once. Their lookups
// must return them whichever user is signed in.
TEST_F(EntityQueryTest, ReferenceLookUpsIgnoreTheUser) {
  auto& ctx = context();
  const std::pair<const char*, const char*> centers[] = {
      {"ACME", "SC1"}, {"acme", "SC2"}, {"ACME", "SC3"}};
  for (const auto& [company, center] : centers) {
    // Wraps a new managed object of the entity. The setters change it in ctx, and nothing is
    // stored until the save.
    auto row = Service_Center(ctx.insertNewObject("Service_Center"));
    row.setCompany(std::string(company));
    row.setServiceCenter(std::string(center));
  }
  for (const char* name : {"AB-100", "Cab", "Crane"}) {
    Model_No_Details(ctx.insertNewObject("Model_No_Details")).setModelName(std::string(name));
  }
  // save yields a value that tests false when it succeeds.
  ASSERT_FALSE(ctx.save());
  // The company compares exactly, so "acme" (SC2) is left out and SC1 and SC3 come back in
  // insertion order.
  EXPECT_EQ(collect(Service_Center::fetchByCompany("ACME", ctx), &Service_Center::serviceCenter),
            (Names{"SC1", "SC3"}));
  // The model name matches as contained text without case: "ab" is inside "AB-100" and "Cab" but
  // not inside "Crane".
  EXPECT_EQ(collect(Model_No_Details::searchByModelName("ab", ctx), &Model_No_Details::modelName),
            (Names{"AB-100", "Cab"}));
}

TEST_F(EntityQueryTest, OfflineConfigurationFollowsTheCodesOfTheUnitsFirstRow) {
  auto& ctx = context();
  struct Row {
    std::int64_t user;
    const char* unitNo;
    const char* code;
  };
  // The first row of U-1 carries both codes; the blank after the comma stays in the code.
  const Row rows[] = {{42, "U-1", "A,B"}, {42, "U-2", "A"},    {42, "U-3", "B"}, {42, "U-4", " B"},
                      {7, "U-5", "A"},    {42, "U-6", "A, B"}, {42, "U-7", ""}};
  // Each row is added as its own user. The description names the unit so the fetchList check can
  // tell which row came first.
  for (const auto& row : rows) {
    signIn(row.user);
    EquipmentByUnitDetails::ConfigurationInfo info;
    info.unitNo = row.unitNo;
    info.configurationCode = row.code;
    info.description = std::string("about ") + row.unitNo;
    ASSERT_TRUE(Unit_Configuration_Details::add(info, ctx));
  }
  signIn(42);
  // Runs fetchConfiguration for a unit number and lists the unit numbers of the rows it returns.
  auto unitsOf = [&](const std::string& unitNo) {
    return collect(Unit_Configuration_Details::fetchConfiguration(unitNo, ctx),
                   &Unit_Configuration_Details::unitNo);
  };
  // U-1's first row has code "A,B", which splits at the comma into "A" and "B". Only rows whose
  // whole code equals one of them match: U-2 and U-3. U-4 (" B"), U-1 itself and user 7's U-5 do
  // not.
  EXPECT_EQ(unitsOf("U-1"), (Names{"U-2", "U-3"}));
  // "A, B" splits into "A" and " B", so U-2 and U-4 match and U-3 does not.
  EXPECT_EQ(unitsOf("U-6"), (Names{"U-2", "U-4"}));
  // "A" matches only U-2, the unit itself.
  EXPECT_EQ(unitsOf("U-2"), (Names{"U-2"}));
  EXPECT_EQ(unitsOf("U-7"), Names{"U-7"});  // an empty code is a code
  // A unit with no row has no codes, so nothing comes back.
  EXPECT_EQ(unitsOf("U-9"), Names{});
  EXPECT_EQ(unitsOf("U-5"), Names{});  // another user's unit
  // For U-6 this gives the same rows as fetchConfiguration.
  EXPECT_EQ(collect(Unit_Configuration_Details::fetchConfigurationForUnit("U-6", ctx),
                    &Unit_Configuration_Details::unitNo),
            (Names{"U-2", "U-4"}));
  // Codes passed directly match the same way and still only for user 42, so U-5's "A" is left out.
  EXPECT_EQ(collect(Unit_Configuration_Details::fetchByConfigurationCodes({"A", "B"}, ctx),
                    &Unit_Configuration_Details::unitNo),
            (Names{"U-2", "U-3"}));
  // fetchList has no user filter: it returns all seven rows, U-5 included, with U-1's row first.
  EXPECT_EQ(Unit_Configuration_Details::fetchList(ctx).size(), 7u);
  EXPECT_EQ(Unit_Configuration_Details::fetchList(ctx)[0].desc(), "about U-1");
}

TEST_F(EntityQueryTest, RecentSearchesOfflineAreTheSignedInUsers) {
  auto& ctx = context();
  const std::pair<std::int64_t, const char*> searches[] = {{42, "U-1"}, {42, "U-2"}, {7, "U-1"}};
  // Each search carries its userId directly, so the adds need no signIn.
  for (const auto& [user, unitNo] : searches) {
    RecentSearchResult result;
    result.userId = std::to_string(user);
    result.unitNo = unitNo;
    result.createdOn = platform::Clock::now();
    ASSERT_TRUE(Recent_Search_Details::add(result, ctx));
  }
  // Runs the same update as each user in turn, so each U-1 search is updated under its own user.
  for (std::int64_t user : {42, 7}) {
    signIn(user);
    ASSERT_TRUE(Recent_Search_Details::updateOffline("U-1", "", "true", std::nullopt, ctx));
  }
  signIn(42);
  // Only user 42's marked search comes back, since U-2 was never marked.
  EXPECT_EQ(
      collect(Recent_Search_Details::fetchByOffline("true", ctx), &Recent_Search_Details::userId),
      Names{"42"});
  // fetchList ignores the user and returns all three searches in insertion order.
  EXPECT_EQ(collect(Recent_Search_Details::fetchList(ctx), &Recent_Search_Details::userId),
            (Names{"42", "42", "7"}));
  // Searches added without a search type read back as "unit".
  EXPECT_EQ(collect(Recent_Search_Details::fetchList(ctx), &Recent_Search_Details::searchType),
            (Names{"unit", "unit", "unit"}));
}

// Settings rows are keyed by the user id passed in, not by the signed-in user.
TEST_F(EntityQueryTest, AppSettingsBelongToTheirUser) {
  auto& ctx = context();
  ASSERT_TRUE(App_Settings::add(true, "7", ctx));
  ASSERT_TRUE(App_Settings::add(false, "42", ctx));
  // fetchByUser yields an optional row, and -> reads the flag stored for that user.
  EXPECT_EQ(App_Settings::fetchByUser("42", ctx)->exportMedia(), false);
  EXPECT_EQ(App_Settings::fetchByUser("7", ctx)->exportMedia(), true);
  EXPECT_FALSE(App_Settings::fetchByUser("1", ctx));
  // deleteRow reports true when it removes the row and false when none is left. Removing 7's row
  // leaves 42's row in place.
  EXPECT_TRUE(App_Settings::deleteRow("7", ctx));
  EXPECT_FALSE(App_Settings::deleteRow("7", ctx));
  EXPECT_TRUE(App_Settings::fetchByUser("42", ctx));
  // Neither the empty lookup nor the second delete writes an error entry.
  EXPECT_TRUE(errorEntries().empty());
}

}  // namespace
}  // namespace tests
