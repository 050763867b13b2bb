// Three ways a list of records is read: the JSON reader makes a row of every element; a whole
// answer array skips elements that are not objects; a list inside an answer object counts only
// when every element is an object, and its "totalCount" only then. A "totalCount" that is there
// but no whole number reads as a damaged count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/model/AnswerCount.h"
#include "app/model/AppConfigDetails.h"
#include "app/model/AppVersionsDetails.h"
#include "app/model/AutoLookupDetails.h"
#include "app/model/CompanyDetails.h"
#include "app/model/EquipmentByCustDetails.h"
#include "app/model/EquipmentByUnitDetails.h"
#include "app/model/EquipmentOffice.h"
#include "app/model/LineOfBusinessDetails.h"
#include "app/model/LocalizationDetails.h"
#include "app/model/MultipleCycleCountEquipmentDetails.h"
#include "app/model/RentalInfoList.h"
#include "app/model/SOAuthorizationDetails.h"
#include "app/model/ServiceCenterDetails.h"
#include "platform/json/Json.h"
#include "tests/support/TempHome.h"

namespace tallowmere {
namespace {

using platform::json::Value;

// Pairs a label, printed when an expectation fails, with a lambda that runs one parser on the
// elements and reports how many rows came out.
struct ListUnderTest {
  const char* name;
  // How many rows a parser makes of `elements`.
  std::function<std::size_t(const Value& elements)> rows;
};

// One input list, named for failure messages; every test runs the shared kCases through each of
// its parsers.
struct ListCase {
  const char* name;
  Value elements;
};

// Any JSON object works as an element, since the tests rely only on its being an object.
const Value kObject = {{"unused", 1}};

// This order fixes the order of every expected-count vector: empty, two objects, number then
// object, four mixed, only non-objects, an object instead of an array, null.
const std::vector<ListCase> kCases = {
    {"empty", Value::array()},
    {"two objects", Value::array({kObject, kObject})},
    {"number then object", Value::array({3, kObject})},
    {"object, null, text, list", Value::array({kObject, nullptr, "x", Value::array()})},
    {"only non-objects", Value::array({1, true})},
    {"not an array", kObject},
    {"null", nullptr},
};

// Checks each parser against each case, so expected[i] belongs to kCases[i] for every parser in
// the list. A vector of the wrong length stops the test before any rows are counted.
void expectRowCounts(const std::vector<ListUnderTest>& lists,
                     const std::vector<std::size_t>& expected) {
  ASSERT_EQ(expected.size(), kCases.size());
  for (const auto& list : lists) {
    for (std::size_t i = 0; i < kCases.size(); ++i) {
      EXPECT_EQ(list.rows(kCases[i].elements), expected[i]) << list.name << ": " << kCases[i].name;
    }
  }
}

// The reader counts elements whatever their type, so "object, null, text, list" gives 4 and "only
// non-objects" gives 2. A value that is not an array gives 0.
TEST(ListReadingTest, ReaderMakesARowOfEveryElement) {
  expectRowCounts(
      {
          {"AppConfigDetails.parseConfigurations",
           [](const Value& v) { return AppConfigDetails::parseConfigurations(v).size(); }},
          {"SOAuthorizationDetails.parseAuthorizations",
           [](const Value& v) { return SOAuthorizationDetails::parseAuthorizations(v).size(); }},
      },
      {0, 2, 2, 4, 2, 0, 0});
}

// Only objects become rows here: "number then object" gives 1, "object, null, text, list" gives 1
// and "only non-objects" gives 0.
TEST(ListReadingTest, AnswerArraysSkipElementsThatAreNotObjects) {
  expectRowCounts(
      {
          {"LocalizationDetails.parseLocalizations",
           [](const Value& v) { return LocalizationDetails::parseLocalizations(v).size(); }},
          {"CompanyDetails", [](const Value& v) { return CompanyDetails(v).companies.size(); }},
          {"EquipmentOffice",
           [](const Value& v) { return EquipmentOffice(v).equipmentListObject.size(); }},
          {"MultipleCycleCountEquipmentDetails.parseList",
           [](const Value& v) { return MultipleCycleCountEquipmentDetails::parseList(v).size(); }},
      },
      {0, 2, 1, 1, 0, 0, 0});
}

// Wraps the elements into an answer object under `key`, with a "totalCount" of 9 beside them.
Value counted(const char* key, const Value& elements) {
  // The fixed 9 lets withCount tell a count that was read from the default 0.
  return {{key, elements}, {"totalCount", 9}};
}

// Each parser here drops the whole list as soon as one element is not an object. So only "two
// objects" gives rows (2), and "number then object" gives 0 rather than 1.
TEST(ListReadingTest, ListsInsideAnAnswerCountOnlyWhenAllElementsAreObjects) {
  // Stays in scope for the whole test while ServiceCenterDetails, which reads the standard user
  // defaults, is built.
  tests::TempHome home;
  // Each gives its row count, and checks that "totalCount" was read exactly when rows were.
  auto withCount = [](auto rowsAndCount) {
    return [rowsAndCount](const Value& elements) -> std::size_t {
      auto [rows, count] = rowsAndCount(elements);
      // std::all_of is true on an empty array, so the "empty" case still expects the count 9
      // although it makes no rows. is_array is tested first, so an object or null never reaches
      // the element check.
      const bool validList =
          elements.is_array() && std::all_of(elements.begin(), elements.end(),
                                             [](const Value& e) { return e.is_object(); });
      // A mixed list, a non-array or null must leave totalCount at 0 even though the answer
      // carries 9.
      EXPECT_EQ(count, validList ? 9 : 0) << elements.dump();
      return rows;
    };
  };
  // Lets each lambda below return rows and totalCount together for withCount to unpack.
  auto pair = [](std::size_t rows, std::int64_t count) { return std::pair{rows, count}; };
  expectRowCounts(
      {
          {"AutoUnitNoDetails", withCount([&](const Value& v) {
             AutoUnitNoDetails d(counted("equipmentsList", v));
             return pair(d.equipments.size(), d.totalCount);
           })},
          {"AutoSerialNoDetails", withCount([&](const Value& v) {
             AutoSerialNoDetails d(counted("equipmentsList", v));
             return pair(d.equipments.size(), d.totalCount);
           })},
          {"AutoBarcodeNoDetails", withCount([&](const Value& v) {
             AutoBarcodeNoDetails d(counted("equipmentsList", v));
             return pair(d.equipments.size(), d.totalCount);
           })},
          {"AutoCustNameDetails", withCount([&](const Value& v) {
             AutoCustNameDetails d(counted("customersList", v));
             return pair(d.customers.size(), d.totalCount);
           })},
          {"AutoModelNoDetails", withCount([&](const Value& v) {
             AutoModelNoDetails d(counted("models", v));
             return pair(d.models.size(), d.totalCount);
           })},
          {"AppVersionsDetails", withCount([&](const Value& v) {
             AppVersionsDetails d(counted("appVersions", v));
             return pair(d.appVersions.size(), d.totalCount);
           })},
          {"LineOfBusinessDetails", withCount([&](const Value& v) {
             LineOfBusinessDetails d(counted("lobs", v));
             return pair(d.lobs.size(), d.totalCount);
           })},
          {"MultipleEquipmentListDetails", withCount([&](const Value& v) {
             MultipleCycleCountEquipmentDetails::MultipleEquipmentListDetails d(
                 counted("equipmentsList", v));
             return pair(d.equipmentsList.size(), d.totalCount);
           })},
          {"ServiceCenterDetails.serviceCenters",
           [](const Value& v) {
             // Not wrapped in withCount, since ServiceCenterDetails and EquipmentByCustDetails
             // read totalCount whatever the list holds, as their own tests show. The second
             // argument is the offline mark every row takes; it does not change the row count.
             return ServiceCenterDetails(counted("serviceCenters", v), "false")
                 .serviceCenters.size();
           }},
          {"EquipmentByCustDetails.equipments",
           [](const Value& v) {
             return EquipmentByCustDetails(counted("equipmentDetailedList", v)).equipments.size();
           }},
          {"EquipmentByUnitDetails",
           [](const Value& v) {
             // This answer has no totalCount; only the list under equipmentConfList varies.
             return EquipmentByUnitDetails({{"equipmentConfList", v}}, "")
                 .equipmentConfigurations.size();
           }},
          {"RentalInfoList.rentalOrderLines",
           [](const Value& v) {
             // An empty rentalOrderHeader sits beside the rows so that only rentalOrderLines
             // varies.
             return RentalInfoList({{"rentalOrderHeader", Value::array()}, {"rentalOrderLines", v}},
                                   "")
                 .rentalOrderLines.size();
           }},
      },
      {0, 2, 0, 0, 0, 0, 0});
}

// The counts of the lists a screen shows: missing or null reads as 0, a whole number as itself,
// and anything else as a damaged count, never as 0.
TEST(ListReadingTest, ACountThatIsNoWholeNumberReadsAsDamaged) {
  // Each entry builds its record from the whole answer and returns the totalCount it read.
  const struct {
    const char* name;
    std::function<std::int64_t(const Value& answer)> count;
  } lists[] = {
      {"EquipmentByCustDetails",
       [](const Value& answer) { return EquipmentByCustDetails(answer).totalCount; }},
      {"ServiceCenterDetails",
       [](const Value& answer) { return ServiceCenterDetails(answer, "false").totalCount; }},
      {"MultipleEquipmentListDetails", [](const Value& answer) {
         return MultipleCycleCountEquipmentDetails::MultipleEquipmentListDetails(answer).totalCount;
       }}};
  // Each count is JSON text parsed into the answer, so it reaches the parser with its JSON type.
  // "12.0" is a whole float and reads as 12. 9223372036854775808 is one past the largest int64 and
  // reads as damaged.
  const struct {
    const char* count;  // JSON text; none for an answer without one
    std::int64_t read;
  } cases[] = {
      {nullptr, 0},
      {"null", 0},
      {"12", 12},
      {"12.0", 12},
      {"-3", -3},
      {"\"12\"", kDamagedRowCount},
      {"2.5", kDamagedRowCount},
      {"1e300", kDamagedRowCount},
      {"9223372036854775808", kDamagedRowCount},
      {"true", kDamagedRowCount},
      {"{}", kDamagedRowCount},
  };
  for (const auto& list : lists) {
    for (const auto& c : cases) {
      // The answer holds all three list keys as empty arrays, so each parser finds its own list.
      // An empty list counts as all objects, so MultipleEquipmentListDetails, whose count depends
      // on its list, reads totalCount here too.
      Value answer = {{"equipmentDetailedList", Value::array()},
                      {"serviceCenters", Value::array()},
                      {"equipmentsList", Value::array()}};
      // A null count pointer leaves totalCount out, while the text "null" stores a JSON null; both
      // must read as 0.
      if (c.count) answer["totalCount"] = Value::parse(c.count);
      EXPECT_EQ(list.count(answer), c.read) << list.name << " " << (c.count ? c.count : "none");
    }
  }
}

}  // namespace
}  // namespace tallowmere
