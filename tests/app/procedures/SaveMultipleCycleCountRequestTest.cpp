/*
 * Checks the dictionary a SaveMultipleCycleCountRequest builds: its four header texts under fixed
 * keys plus one BarcodeReq object per counted unit, kept in list order.
 */
#include <gtest/gtest.h>

#include "app/procedures/SaveMultipleCycleCountRequest.h"
#include "platform/json/Json.h"

namespace tallowmere {
namespace {

using platform::json::Value;

// Fixed header values, so each test varies only the rows; they map in order to EmployeeCode,
// Company, AppCurrentOffice and TenantCode.
SaveMultipleCycleCountRequest requestWith(std::vector<BarcodeRequest> rows) {
  return {"E1001", "100", "EO-NORTH", "TALLOW01", std::move(rows)};
}

TEST(SaveMultipleCycleCountRequest, CountedUnitsBecomeBarcodeRowsInListOrder) {
  // Row fields map in order to UnitNo, OwnerOffice and CurrentOffice; the second row's equal
  // offices are both kept.
  const auto body = requestWith({{"U1", "EO-A", "EO-B"}, {"U2", "EO-C", "EO-C"}}).toDictionary();

  const Value expected = Value::parse(R"({
    "EmployeeCode": "E1001", "Company": "100", "AppCurrentOffice": "EO-NORTH",
    "TenantCode": "TALLOW01",
    "BarcodeReq": [
      {"UnitNo": "U1", "OwnerOffice": "EO-A", "CurrentOffice": "EO-B"},
      {"UnitNo": "U2", "OwnerOffice": "EO-C", "CurrentOffice": "EO-C"}
    ]})");
  EXPECT_EQ(body, expected);
}

TEST(SaveMultipleCycleCountRequest, EmptyListStillCarriesEveryKey) {
  const auto body = requestWith({}).toDictionary();

  ASSERT_TRUE(body.is_object());
  // Five keys: the four texts plus BarcodeReq, which stays an empty array rather than being
  // dropped or null.
  EXPECT_EQ(body.size(), 5u);
  ASSERT_TRUE(body.at("BarcodeReq").is_array());
  EXPECT_TRUE(body.at("BarcodeReq").empty());
  for (const char* key : {"EmployeeCode", "Company", "AppCurrentOffice", "TenantCode"}) {
    EXPECT_TRUE(body.at(key).is_string()) << key;
  }
}

TEST(SaveMultipleCycleCountRequest, EmptyTextsStayTexts) {
  // Default-built texts come out as empty strings, not null or absent.
  const auto body =
      SaveMultipleCycleCountRequest{{}, {}, {}, {}, {BarcodeRequest{}}}.toDictionary();

  EXPECT_EQ(body.at("EmployeeCode"), "");
  EXPECT_EQ(body.at("BarcodeReq").at(0),
            Value::parse(R"({"UnitNo":"","OwnerOffice":"","CurrentOffice":""})"));
}

}  // namespace
}  // namespace tallowmere
