// Cycle count against the demo service: offices, look-ups by any code of a unit, and counts that
// move units to the counting office for the rest of the run.
#include "app/model/EquipmentOffice.h"
#include "app/model/MultipleCycleCountEquipmentDetails.h"
#include "app/procedures/SaveMultipleCycleCountRequest.h"
#include "tests/devserver/DemoFixture.h"

namespace tests {
namespace {

using namespace tallowmere;

// Signs in as jmorgan before each test; every post below passes that token.
class DemoCycleCount : public DemoServiceTest {
 protected:
  void SetUp() override { token = demo.signIn("jmorgan"); }

  // Sends all codes in one Barcode list and parses one group per code; a reply without JSON parses
  // as an empty array.
  std::vector<MultipleCycleCountEquipmentDetails> lookUp(const std::vector<std::string>& codes,
                                                         const std::string& company = "100") {
    const auto reply = demo.post(
        "Equipment/getMultipleDetailsForCycleCount",
        body({{"EmployeeCode", "E1001"}, {"Barcode", codes}, {"Company", company}}), token);
    EXPECT_EQ(reply.status, 200);
    return MultipleCycleCountEquipmentDetails::parseList(reply.json.value_or(json::array()));
  }

  // The request is sent in the shape produced by its own toDictionary, the same path the app uses.
  json save(const SaveMultipleCycleCountRequest& request) {
    const auto reply =
        demo.post("Equipment/SaveMultipleCycleCountData", request.toDictionary(), token);
    EXPECT_EQ(reply.status, 200);
    return reply.json.value_or(json());
  }

  std::string token;
};

// Asks for company 200's offices through service centre SC201; every office returned belongs to an
// SC2 centre.
TEST_F(DemoCycleCount, OfficesAreThoseOfTheCompany) {
  const auto reply =
      demo.post("Equipment/GetEquipmentOffice",
                body({{"UserID", "1001"}, {"Company", "200"}, {"SCCode", "SC201"}}), token);
  ASSERT_EQ(reply.status, 200);
  const EquipmentOffice offices(*reply.json);
  ASSERT_FALSE(offices.equipmentListObject.empty());
  for (const auto& office : offices.equipmentListObject) {
    EXPECT_EQ(office.serviceCenter.substr(0, 3), "SC2");
    EXPECT_FALSE(office.equipmentOfficeCode.empty()) << "read from the server's own key";
  }
}

TEST_F(DemoCycleCount, AnyCodeOfAUnitFindsItAndASharedSerialFindsBoth) {
  const auto unit = unitWhere([](const json& u) { return u["company"] == "100"; });
  // Each of the unit's four codes finds exactly that unit, and the group key echoes the code that
  // was sent.
  for (const char* code : {"barcodeNo", "serialNo", "unitNo", "rfidNo"}) {
    SCOPED_TRACE(code);
    const auto groups = lookUp({unit[code]});
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].key, unit[code]);
    ASSERT_TRUE(groups[0].value);
    ASSERT_EQ(groups[0].value->totalCount, 1);
    EXPECT_EQ(groups[0].value->equipmentsList[0].unitNo, unit["unitNo"]);
    EXPECT_FALSE(groups[0].isSubmitted);
  }

  // Counts serials in the data file so the test finds a serial shared by two units instead of
  // naming one.
  std::map<std::string, int> serials;
  for (const auto& u : DemoDevServer::dataFile("units.json")) {
    if (u["company"] == "100") ++serials[u["serialNo"]];
  }
  const auto shared = std::find_if(serials.begin(), serials.end(),
                                   [](const auto& entry) { return entry.second == 2; });
  ASSERT_NE(shared, serials.end()) << "the demo data holds serials used twice";
  EXPECT_EQ(lookUp({shared->first})[0].value->totalCount, 2);

  // An unknown code still gets its own group with totalCount 0, and groups keep the order of the
  // codes that were sent.
  const auto groups = lookUp({"NO-SUCH-CODE", unit["barcodeNo"]});
  ASSERT_EQ(groups.size(), 2u) << "one group per code, in order";
  EXPECT_EQ(groups[0].value->totalCount, 0);
  EXPECT_EQ(groups[1].value->totalCount, 1);
}

