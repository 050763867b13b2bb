// Type-ahead look-ups, pick lists and the paged lists of the demo service, read with the app's
// own parsers.
#include <set>

#include "app/model/AutoLookupDetails.h"
#include "app/model/CompanyDetails.h"
#include "app/model/EquipmentByCustDetails.h"
#include "app/model/ServiceCenterDetails.h"
#include "tests/devserver/DemoFixture.h"
#include "tests/support/TempHome.h"

namespace tests {
namespace {

using namespace tallowmere;

// Signs in as jmorgan before each test; lookUp sends the typed text under the endpoint's own key.
class DemoLookUp : public DemoServiceTest {
 protected:
  void SetUp() override { token = demo.signIn("jmorgan"); }

  // Company defaults to "100". A reply without JSON gives an empty object.
  json lookUp(const char* path, const char* key, const std::string& text,
              const std::string& company = "100") {
    const auto reply = demo.post(
        path, body({{key, text}, {"Company", company}, {"EmployeeCode", "E1001"}}), token);
    EXPECT_EQ(reply.status, 200) << path;
    return reply.json.value_or(json::object());
  }

  std::string token;
};

// Each case pairs an endpoint with its request key and the unit's matching code; the unit must be
// among the rows, and the first row carries its model code.
TEST_F(DemoLookUp, UnitSerialAndBarcodeLookUpsFindTheDemoUnit) {
  const auto unit = unitWhere([](const json& u) { return u["company"] == "100"; });
  struct Case {
    const char* path;
    const char* key;
    std::string text;
  };
  const Case cases[] = {
      {"Equipment/FindUnitNumbers", "UnitNo", unit["unitNo"]},
      {"Equipment/findSerialNumbers", "SerialNo", unit["serialNo"]},
      {"Equipment/findUnitByBarcode", "BarcodeNo", unit["barcodeNo"]},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.path);
    const AutoUnitNoDetails found(lookUp(each.path, each.key, each.text));
    ASSERT_GE(found.totalCount, 1);
    EXPECT_TRUE(std::any_of(found.equipments.begin(), found.equipments.end(),
                            [&unit](const auto& row) { return row.unitNo == unit["unitNo"]; }));
    EXPECT_EQ(found.equipments.front().modelCode, unit["modelCode"]);
  }
}

// Lower-case "n1" matches unit numbers containing "N1". The total counts every match while the
// list stops at 25.
TEST_F(DemoLookUp, LookUpsMatchAnywhereWithoutCaseListAtMost25AndCountAll) {
  const AutoUnitNoDetails lower(lookUp("Equipment/FindUnitNumbers", "UnitNo", "n1"));
  EXPECT_GT(lower.totalCount, 25);
  EXPECT_EQ(lower.equipments.size(), 25u);

  // The same text under company 200 finds nothing, so matches stay within the asked company.
  const AutoUnitNoDetails otherCompany(lookUp("Equipment/FindUnitNumbers", "UnitNo", "N1", "200"));
  EXPECT_EQ(otherCompany.totalCount, 0) << "units of company 100 are not company 200's";

  const AutoUnitNoDetails none(lookUp("Equipment/FindUnitNumbers", "UnitNo", "ZZZ-NO-UNIT"));
  EXPECT_EQ(none.totalCount, 0);
  EXPECT_TRUE(none.equipments.empty());
}

// The app sends apostrophes doubled. The server turns "O''Brien" back into one apostrophe to match
// "O'Brien Excavating", and the lower-case "o''neil" also finds its model.
TEST_F(DemoLookUp, CustomerAndModelLookUpsUndoTheAppsDoubledApostrophes) {
  const AutoCustNameDetails customers(
      lookUp("Equipment/findCustomerNumbers", "CustomerNo", "O''Brien"));
  ASSERT_EQ(customers.totalCount, 1);
  EXPECT_EQ(customers.customers.front().customerName, "O'Brien Excavating");

  const auto models =
      demo.post("Equipment/findModels",
                body({{"Model", "o''neil"}, {"Company", "100"}, {"EmployeeCode", ""}}), token);
  ASSERT_EQ(models.status, 200);
  const AutoModelNoDetails found(*models.json);
  ASSERT_EQ(found.models.size(), 1u);
  EXPECT_EQ(found.models.front().modelDesc, "O'Neil's Root Grapple");
  EXPECT_EQ(found.models.front().lobDescription, "Agriculture");
}

TEST_F(DemoLookUp, ProductPickListsAnswerUnderTheirOwnKeys) {
  struct Case {
    const char* path;
    const char* listKey;
    const char* codeKey;
    const char* typed;
    const char* expectedCode;
  };
  // Each pick list answers under its own list key and code key, and the typed text matches without
  // case, as "tract" finds TRAC.
  const Case cases[] = {
      {"Equipment/GetProductCategories", "productCategories", "productCategoryCode", "tract",
       "TRAC"},
      {"Equipment/GetProductLine", "productLines", "productLineCode", "handling", "MH"},
      {"Equipment/GetManufacturer", "manufacturers", "manufacturerCode", "kestrel", "KES"},
      {"Equipment/GetModelList", "models", "modelCode", "TH1055", "KES-TH1055"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.path);
    const auto reply = demo.post(
        each.path, body({{"EmployeeCode", ""}, {"Company", "100"}, {"SearchCriteria", each.typed}}),
        token);
    ASSERT_EQ(reply.status, 200);
    const auto& list = (*reply.json)[each.listKey];
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0][each.codeKey], each.expectedCode);
  }
}

