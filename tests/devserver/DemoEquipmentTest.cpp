// A unit's configuration or contract, rent-ready changes, lines of business and quick adds, read
// with the app's own parsers; changes show in the later calls of the same run.
#include "app/model/AutoLookupDetails.h"
#include "app/model/EquipmentByUnitDetails.h"
#include "app/model/LineOfBusinessDetails.h"
#include "app/model/QuickAddEquipmentResult.h"
#include "app/model/RentalInfoList.h"
#include "tests/devserver/DemoFixture.h"

namespace tests {
namespace {

using namespace tallowmere;

// Signs in as jmorgan before each test so the equipment calls carry a token.
class DemoEquipment : public DemoServiceTest {
 protected:
  void SetUp() override { token = demo.signIn("jmorgan"); }

  // CustomerCode is sent empty. A reply without JSON gives an empty object.
  json unitLookUp(const std::string& unitNo, const std::string& company) {
    const auto reply = demo.post("Equipment/getEquipmentConfigurationByUnit",
                                 body({{"UnitNo", unitNo},
                                       {"Company", company},
                                       {"EmployeeCode", "E1001"},
                                       {"CustomerCode", ""},
                                       {"UserName", "jmorgan"}}),
                                 token);
    EXPECT_EQ(reply.status, 200);
    return reply.json.value_or(json::object());
  }

  // Scans rentals.json for an Open contract that has a line whose stockNo is this unit's number.
  // Tests use it to pick units that answer with their configuration rather than a contract.
  static bool onOpenContract(const json& unit) {
    for (const auto& rental : rentals()) {
      if (rental["status"] != "Open") continue;
      for (const auto& line : rental["lines"]) {
        if (line["stockNo"] == unit["unitNo"]) return true;
      }
    }
    return false;
  }

  std::string token;
};

TEST_F(DemoEquipment, AnAttachmentsLookUpListsItsWholeConfigurationWithItselfFirstOnceParsed) {
  const auto attachment = unitWhere([](const json& unit) {
    // An attachment has a non-empty parentUnit and is kept off open contracts, so its look-up is
    // not a rental answer.
    return !unit["parentUnit"].get<std::string>().empty() && !onOpenContract(unit);
  });
  const auto answer = unitLookUp(attachment["unitNo"], attachment["company"]);
  EXPECT_EQ(answer["isRentalUnit"], false);
  EXPECT_EQ(answer["rentalInfoLists"]["isIntegratorError"], false);

  const auto& sent = answer["equipmentConfigurationList"]["equipmentConfList"];
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[0]["unitNo"], attachment["parentUnit"]) << "the machine leads the answer";