TEST_F(DemoCycleCount, ACountMovesTheUnitToTheCountingOffice) {
  // The unit must not already be at EO-104-SHOP, or the move would not be visible.
  const auto unit = unitWhere(
      [](const json& u) { return u["company"] == "100" && u["currentOffice"] != "EO-104-SHOP"; });
  // The second row names an unknown unit, so one answer carries one counted unit and one refused
  // unit.
  const auto answer = save(
      {"E1001",
       "100",
       "EO-104-SHOP",
       DemoDevServer::tenantCode(),
       {{unit["unitNo"], unit["ownerOffice"], unit["currentOffice"]}, {"NO-SUCH-UNIT", "", ""}}});
  const auto groups = MultipleCycleCountEquipmentDetails::parseList(answer);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_TRUE(groups[0].isSubmitted);
  EXPECT_FALSE(groups[1].isSubmitted) << "an unknown unit is not counted";

  // The later look-up shows the new current office while the owner office stays the same.
  const auto after = lookUp({unit["unitNo"]});
  EXPECT_EQ(after[0].value->equipmentsList[0].currentOffice, "EO-104-SHOP");
  EXPECT_EQ(after[0].value->equipmentsList[0].ownerOffice, unit["ownerOffice"]);
}

TEST_F(DemoCycleCount, TheWalkedSerialsFindOneUnitTwoUnitsAndNone) {
  // Fixed serials from the data set, expected to match one unit, two units and none.
  const struct {
    const char* serial;
    std::int64_t matches;
  } cases[] = {{"OAK0WSMSFW8", 1}, {"RCH7ZKJBAGJ", 2}, {"NO-SUCH-SERIAL", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.serial);
    const auto groups = lookUp({c.serial});
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].value->totalCount, c.matches);
  }
}

TEST_F(DemoCycleCount, EachCountedUnitIsRecordedOnceWithItsOffices) {
  const auto unit = unitWhere([](const json& u) { return u["unitNo"] == "N10001"; });
  save({"E1001",
        "100",
        "EO-101-YARD",
        DemoDevServer::tenantCode(),
        {{"N10001", unit["ownerOffice"], unit["currentOffice"]}, {"NO-SUCH-UNIT", "", ""}}});
  // The server keeps its own record of counts: currentOffice is where the unit was before, and
  // appCurrentOffice is the counting office.
  const auto counts = demo.server().cycleCounts();
  ASSERT_EQ(counts.size(), 1u) << "an unknown unit is not recorded";
  EXPECT_EQ(counts[0].unitNo, "N10001");
  EXPECT_EQ(counts[0].employeeCode, "E1001");
  EXPECT_EQ(counts[0].currentOffice, unit["currentOffice"]) << "where it was before the count";
  EXPECT_EQ(counts[0].appCurrentOffice, "EO-101-YARD");
}

TEST_F(DemoCycleCount, AnEmptyCountIsAnEmptyAnswer) {
  // An empty unit list gives an empty JSON array rather than an error status.
  EXPECT_EQ(save({"E1001", "100", "EO-101-YARD", DemoDevServer::tenantCode(), {}}), json::array());
}

// The single-unit endpoints are checked on a company 200 unit, with the same look-up and save
// results in their one-unit form.
TEST_F(DemoCycleCount, TheSingleFormsLookUpAndSaveOneUnit) {
  const auto unit = unitWhere([](const json& u) { return u["company"] == "200"; });
  const auto found = demo.post(
      "Equipment/GetDetailsForCycleCount",
      body({{"EmployeeCode", "E1001"}, {"Barcode", unit["barcodeNo"]}, {"Company", "200"}}), token);
  ASSERT_EQ(found.status, 200);
  EXPECT_EQ((*found.json)["totalCount"], 1);
  EXPECT_EQ((*found.json)["equipmentsList"][0]["unitNo"], unit["unitNo"]);

  const auto saved = demo.post("Equipment/SaveCycleCountData",
                               body({{"EmployeeCode", "E1001"},
                                     {"Company", "200"},
                                     {"UnitNo", unit["unitNo"]},
                                     {"OwnerOffice", unit["ownerOffice"]},
                                     {"CurrentOffice", unit["currentOffice"]},
                                     {"AppCurrentOffice", "EO-202-YARD"}}),
                               token);
  ASSERT_EQ(saved.status, 200);
  EXPECT_TRUE(MultipleCycleCountEquipmentDetails::parseList(*saved.json).at(0).isSubmitted);
}

}  // namespace
}  // namespace tests
