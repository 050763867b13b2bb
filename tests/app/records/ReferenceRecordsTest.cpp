/*
 * Checks how the company, service-center, app-version, line-of-business and equipment-office
 * records read their answers. Array answers skip elements that are not objects. Service-center
 * pages take each row's offline mark from the caller and read the standard user defaults for a
 * saved service center, which is why their fixture holds a TempHome. App versions give their
 * totalCount only beside a list, as the count-only case shows.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/model/AppVersionsDetails.h"
#include "app/model/CompanyDetails.h"
#include "app/model/EquipmentOffice.h"
#include "app/model/LineOfBusinessDetails.h"
#include "app/model/ServiceCenterDetails.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/json/Json.h"
#include "tests/support/TempHome.h"

namespace tallowmere {
namespace {

using platform::json::Value;

TEST(CompanyDetailsTest, ReadsObjectsOnlyAndMarksThemOnline) {
  const CompanyDetails details(Value::parse(
      R"(["text", {"companyId": "C1"},
          {"companyId": "C2", "defaultCompany": "C2", "tenantCode": "T", "isOffline": "true"}])"));
  // The leading "text" element is skipped, leaving two companies.
  ASSERT_EQ(details.companies.size(), 2u);
  EXPECT_EQ(details.companies[0].companyId, "C1");
  EXPECT_EQ(details.companies[0].defaultCompany, "");
  EXPECT_EQ(details.companies[0].tenantCode, "");
  // Both companies read "false" whatever isOffline the answer sends, including the second one's
  // "true".
  EXPECT_EQ(details.companies[0].isOffline, "false");
  EXPECT_EQ(details.companies[1].defaultCompany, "C2");
  EXPECT_EQ(details.companies[1].tenantCode, "T");
  EXPECT_EQ(details.companies[1].isOffline, "false");
}

// Gives each test in this fixture its own TempHome for the test's lifetime; ServiceCenterDetails
// reads the standard user defaults while it is built.
class ServiceCenterDetailsTest : public ::testing::Test {
 protected:
  tests::TempHome home;
};

TEST_F(ServiceCenterDetailsTest, ReadsPageAndRows) {
  const ServiceCenterDetails page(Value::parse(R"({
    "pageSize": 20, "pageNo": 2, "totalCount": 41,
    "serviceCenters": [{"company": "C1", "servCntr": "SC1", "servCntrDesc": "North",
                        "defaultCompany": "C9", "defaultServiceCenter": "SC5",
                        "selected": true, "address": "1 Road", "callFrom": "x",
                        "isOffline": "true"}]
  })"),
                                  "false");
  EXPECT_EQ(page.pageSize, 20);
  EXPECT_EQ(page.pageNo, 2);
  EXPECT_EQ(page.totalCount, 41);
  ASSERT_EQ(page.serviceCenters.size(), 1u);
  const auto& row = page.serviceCenters[0];
  EXPECT_EQ(row.company, "C1");
  // The answer's servCntr and servCntrDesc land in serviceCenter and serviceCenterDesc.
  EXPECT_EQ(row.serviceCenter, "SC1");
  EXPECT_EQ(row.serviceCenterDesc, "North");
  EXPECT_EQ(row.defaultCompany, "C9");
  EXPECT_EQ(row.defaultServiceCenter, "SC5");
  EXPECT_TRUE(row.selected);
  EXPECT_EQ(row.address, "1 Road");
  EXPECT_EQ(row.callFrom, "x");
  // The row's own "true" is not taken; the "false" passed to the constructor is.
  EXPECT_EQ(row.isOffline, "false");
}

TEST_F(ServiceCenterDetailsTest, RowsTakeTheCallersOfflineMark) {
  const ServiceCenterDetails page(Value::parse(R"({"serviceCenters": [{}, {}]})"), "true");
  ASSERT_EQ(page.serviceCenters.size(), 2u);
  for (const auto& row : page.serviceCenters) EXPECT_EQ(row.isOffline, "true");
}

TEST_F(ServiceCenterDetailsTest, EmptyDefaultCompanyFallsBackToTheRowsCompany) {
  struct Case {
    Value row;
    std::string defaultCompany;
  };
  // An empty string, a missing key or a non-string all fall back to the row's company. With no
  // company either, the result is empty.
  const Case cases[] = {
      {{{"company", "C1"}, {"defaultCompany", ""}}, "C1"},
      {{{"company", "C1"}}, "C1"},
      {{{"company", "C1"}, {"defaultCompany", 7}}, "C1"},
      {{{"company", "C1"}, {"defaultCompany", "C2"}}, "C2"},
      {Value::object(), ""},
  };
  for (const auto& c : cases) {
    const ServiceCenterDetails page({{"serviceCenters", Value::array({c.row})}}, "false");
    ASSERT_EQ(page.serviceCenters.size(), 1u);
    EXPECT_EQ(page.serviceCenters[0].defaultCompany, c.defaultCompany) << c.row.dump();
  }
}

TEST_F(ServiceCenterDetailsTest, SavedUsersServiceCenterWinsOverTheAnswer) {
  struct Case {
    const char* name;
    std::optional<Value> saved;
    std::string expected;
  };
  const Case cases[] = {
      {"saved", Value("SC-USER"), "SC-USER"},
      {"saved empty", Value(""), "SC-ROW"},
      {"nothing saved", std::nullopt, "SC-ROW"},
      {"saved as a number", Value(12), "SC-ROW"},
  };
  const Value answer = Value::parse(R"({"serviceCenters": [
    {"servCntr": "A", "defaultServiceCenter": "SC-ROW"},
    {"servCntr": "B", "defaultServiceCenter": "SC-ROW"}]})");
  auto& defaults = platform::UserDefaults::standard();
  // Each case sets or removes the key before the page is built, so no saved value carries over
  // from the case before. A saved value wins only when it is a non-empty string, and then for
  // every row.
  for (const auto& c : cases) {
    if (c.saved) {
      defaults.set("DefaultServiceCenter", *c.saved);
    } else {
      defaults.remove("DefaultServiceCenter");
    }
    const ServiceCenterDetails page(answer, "false");
    ASSERT_EQ(page.serviceCenters.size(), 2u);
    for (const auto& row : page.serviceCenters) {
      EXPECT_EQ(row.defaultServiceCenter, c.expected) << c.name;
    }
  }
}

TEST_F(ServiceCenterDetailsTest, PageNumberIsOneOnlyWithoutAnAnswerObject) {
  struct Case {
    Value answer;
    std::int64_t pageNo;
  };
  // Only a null or array answer gives page 1. Any object reads a missing or non-integer pageNo as
  // 0, even the string "3". A serviceCenters that is not an array gives no rows.
  const Case cases[] = {
      {Value(), 1},
      {Value::array(), 1},
      {Value::object(), 0},
      {{{"pageNo", "3"}}, 0},
      {{{"pageNo", 3}, {"serviceCenters", "none"}}, 3},
  };
  for (const auto& c : cases) {
    const ServiceCenterDetails page(c.answer, "false");
    EXPECT_EQ(page.pageNo, c.pageNo) << c.answer.dump();
    EXPECT_EQ(page.pageSize, 0);
    EXPECT_TRUE(page.serviceCenters.empty());
  }
}

TEST(AppVersionsDetailsTest, ReadsVersionsAndCount) {
  const AppVersionsDetails versions(Value::parse(R"({"totalCount": 2, "appVersions": [
    {"appVersionId": 5, "appPlatform": "iOS", "versionId": "2.1", "buildNo": "77",
     "isActive": true, "updateWarning": true, "updateMandatory": false,
     "updateDate": "2024-05-01", "appDownloadURL": "https://example.test/app"},
    {"appPlatform": "Android"}]})"));
  EXPECT_EQ(versions.totalCount, 2);
  ASSERT_EQ(versions.appVersions.size(), 2u);
  const auto& v = versions.appVersions[0];
  EXPECT_EQ(v.appVersionId, 5);
  EXPECT_EQ(v.appPlatform, "iOS");
  EXPECT_EQ(v.versionId, "2.1");
  EXPECT_EQ(v.buildNo, "77");
  EXPECT_TRUE(v.isActive);
  EXPECT_TRUE(v.updateWarning);
  EXPECT_FALSE(v.updateMandatory);
  EXPECT_EQ(v.updateDate, "2024-05-01");
  EXPECT_EQ(v.appDownloadURL, "https://example.test/app");
  EXPECT_EQ(versions.appVersions[1].appPlatform, "Android");

  // A totalCount with no appVersions list reads as 0, as for the other counted lists.
  const AppVersionsDetails countOnly(Value::parse(R"({"totalCount": 4})"));
  EXPECT_TRUE(countOnly.appVersions.empty());
  EXPECT_EQ(countOnly.totalCount, 0);
}

TEST(LineOfBusinessDetailsTest, ReadsLinesAndCount) {
  const LineOfBusinessDetails lobs(Value::parse(
      R"({"lobs": [{"lobCode": "AG", "lobDescription": "Agriculture"}, {"lobCode": "CE"}],
          "totalCount": 2})"));
  ASSERT_EQ(lobs.lobs.size(), 2u);
  EXPECT_EQ(lobs.lobs[0].lobCode, "AG");
  EXPECT_EQ(lobs.lobs[0].lobDescription, "Agriculture");
  // A missing lobDescription reads as empty text.
  EXPECT_EQ(lobs.lobs[1].lobDescription, "");
  EXPECT_EQ(lobs.totalCount, 2);
}

TEST(EquipmentOfficeTest, CodeComesOnlyFromTheServersSpelling) {
  // The code is read only from the key spelled equipmetOfficeCode, so the second row's
  // equipmentOfficeCode leaves the code empty. The null element makes no row.
  const EquipmentOffice offices(Value::parse(R"([
    {"serviceCenter": "SC1", "equipmetOfficeCode": "EO1", "equipmentOfficeDesc": "Yard"},
    {"serviceCenter": "SC1", "equipmentOfficeCode": "EO2"},
    null
  ])"));
  ASSERT_EQ(offices.equipmentListObject.size(), 2u);
  EXPECT_EQ(offices.equipmentListObject[0].serviceCenter, "SC1");
  EXPECT_EQ(offices.equipmentListObject[0].equipmentOfficeCode, "EO1");
  EXPECT_EQ(offices.equipmentListObject[0].equipmentOfficeDesc, "Yard");
  EXPECT_EQ(offices.equipmentListObject[1].equipmentOfficeCode, "");
}

}  // namespace
}  // namespace tallowmere