  // Parsing with the attachment's unit number puts the attachment first, though the server sent
  // its machine first; the row count stays the same.
  const EquipmentByUnitDetails parsed(answer["equipmentConfigurationList"],
                                      attachment["unitNo"].get<std::string>());
  ASSERT_EQ(parsed.equipmentConfigurations.size(), sent.size());
  EXPECT_EQ(parsed.equipmentConfigurations[0].unitNo, attachment["unitNo"]);
  EXPECT_EQ(parsed.equipmentConfigurations[0].equipmentType, "Attachment");
  // Every row of one configuration shares the attachment's configuration code.
  for (const auto& row : parsed.equipmentConfigurations) {
    EXPECT_EQ(row.configurationCode, attachment["configurationCode"]);
  }
}

TEST_F(DemoEquipment, ARentedUnitAnswersItsContract) {
  // The test relies on the second contract in rentals.json being open, and the assert stops it
  // early if the data changes.
  const auto rental = rentals()[1];
  ASSERT_EQ(rental["status"], "Open");
  const std::string unitNo = rental["lines"][0]["stockNo"];
  const auto answer = unitLookUp(unitNo, rental["company"]);
  EXPECT_EQ(answer["isRentalUnit"], true);

  // Parsed with the unit number, the contract gives one header and one parsed line per line in the
  // data; the first line carries activity info.
  const RentalInfoList contract(answer["rentalInfoLists"], unitNo);
  ASSERT_EQ(contract.rentalOrderHeader.size(), 1u);
  EXPECT_EQ(contract.rentalOrderHeader[0].contractNo, rental["contractNo"]);
  ASSERT_EQ(contract.rentalOrderLines.size(), rental["lines"].size());
  EXPECT_EQ(contract.rentalOrderLines[0].stockNo, unitNo);
  ASSERT_TRUE(contract.rentalOrderLines[0].activityInfo);
  EXPECT_FALSE(contract.rentalOrderLines[0].activityInfo->empty());
}

TEST_F(DemoEquipment, IntegratorFailuresAndUnknownUnitsAnswerAsTheScreenExpects) {
  // A unit with an integratorError entry in the data makes the look-up report the integrator
  // failure inside rentalInfoLists.
  const auto failing = unitWhere([](const json& unit) { return unit.contains("integratorError"); });
  const auto failed = unitLookUp(failing["unitNo"], failing["company"]);
  EXPECT_EQ(failed["rentalInfoLists"]["isIntegratorError"], true);
  EXPECT_EQ(failed["rentalInfoLists"]["integratorError"], "GenericBDEerror");

  const auto unknown = unitLookUp("NO-SUCH-UNIT", "100");
  EXPECT_EQ(unknown["isRentalUnit"], false);
  EXPECT_TRUE(unknown["equipmentConfigurationList"]["equipmentConfList"].empty());
}

TEST_F(DemoEquipment, RentReadyChangesShowInTheNextLookUp) {
  // The machine must be a rental unit with no parent and no open contract, so ChangeRentReady
  // applies to it.
  const auto machine = unitWhere([](const json& unit) {
    return unit["fleetStatus"] == "Rental" && unit["parentUnit"] == "" && !onOpenContract(unit);
  });
  const auto change = [&](const std::string& unitNo, const std::string& rentReady) {
    return demo.post("Equipment/ChangeRentReady",
                     body({{"UnitNo", unitNo},
                           {"Company", machine["company"]},
                           {"EmployeeCode", "E1001"},
                           {"RentReady", rentReady},
                           {"ActivityType", "RR-UPDATE"}}),
                     token);
  };
  // The value is set to "2" and then back to "1", so each following look-up must reflect the
  // change just made, not the starting data.
  for (const char* rentReady : {"2", "1"}) {
    EXPECT_EQ(change(machine["unitNo"], rentReady).status, 200);
    const auto rows = unitLookUp(machine["unitNo"], machine["company"]);
    EXPECT_EQ(rows["equipmentConfigurationList"]["equipmentConfList"][0]["rentReady"], rentReady);
  }
  EXPECT_EQ(change("NO-SUCH-UNIT", "1").status, 404);

  const auto attachment = unitWhere([&machine](const json& unit) {
    return unit["company"] == machine["company"] && unit["parentUnit"] != "";
  });
  // An attachment of the same company is refused with 400 because rent-ready applies only to
  // machines; an unknown unit above gets 404.
  EXPECT_EQ(change(attachment["unitNo"], "1").status, 400) << "only machines are rent-ready";
}

TEST_F(DemoEquipment, QuickAddCreatesAUnitLaterLookUpsFindOrExplainsWhyNot) {
  // The lines of business are fetched first so the quick add can send a real code, lobs[0].
  const auto lines = demo.post("Equipment/GetLineOfBusiness",
                               body({{"Company", "100"}, {"EmployeeCode", "E1001"}}), token);
  ASSERT_EQ(lines.status, 200);
  const LineOfBusinessDetails lobs(*lines.json);
  ASSERT_FALSE(lobs.lobs.empty());
  // totalCount matches the number of listed lines.
  EXPECT_EQ(lobs.totalCount, static_cast<int64_t>(lobs.lobs.size()));

  const auto add = [&](const std::string& customer, const std::string& model,
                       const std::string& serial) {
    const auto reply = demo.post("Equipment/QuickAddEquipment",
                                 body({{"Company", "100"},
                                       {"UserId", "E1001"},
                                       {"Customer", customer},
                                       {"Model", model},
                                       {"SerialNo", serial},
                                       {"CustomerMachine", "GV-17"},
                                       {"LineOfBusinessCode", lobs.lobs[0].lobCode},
                                       {"Culture", "en-US"}}),
                                 token);
    EXPECT_EQ(reply.status, 200);
    return QuickAddEquipmentResult(reply.json.value_or(json::object()));
  };

  const auto added = add("C10001", "HOL-S250", "HOLNEW00017");
  EXPECT_FALSE(added.unitNo.empty());
  EXPECT_EQ(added.message, "");
  EXPECT_EQ(added.custMachine, "GV-17");

  // Searching with the serial in lower case still finds the new unit.
  const AutoSerialNoDetails found(
      *demo.post("Equipment/findSerialNumbers",
                 body({{"SerialNo", "holnew00017"}, {"Company", "100"}, {"EmployeeCode", "E1001"}}),
                 token)
           .json);
  ASSERT_EQ(found.totalCount, 1);
  EXPECT_EQ(found.equipments[0].unitNo, added.unitNo);
  // The configuration look-up of the new unit names the customer it was added for.
  EXPECT_EQ(unitLookUp(added.unitNo,
                       "100")["equipmentConfigurationList"]["equipmentConfList"][0]["customerCode"],
            "C10001");

  struct Refusal {
    const char* customer;
    const char* model;
    const char* serial;
  };
  // Each refusal still answers 200, because add expects that; the refusal shows as an empty unitNo
  // with a message. The cases are a duplicate unit, an unknown customer, an unknown model, another
  // company's customer and an empty serial.
  for (const auto& refused : {Refusal{"C10001", "HOL-S250", "HOLNEW00017"},  // the same unit again
                              Refusal{"C99999", "HOL-S250", "X1"}, Refusal{"C10001", "NOPE", "X1"},
                              Refusal{"C10016", "HOL-S250", "X1"},  // another company's customer
                              Refusal{"C10001", "HOL-S250", ""}}) {
    SCOPED_TRACE(std::string(refused.customer) + " " + refused.model + " " + refused.serial);
    const auto result = add(refused.customer, refused.model, refused.serial);
    EXPECT_EQ(result.unitNo, "");
    EXPECT_NE(result.message, "");
  }
}

}  // namespace
}  // namespace tests
