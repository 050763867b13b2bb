/*
 * Checks how equipment configuration rows and rental order lines are parsed, and how both derive
 * baseUnit, parentUnit and oldParentUnit from the sent kind, unit, trade-in mark, parent unit and
 * old unit number. Each case in a shared table is turned into a row by configurationRow and into a
 * line by rentalLine. These place the same Sent values under each record's own key names, so the
 * two parsers are held to one rule. The second constructor argument names a looked-up unit whose
 * first row is moved to the front. Rows are stamped with platform::Clock at parse time, which the
 * ClockPinned fixture pins and releases.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/model/EquipmentByUnitDetails.h"
#include "app/model/RentalInfoList.h"
#include "platform/foundation/Clock.h"
#include "platform/json/Json.h"

namespace tallowmere {
namespace {

using platform::json::Value;
using Row = EquipmentByUnitDetails::ConfigurationInfo;

// A row or line as sent: kind, unit, trade-in mark, parent unit, old unit number.
struct Sent {
  // Values rather than strings, so a case can send a number, a flag or null where text is
  // expected.
  Value kind;
  Value unit;
  Value tradeIn;
  Value parentUnit;
  Value oldUnitNo;
};

// One sent row and the three derived fields it must produce, in both record kinds.
struct DerivationCase {
  const char* name;
  Sent sent;
  std::string baseUnit, parentUnit, oldParentUnit;
};

// As these cases show, the kind is compared ignoring case, and only the exact text "1" marks a
// trade-in. A model takes its own unit as base and parent, ignoring the sent parent, and takes its
// old unit as old parent when traded in. Any other kind keeps the sent parent. A traded-in
// component or attachment takes the old unit when no parent is sent; another kind takes it when no
// unit is sent. E.g. Machine, unit "", mark "1", parent P1, old O3 gives "", P1, O3.
const DerivationCase kDerivations[] = {
    {"model, any case", {"MoDeL", "U1", "0", "P9", "O1"}, "U1", "U1", ""},
    {"traded-in model", {"model", "U1", "1", "P9", "O1"}, "U1", "U1", "O1"},
    {"traded-in component without parent", {"Component", "U2", "1", "", "O2"}, "", "", "O2"},
    {"traded-in attachment without parent", {"ATTACHMENT", "U2", "1", "", "O2"}, "", "", "O2"},
    {"traded-in component with parent", {"component", "U2", "1", "P1", "O2"}, "", "P1", ""},
    {"component not traded in", {"component", "U2", "0", "", "O2"}, "", "", ""},
    {"trade-in mark as number", {"model", "U1", 1, "", "O1"}, "U1", "U1", ""},
    {"trade-in mark as flag", {"component", "U2", true, "", "O2"}, "", "", ""},
    {"trade-in mark with space", {"model", "U1", "1 ", "", "O1"}, "U1", "U1", ""},
    {"traded-in other kind", {"Machine", "U3", "1", "", "O3"}, "", "", ""},
    {"traded-in other kind without unit", {"Machine", "", "1", "P1", "O3"}, "", "P1", "O3"},
    {"traded-in other kind, unit missing", {"Machine", nullptr, "1", "", "O3"}, "", "", "O3"},
    {"no kind", {nullptr, "U4", "1", "P4", "O4"}, "", "P4", ""},
};

// A configuration row sends kind, unit and mark under equipmentType, unitNo and isTradeUnit.
Value configurationRow(const Sent& s) {
  return {{"equipmentType", s.kind},
          {"unitNo", s.unit},
          {"isTradeUnit", s.tradeIn},
          {"parentUnit", s.parentUnit},
          {"oldUnitNo", s.oldUnitNo}};
}

// A rental line uses itemType, stockNo and isTradeInUnit for the same three, so even the trade-in
// key differs from a configuration row.
Value rentalLine(const Sent& s) {
  return {{"itemType", s.kind},
          {"stockNo", s.unit},
          {"isTradeInUnit", s.tradeIn},
          {"parentUnit", s.parentUnit},
          {"oldUnitNo", s.oldUnitNo}};
}

// The empty header list is needed: lines are read only beside a valid header list, as the
// RentalInfoList tests below show.
Value contractWithLines(const Value& lines) {
  return {{"rentalOrderHeader", Value::array()}, {"rentalOrderLines", lines}};
}

// The empty looked-up unit leaves the single row in place, so only the derivations are checked.
TEST(DerivedUnitsTest, ConfigurationRowsAndRentalLinesDeriveAlike) {
  for (const auto& c : kDerivations) {
    const EquipmentByUnitDetails details(
        {{"equipmentConfList", Value::array({configurationRow(c.sent)})}}, "");
    ASSERT_EQ(details.equipmentConfigurations.size(), 1u) << c.name;
    const Row& row = details.equipmentConfigurations[0];
    EXPECT_EQ(row.baseUnit, c.baseUnit) << c.name;
    EXPECT_EQ(row.parentUnit, c.parentUnit) << c.name;
    EXPECT_EQ(row.oldParentUnit, c.oldParentUnit) << c.name;

    const RentalInfoList contract(contractWithLines(Value::array({rentalLine(c.sent)})), "");
    ASSERT_EQ(contract.rentalOrderLines.size(), 1u) << c.name;
    const RentalOrderLines& line = contract.rentalOrderLines[0];
    EXPECT_EQ(line.baseUnit, c.baseUnit) << c.name;
    EXPECT_EQ(line.parentUnit, c.parentUnit) << c.name;
    EXPECT_EQ(line.oldParentUnit, c.oldParentUnit) << c.name;
  }
}

// The mixed element holds both key sets and each parser reads only its own. So the row is a model
// with base U1, while the line is a component with base "" but stockNo S1.
TEST(DerivedUnitsTest, RowsDeriveFromTheirOwnKeysOnly) {
  // A configuration row has no "itemType"/"stockNo"; a line has no "equipmentType"/"unitNo".
  const Value mixed = {
      {"equipmentType", "model"}, {"unitNo", "U1"}, {"itemType", "component"}, {"stockNo", "S1"}};
  const EquipmentByUnitDetails details({{"equipmentConfList", Value::array({mixed})}}, "");
  EXPECT_EQ(details.equipmentConfigurations.at(0).baseUnit, "U1");
  const RentalInfoList contract(contractWithLines(Value::array({mixed})), "");
  EXPECT_EQ(contract.rentalOrderLines.at(0).baseUnit, "");
  EXPECT_EQ(contract.rentalOrderLines.at(0).stockNo, "S1");
}

// A looked-up unit and the unit order expected after parsing.
struct OrderCase {
  const char* lookedUp;
  std::vector<std::string> order;
};

// The first row of the looked-up unit moves to the front and the rest keep their order: for U2, U1
// U2 U3 U3 becomes U2 U1 U3 U3. An absent unit such as U9, or "", leaves the sent order.
const OrderCase kOrders[] = {
    {"U3", {"U3", "U1", "U2", "U3"}}, {"U2", {"U2", "U1", "U3", "U3"}},
    {"U1", {"U1", "U2", "U3", "U3"}}, {"U9", {"U1", "U2", "U3", "U3"}},
    {"", {"U1", "U2", "U3", "U3"}},
};

// Rows of units U1, U2, U3 and a second U3; the second U3 is told apart by its serial number.
TEST(LookedUpUnitTest, OnlyTheFirstRowOfTheUnitMovesToTheFront) {
  Value rows = Value::array();
  Value lines = Value::array();
  for (const char* unit : {"U1", "U2", "U3", "U3"}) {
    // The serial is taken before the push, so the four entries get S0 to S3 and the two U3 rows
    // differ only by S2 and S3.
    const std::string serial = "S" + std::to_string(rows.size());
    rows.push_back({{"unitNo", unit}, {"serialNo", serial}});
    lines.push_back({{"stockNo", unit}, {"serialNo", serial}});
  }
  for (const auto& c : kOrders) {
    // Both records are rebuilt for each case from the same unchanged rows and lines.
    const EquipmentByUnitDetails details({{"equipmentConfList", rows}}, c.lookedUp);
    const RentalInfoList contract(contractWithLines(lines), c.lookedUp);
    std::vector<std::string> rowOrder, lineOrder;
    for (const auto& row : details.equipmentConfigurations) rowOrder.push_back(row.unitNo);
    for (const auto& line : contract.rentalOrderLines) lineOrder.push_back(line.stockNo);
    EXPECT_EQ(rowOrder, c.order) << c.lookedUp;
    EXPECT_EQ(lineOrder, c.order) << c.lookedUp;
    // The first U3 (serial S2) is the one that moved; the second stays behind it.
    if (std::string(c.lookedUp) == "U3") {
      EXPECT_EQ(details.equipmentConfigurations[0].serialNo, "S2");
      EXPECT_EQ(contract.rentalOrderLines[0].serialNo, "S2");
    }
  }
}

// Each key is sent with its own name as value. That makes the kind "equipmentType", not a model or
// component, and the mark "isTradeUnit", not "1". So the derivation keeps the sent parentUnit and
// leaves baseUnit and oldParentUnit empty; the sent values for those two are never read.
TEST(EquipmentByUnitDetailsTest, ReadsEverySentField) {
  const char* const keys[] = {"configurationCode", "unitNo",
                              "modelCode",         "modelDesc",
                              "serialNo",          "barcodeNo",
                              "equipmentType",     "description",
                              "productCategory",   "productCategoryDesc",
                              "manufacturer",      "manufacturerDesc",
                              "physicalStatus",    "status",
                              "parentUnit",        "company",
                              "fleetStatus",       "customerCode",
                              "customerName",      "customerAddress",
                              "customerPhone",     "isTradeUnit",
                              "oldUnitNo",         "rentReady",
                              "productLine",       "productLineDesc"};
  Value sent = Value::object();
  for (const char* key : keys) sent[key] = key;
  sent["baseUnit"] = "not read";
  sent["oldParentUnit"] = "not read";
  const EquipmentByUnitDetails details({{"equipmentConfList", Value::array({sent})}}, "");
  const Row& r = details.equipmentConfigurations.at(0);
  const std::string fields[] = {r.configurationCode, r.unitNo,
                                r.modelCode,         r.modelDesc,
                                r.serialNo,          r.barcodeNo,
                                r.equipmentType,     r.description,
                                r.productCategory,   r.productCategoryDesc,
                                r.manufacturer,      r.manufacturerDesc,
                                r.physicalStatus,    r.status,
                                r.parentUnit,        r.company,
                                r.fleetStatus,       r.customerCode,
                                r.customerName,      r.customerAddress,
                                r.customerPhone,     r.isTradeUnit,
                                r.oldUnitNo,         r.rentReady,
                                r.productLine,       r.productLineDesc};
  // keys and fields list the same members in the same order, so index i pairs a key with its
  // field.
  for (std::size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(fields[i], keys[i]);
  EXPECT_EQ(r.baseUnit, "");
  EXPECT_EQ(r.oldParentUnit, "");
}

// The looked-up U1 changes nothing. There are no rows when the answer is null, an array, or an
// object without equipmentConfList. The same holds when that list is an object or sits one level
// deeper. A list holding any non-object also gives none, so the 5 discards the valid U1 row too.
TEST(EquipmentByUnitDetailsTest, NoRowsWithoutAValidList) {
  const Value answers[] = {
      Value(),
      Value::array({Value{{"unitNo", "U1"}}}),
      Value::object(),
      {{"equipmentConfList", Value::object()}},
      {{"equipmentConfList", Value::array({Value{{"unitNo", "U1"}}, 5})}},
      {{"equipmentConfigurationList",
        {{"equipmentConfList", Value::array({Value{{"unitNo", "U1"}}})}}}},
  };
  for (const auto& answer : answers) {
    EXPECT_TRUE(EquipmentByUnitDetails(answer, "U1").equipmentConfigurations.empty())
        << answer.dump();
  }
}

// Pins platform::Clock for a test; TearDown unpins it so later tests see the real clock.
class ClockPinned : public ::testing::Test {
 protected:
  void TearDown() override { platform::Clock::setNowForTesting(std::nullopt); }
  // A time a whole number of seconds from one fixed base, so stamps can be compared by offset.
  static std::chrono::system_clock::time_point at(int seconds) {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1'700'000'000 + seconds));
  }
};

// The stamp comes from the clock when the details are built. The sent downloadedOn is ignored, and
// the rows parsed at at(1) and at(2) keep those times.
TEST_F(ClockPinned, EveryRowIsStampedWhenParsedNotWhenSent) {
  platform::Clock::setNowForTesting(at(1));
  const EquipmentByUnitDetails first(
      {{"equipmentConfList",
        Value::array({Value{{"unitNo", "U1"}, {"downloadedOn", "2020-01-01"}}})}},
      "");
  platform::Clock::setNowForTesting(at(2));
  const EquipmentByUnitDetails second(
      {{"equipmentConfList", Value::array({Value{{"unitNo", "U2"}}})}}, "");
  EXPECT_EQ(first.equipmentConfigurations.at(0).downloadedOn, at(1));
  EXPECT_EQ(second.equipmentConfigurations.at(0).downloadedOn, at(2));
}

// A value-initialised row has empty texts and is stamped with the clock at construction. The
// braced list sets all 29 members in declaration order, baseUnit first and downloadedOn last, and
// keeps the date it is given.
TEST_F(ClockPinned, EmptyRowIsStampedNowAndMemberwiseRowKeepsItsDate) {
  platform::Clock::setNowForTesting(at(5));
  const Row empty{};
  EXPECT_EQ(empty.unitNo, "");
  EXPECT_EQ(empty.productLineDesc, "");
  EXPECT_EQ(empty.downloadedOn, at(5));

  const Row kept{"B",  "OP",  "CC", "U1",  "MC", "MD", "S",  "BC",  "model", "D",
                 "PC", "PCD", "M",  "MDs", "PS", "ST", "U1", "CO",  "FS",    "CU",
                 "CN", "CA",  "CP", "0",   "OU", "Y",  "PL", "PLD", at(-100)};
  EXPECT_EQ(kept.baseUnit, "B");
  EXPECT_EQ(kept.unitNo, "U1");
  EXPECT_EQ(kept.productLineDesc, "PLD");
  EXPECT_EQ(kept.downloadedOn, at(-100));
}

// Only the first header element is kept, so R2 is dropped; with no rentalOrderLines key there are
// no lines.
TEST(RentalInfoListTest, ReadsTheFirstHeaderOnly) {
  const RentalInfoList contract(Value::parse(R"({"rentalOrderHeader": [
    {"plannedEndDate": "2024-06-30", "plannedStartDate": "2024-06-01", "contractNo": "R1",
     "customerCode": "C1", "status": "Open", "totalRecords": 3, "customerName": "Acme"},
    {"contractNo": "R2"}]})"),
                                "");
  ASSERT_EQ(contract.rentalOrderHeader.size(), 1u);
  const auto& h = contract.rentalOrderHeader[0];
  EXPECT_EQ(h.plannedEndDate, "2024-06-30");
  EXPECT_EQ(h.plannedStartDate, "2024-06-01");
  EXPECT_EQ(h.contractNo, "R1");
  EXPECT_EQ(h.customerCode, "C1");
  EXPECT_EQ(h.status, "Open");
  EXPECT_EQ(h.totalRecords, 3);
  EXPECT_EQ(h.customerName, "Acme");
  EXPECT_TRUE(contract.rentalOrderLines.empty());
}

// Headers and lines depend on the header list, which must be an array holding only objects. An
// object, a missing key, or a list containing the number 1 gives neither headers nor lines. An
// empty list gives no headers but the one line. Lines that are not a list give none.
TEST(RentalInfoListTest, LinesAreReadOnlyBesideAValidHeaderList) {
  const Value lines = Value::array({Value{{"stockNo", "U1"}}});
  struct Case {
    const char* name;
    Value answer;
    std::size_t headers, lines;
  };
  const Case cases[] = {
      {"header object",
       {{"rentalOrderHeader", {{"contractNo", "R1"}}}, {"rentalOrderLines", lines}},
       0,
       0},
      {"header missing", {{"rentalOrderLines", lines}}, 0, 0},
      {"header list with a non-object",
       {{"rentalOrderHeader", Value::array({Value{{"contractNo", "R1"}}, 1})},
        {"rentalOrderLines", lines}},
       0,
       0},
      {"empty header list",
       {{"rentalOrderHeader", Value::array()}, {"rentalOrderLines", lines}},
       0,
       1},
      {"lines not a list",
       {{"rentalOrderHeader", Value::array()}, {"rentalOrderLines", "x"}},
       0,
       0},
      {"no answer", Value(), 0, 0},
  };
  for (const auto& c : cases) {
    const RentalInfoList contract(c.answer, "U1");
    EXPECT_EQ(contract.rentalOrderHeader.size(), c.headers) << c.name;
    EXPECT_EQ(contract.rentalOrderLines.size(), c.lines) << c.name;
  }
}

// Each text field is sent its own key as value. The activityNo sent as the text "102" reads as 0
// and is not converted.
TEST(RentalInfoListTest, LinesReadEveryFieldAndTheirActivities) {
  const char* const texts[] = {
      "description",      "positionNo",        "physicalStatus",  "itemType",
      "chargeCode",       "configurationCode", "productCategory", "customerPhone",
      "manufacturer",     "isTradeInUnit",     "stockNo",         "oldUnitNo",
      "manufacturerDesc", "lineStatus",        "parentUnit",      "fleetStatus",
      "meterReading",     "modelDesc",         "serialNo",        "barcodeNo",
      "sequenceNo",       "rfidTagNumber",     "model",           "plannedDeliveryDate",
      "customerAddress",  "equipmentDesc",     "rentReady",       "productCategoryDesc",
      "company",          "productLine",       "productLineDesc"};
  Value sent = Value::object();
  for (const char* key : texts) sent[key] = key;
  sent["totalRecords"] = 8;
  sent["activityInfo"] = Value::parse(
      R"([{"activityNo": 101, "idmSessionName": "Daily check"}, {"activityNo": "102"}])");
  const RentalInfoList contract(contractWithLines(Value::array({sent})), "");
  const RentalOrderLines& l = contract.rentalOrderLines.at(0);
  const std::string fields[] = {
      l.description,      l.positionNo,        l.physicalStatus,  l.itemType,
      l.chargeCode,       l.configurationCode, l.productCategory, l.customerPhone,
      l.manufacturer,     l.isTradeInUnit,     l.stockNo,         l.oldUnitNo,
      l.manufacturerDesc, l.lineStatus,        l.parentUnit,      l.fleetStatus,
      l.meterReading,     l.modelDesc,         l.serialNo,        l.barcodeNo,
      l.sequenceNo,       l.rfidTagNumber,     l.model,           l.plannedDeliveryDate,
      l.customerAddress,  l.equipmentDesc,     l.rentReady,       l.productCategoryDesc,
      l.company,          l.productLine,       l.productLineDesc};
  for (std::size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(fields[i], texts[i]);
  EXPECT_EQ(l.totalRecords, 8);
  ASSERT_TRUE(l.activityInfo);
  ASSERT_EQ(l.activityInfo->size(), 2u);
  EXPECT_EQ((*l.activityInfo)[0].activityNo, 101);
  EXPECT_EQ((*l.activityInfo)[0].idmSessionName, "Daily check");
  EXPECT_EQ((*l.activityInfo)[1].activityNo, 0);
}

// activityInfo is set and empty whenever its list is absent, an object, an array holding a
// non-object, or a string. Unlike the Azure settings, it is never left unset.
TEST(RentalInfoListTest, ActivitiesArePresentAndEmptyWithoutAValidList) {
  for (const Value& activities : {Value(), Value::object(), Value::array({1}), Value("x")}) {
    Value line = {{"stockNo", "U1"}};
    // Null stands for the missing key, so it is not added.
    if (!activities.is_null()) line["activityInfo"] = activities;
    const RentalInfoList contract(contractWithLines(Value::array({line})), "");
    const auto& info = contract.rentalOrderLines.at(0).activityInfo;
    ASSERT_TRUE(info) << activities.dump();
    EXPECT_TRUE(info->empty()) << activities.dump();
  }
}

// toDictionary writes the same key names the parser reads.
TEST(ActivityInfoTest, DictionaryForTheFormsEngine) {
  const ActivityInfo activity{101, "Daily check"};
  const Value dictionary = activity.toDictionary();
  EXPECT_EQ(dictionary, Value::parse(R"({"activityNo": 101, "idmSessionName": "Daily check"})"));
  // Pins the kind of the number to integer, beyond the equality check.
  EXPECT_TRUE(dictionary["activityNo"].is_number_integer());
}

}  // namespace
}  // namespace tallowmere
