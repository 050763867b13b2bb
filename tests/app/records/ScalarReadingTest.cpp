// Both parser families read scalars strictly: text only from a string, integers only from a
// whole number in range, flags only from a boolean; null and everything else give the default.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/model/AppConfigDetails.h"
#include "app/model/LoginDetails.h"
#include "app/model/RentalInfoList.h"
#include "app/model/RoleAuthorizationItem.h"
#include "app/model/SOAuthorizationDetails.h"
#include "app/model/ServiceCenterDetails.h"
#include "app/model/UserProfileDetails.h"
#include "platform/json/Json.h"

namespace tallowmere {
namespace {

using platform::json::Value;

// A field of some record, read from an answer that carries `sent` under the field's key.
template <class T>
struct FieldUnderTest {
  // Printed with the sent value when an expectation fails.
  const char* name;
  // Builds the record from an answer around `sent` and returns the one field under test.
  std::function<T(const Value& sent)> read;
};

// One sent value, and the value every field in the test must read from it.
template <class T>
struct SentCase {
  Value sent;
  T expected;
};

// Runs every case against every field, so one case list covers all the record types in a test.
template <class T>
void expectEveryFieldReads(const std::vector<FieldUnderTest<T>>& fields,
                           const std::vector<SentCase<T>>& cases) {
  for (const auto& field : fields) {
    for (const auto& c : cases) {
      EXPECT_EQ(field.read(c.sent), c.expected) << field.name << " sent " << c.sent.dump();
    }
  }
}

// A discarded value marks a case that sends nothing, and answerWith leaves the key out for it.
// nullptr instead sends a JSON null.
const Value kAbsent = Value::value_t::discarded;

// Builds {key: sent}, or {} when nothing is sent.
Value answerWith(const char* key, const Value& sent) {
  Value answer = Value::object();
  if (!sent.is_discarded()) answer[key] = sent;
  return answer;
}

// Wraps the answer as the only element of an array for the list readers. Those readers make a row
// of each element, so .at(0) below always finds one.
Value firstElementWith(const char* key, const Value& sent) {
  return Value::array({answerWith(key, sent)});
}

// Fields that take any whole number that fits in int64.
const std::vector<FieldUnderTest<std::int64_t>> kIntegerFields = {
    {"LoginDetails.userId",
     [](const Value& v) { return *LoginDetails(answerWith("userId", v)).userId; }},
    {"LoginDetails.roleId",
     [](const Value& v) { return LoginDetails(answerWith("roleId", v)).roleId; }},
    {"AppConfigInfo.configurationId (reader)",
     [](const Value& v) {
       return AppConfigDetails::parseConfigurations(firstElementWith("configurationId", v))
           .at(0)
           .configurationId;
     }},
    {"SOAuthorizationInfo.activityNo (reader)",
     [](const Value& v) {
       return SOAuthorizationDetails::parseAuthorizations(firstElementWith("activityNo", v))
           .at(0)
           .activityNo;
     }},
    {"UserProfileDetails.count",
     [](const Value& v) { return UserProfileDetails(answerWith("count", v)).count; }},
    {"ServiceCenterDetails.pageSize",
     [](const Value& v) {
       // pageSize goes through the same integer rule as the other fields here.
       return ServiceCenterDetails(answerWith("pageSize", v), "false").pageSize;
     }},
};

// 12.0 reads as 12 but 12.5 as 0. UINT64_MAX and ±1e300 lie outside int64 and give 0, while
// INT64_MAX and INT64_MIN come through unchanged.
TEST(ScalarReadingTest, IntegersOnlyFromWholeNumbersInRange) {
  expectEveryFieldReads(kIntegerFields, {
                                            {12, 12},
                                            {-7, -7},
                                            {12.0, 12},
                                            {12.5, 0},
                                            {"12", 0},
                                            {true, 0},
                                            {nullptr, 0},
                                            {Value::object(), 0},
                                            {Value::array({12}), 0},
                                            {INT64_MAX, INT64_MAX},
                                            {INT64_MIN, INT64_MIN},
                                            {Value(UINT64_MAX), 0},
                                            {1e300, 0},
                                            {-1e300, 0},
                                            {kAbsent, 0},
                                        });
}

// These two fields hold 32-bit values: a whole number one past either int32 end gives 0, not a
// cut-down value.
TEST(ScalarReadingTest, ThirtyTwoBitIntegersOutOfRangeGiveZero) {
  const std::vector<FieldUnderTest<std::int64_t>> fields = {
      {"RoleAuthorizationItem.roleMenuId",
       [](const Value& v) {
         // Built straight from the answer object, unlike the list readers above.
         return RoleAuthorizationItem(answerWith("roleMenuId", v)).roleMenuId;
       }},
      {"RoleAuthorizationItem.parentId",
       [](const Value& v) { return RoleAuthorizationItem(answerWith("parentId", v)).parentId; }},
  };
  // The bounds one past int32 are worked out in int64 so the sums cannot overflow int.
  expectEveryFieldReads(fields, {
                                    {INT32_MAX, INT32_MAX},
                                    {INT32_MIN, INT32_MIN},
                                    {std::int64_t{INT32_MAX} + 1, 0},
                                    {std::int64_t{INT32_MIN} - 1, 0},
                                    {7.0, 7},
                                    {"7", 0},
                                    {nullptr, 0},
                                });
}

// Text comes through byte for byte, surrounding spaces included. Any non-string gives empty text
// rather than its printed form.
TEST(ScalarReadingTest, TextOnlyFromStrings) {
  const std::vector<FieldUnderTest<std::string>> fields = {
      {"LoginDetails.email",
       [](const Value& v) { return *LoginDetails(answerWith("email", v)).email; }},
      {"AppConfigInfo.value (reader)",
       [](const Value& v) {
         return AppConfigDetails::parseConfigurations(firstElementWith("value", v)).at(0).value;
       }},
      {"UserProfileDetails.isADUser",
       [](const Value& v) { return UserProfileDetails(answerWith("isADUser", v)).isADUser; }},
      {"RentalOrderHeader.contractNo",
       [](const Value& v) {
         // The contract number lives in the first row of rentalOrderHeader, so the sent value is
         // wrapped one level deeper than for the other fields.
         Value contract = {{"rentalOrderHeader", Value::array({answerWith("contractNo", v)})}};
         return RentalInfoList(contract, "").rentalOrderHeader.at(0).contractNo;
       }},
  };
  expectEveryFieldReads(fields, {
                                    {"text", "text"},
                                    {"", ""},
                                    {" padded ", " padded "},
                                    {5, ""},
                                    {5.5, ""},
                                    {true, ""},
                                    {nullptr, ""},
                                    {Value::object(), ""},
                                    {Value::array({"text"}), ""},
                                    {kAbsent, ""},
                                });
}

// Only a JSON boolean counts: 1 and the string "true" both read as false.
TEST(ScalarReadingTest, FlagsOnlyFromBooleans) {
  const std::vector<FieldUnderTest<bool>> fields = {
      {"LoginDetails.isActive",
       [](const Value& v) { return *LoginDetails(answerWith("isActive", v)).isActive; }},
      {"SOAuthorizationInfo.isAuthorized (reader)",
       [](const Value& v) {
         return SOAuthorizationDetails::parseAuthorizations(firstElementWith("isAuthorized", v))
             .at(0)
             .isAuthorized;
       }},
      {"UserProfileDetails.delete",
       [](const Value& v) { return UserProfileDetails(answerWith("delete", v)).delete_; }},
      {"RoleAuthorizationItem.authorize",
       [](const Value& v) { return RoleAuthorizationItem(answerWith("authorize", v)).authorize; }},
  };
  expectEveryFieldReads(fields, {
                                    {true, true},
                                    {false, false},
                                    {1, false},
                                    {0, false},
                                    {"true", false},
                                    {nullptr, false},
                                    {kAbsent, false},
                                });
}

}  // namespace
}  // namespace tallowmere
