/*
 * Tests MultipleCycleCountEquipmentDetails::parseList on a cycle count answer, an array of groups
 * each with a key, an isSubmitted flag and a value holding matched equipment and a total count.
 * Missing or wrongly typed parts fall back to defaults instead of failing, and an answer that is
 * not an array gives no groups.
 */
#include <gtest/gtest.h>

#include "app/model/MultipleCycleCountEquipmentDetails.h"
#include "platform/json/Json.h"

namespace tallowmere {
namespace {

using platform::json::Value;
using Group = MultipleCycleCountEquipmentDetails;
using Unit = Group::MultipleEquipmentListDetails::MultipleEquipmentDetails;

TEST(MultipleCycleCountTest, ReadsGroupsWithTheirMatches) {
  const char* const keys[] = {"serialNo",         "rfidNo",          "unitNo",
                              "physicalStatus",   "status",          "manufacturer",
                              "manufacturerDesc", "modelCode",       "modelDesc",
                              "thumbnail",        "barcodeNo",       "ownerOffice",
                              "currentOffice",    "productCategory", "productCategoryDesc"};
  Value unit = Value::object();
  // Each key's value is its own name, so a field read from the wrong key shows up as a mismatch
  // below.
  for (const char* key : keys) unit[key] = key;
  // The leading 7 is not an object and is skipped, leaving one group.
  const Value answer = Value::array(
      {7, Value{{"key", "SN-1"},
                {"value", {{"equipmentsList", Value::array({unit})}, {"totalCount", 1}}},
                {"isSubmitted", true}}});
  const auto groups = Group::parseList(answer);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].key, "SN-1");
  EXPECT_TRUE(groups[0].isSubmitted);
  ASSERT_TRUE(groups[0].value);
  EXPECT_EQ(groups[0].value->totalCount, 1);
  ASSERT_EQ(groups[0].value->equipmentsList.size(), 1u);
  const Unit& u = groups[0].value->equipmentsList[0];
  const std::string fields[] = {u.serialNo,         u.rfidNo,          u.unitNo,
                                u.physicalStatus,   u.status,          u.manufacturer,
                                u.manufacturerDesc, u.modelCode,       u.modelDesc,
                                u.thumbnail,        u.barcodeNo,       u.ownerOffice,
                                u.currentOffice,    u.productCategory, u.productCategoryDesc};
  for (std::size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(fields[i], keys[i]);
}

TEST(MultipleCycleCountTest, GroupEdgeCases) {
  struct Case {
    const char* name;
    Value group;
    std::size_t matches;
    std::int64_t totalCount;
    bool isSubmitted;
  };
  // Every row still yields a group with a value, zero matches and zero total: a missing, null or
  // list value gives the empty default, a non-object in the list zeroes even the given total of 4,
  // and only a JSON true sets isSubmitted, not 1.
  const Case cases[] = {
      {"no value", {{"key", "A"}}, 0, 0, false},
      {"value null", {{"key", "A"}, {"value", nullptr}}, 0, 0, false},
      {"value a list", {{"key", "A"}, {"value", Value::array({Value::object()})}}, 0, 0, false},
      {"matches hold a non-object",
       {{"value", {{"equipmentsList", Value::array({1})}, {"totalCount", 4}}}},
       0,
       0,
       false},
      {"submitted as number", {{"isSubmitted", 1}}, 0, 0, false},
      {"submitted",
       {{"isSubmitted", true}, {"value", {{"equipmentsList", Value::array()}}}},
       0,
       0,
       true},
  };
  for (const auto& c : cases) {
    const auto groups = Group::parseList(Value::array({c.group}));
    ASSERT_EQ(groups.size(), 1u) << c.name;
    ASSERT_TRUE(groups[0].value) << c.name;
    EXPECT_EQ(groups[0].value->equipmentsList.size(), c.matches) << c.name;
    EXPECT_EQ(groups[0].value->totalCount, c.totalCount) << c.name;
    EXPECT_EQ(groups[0].isSubmitted, c.isSubmitted) << c.name;
  }
}

TEST(MultipleCycleCountTest, AnAnswerThatIsNoArrayHasNoGroups) {
  // An object, a null value and a number each give no groups.
  for (const Value& answer : {Value::parse(R"({"key": "A", "value": {}})"), Value(), Value(3)}) {
    EXPECT_TRUE(Group::parseList(answer).empty()) << answer.dump();
  }
}

}  // namespace
}  // namespace tallowmere