TEST_F(DemoLookUp, ServiceCentrePagesAddUpToTheirTotalCount) {
  // ServiceCenterDetails reads the saved default service centre, so a temporary home keeps that
  // read away from real settings.
  TempHome home;  // the parser reads the saved default service centre
  std::set<std::string> seen;
  int64_t total = -1;
  // Reads at most ten pages and stops at the first empty one. Each centre may appear only once,
  // and the distinct count must equal totalCount.
  for (int page = 1; page <= 10; ++page) {
    const auto reply = demo.post("ComServCentr/GetSCByUser",
                                 body({{"UserId", "1001"},
                                       {"Company", "100"},
                                       {"EmployeeCode", "E1001"},
                                       {"PageNo", std::to_string(page)},
                                       {"Prefix", ""}}),
                                 token);
    ASSERT_EQ(reply.status, 200);
    const ServiceCenterDetails details(*reply.json, "false");
    EXPECT_EQ(details.pageNo, page);
    total = details.totalCount;
    if (details.serviceCenters.empty()) break;
    for (const auto& centre : details.serviceCenters) {
      EXPECT_TRUE(seen.insert(centre.serviceCenter).second) << "twice: " << centre.serviceCenter;
      EXPECT_EQ(centre.company, "100");
    }
  }
  EXPECT_GT(total, 10) << "more than one page";
  EXPECT_EQ(static_cast<int64_t>(seen.size()), total);
}

TEST_F(DemoLookUp, CustomerEquipmentPagesAddUpToTheirTotalCountAndFilterByPrefix) {
  const auto customer = unitWhere([](const json& u) { return u["customerCode"] == "C10001"; });
  const auto page = [&](int number, const std::string& prefix) {
    const auto reply = demo.post("Equipment/getEquipmentsByCustomer",
                                 body({{"CustomerNo", "C10001"},
                                       {"Company", "100"},
                                       {"EmployeeCode", "E1001"},
                                       {"CustomerCode", ""},
                                       {"PageNo", std::to_string(number)},
                                       {"Prefix", prefix}}),
                                 token);
    EXPECT_EQ(reply.status, 200);
    return EquipmentByCustDetails(reply.json.value_or(json::object()));
  };
  std::set<std::string> seen;
  const auto first = page(1, "");
  EXPECT_GT(first.totalCount, first.pageSize) << "the demo customer's list spans pages";
  // The loop runs for ceil(total / pageSize) pages. With a total of 23 and pages of 10, the number
  // is 1 (10 < 33), 2 (20 < 33) and 3 (30 < 33), then stops at 4 (40 < 33 is false).
  for (int number = 1; number * first.pageSize < first.totalCount + first.pageSize; ++number) {
    const auto details = page(number, "");
    EXPECT_EQ(details.totalCount, first.totalCount);
    for (const auto& unit : details.equipments) {
      EXPECT_TRUE(seen.insert(unit.unitNo).second) << "twice: " << unit.unitNo;
    }
  }
  EXPECT_EQ(static_cast<int64_t>(seen.size()), first.totalCount);
  // A page far past the end comes back empty rather than failing.
  EXPECT_TRUE(page(100, "").equipments.empty());

  // A unit number of this customer used as the prefix puts that unit first in the filtered list.
  const auto filtered = page(1, customer["unitNo"]);
  ASSERT_GE(filtered.totalCount, 1);
  EXPECT_EQ(filtered.equipments.front().unitNo, customer["unitNo"]);
}

TEST_F(DemoLookUp, CompaniesAreTheUsersWithTheirDefault) {
  const auto reply = demo.post("ComServCentr/GetCompanyByUser",
                               body({{"UserId", "1001"}, {"EmployeeCode", "E1001"}}), token);
  ASSERT_EQ(reply.status, 200);
  const CompanyDetails companies(*reply.json);
  // The user's two companies come back in order 100, 200, and each row carries the default
  // company, "100" here.
  ASSERT_EQ(companies.companies.size(), 2u);
  EXPECT_EQ(companies.companies[0].companyId, "100");
  EXPECT_EQ(companies.companies[1].companyId, "200");
  EXPECT_EQ(companies.companies[1].defaultCompany, "100");
}

}  // namespace
}  // namespace tests
