/*
 * Builds small JSON answers and checks field by field what the lookup, equipment-by-customer and
 * quick-add records take from them. Each lookup answer wraps one row in a list with a totalCount
 * of 1. The equipment rows of three lookup kinds are checked by one template over their ten shared
 * fields. The eleventh field of each row does not come from the answer: the answer sends userId
 * and isOffline, yet the tests expect empty text or "false". The page tests show that page fields
 * are read whether or not the list makes rows.
 */
#include <gtest/gtest.h>

#include "app/model/AutoLookupDetails.h"
#include "app/model/EquipmentByCustDetails.h"
#include "app/model/QuickAddEquipmentResult.h"
#include "platform/json/Json.h"

namespace tallowmere {
namespace {

using platform::json::Value;

// Carries userId "99" and isOffline "true" so the tests can show that rows do not take those sent
// values.
const Value kEquipmentRow = Value::parse(R"({
  "barcodeNo": "B1", "serialNo": "S1", "unitNo": "U1", "physicalStatus": "In", "status": "A",
  "manufacturer": "M", "manufacturerDesc": "Maker", "modelCode": "MC", "modelDesc": "Model",
  "thumbnail": "t.png", "userId": "99", "isOffline": "true"
})");

// Puts `row` as the only element under listKey, with a totalCount of 1 to match.
Value lookupAnswer(const char* listKey, const Value& row) {
  return {{listKey, Value::array({row})}, {"totalCount", 1}};
}

// The ten fields the unit, serial and barcode rows share.
template <class Row>
void expectEquipmentRow(const Row& row) {
  // Compares members by name only, so any row type that has these ten members can be checked.
  EXPECT_EQ(row.barcodeNo, "B1");
  EXPECT_EQ(row.serialNo, "S1");
  EXPECT_EQ(row.unitNo, "U1");
  EXPECT_EQ(row.physicalStatus, "In");
  EXPECT_EQ(row.status, "A");
  EXPECT_EQ(row.manufacturer, "M");
  EXPECT_EQ(row.manufacturerDesc, "Maker");
  EXPECT_EQ(row.modelCode, "MC");
  EXPECT_EQ(row.modelDesc, "Model");
  EXPECT_EQ(row.thumbnail, "t.png");
}

TEST(AutoLookupDetailsTest, EquipmentRowsShareTheirFieldsAndSetTheirOwnEleventh) {
  const AutoUnitNoDetails units(lookupAnswer("equipmentsList", kEquipmentRow));
  ASSERT_EQ(units.equipments.size(), 1u);
  expectEquipmentRow(units.equipments[0]);
  // Unit rows leave userId empty even though the answer sends "99".
  EXPECT_EQ(units.equipments[0].userId, "");
  EXPECT_EQ(units.totalCount, 1);

  const AutoSerialNoDetails serials(lookupAnswer("equipmentsList", kEquipmentRow));
  ASSERT_EQ(serials.equipments.size(), 1u);
  expectEquipmentRow(serials.equipments[0]);
  // Serial and barcode rows read "false" although the answer sends "true".
  EXPECT_EQ(serials.equipments[0].isOffline, "false");

  const AutoBarcodeNoDetails barcodes(lookupAnswer("equipmentsList", kEquipmentRow));
  ASSERT_EQ(barcodes.equipments.size(), 1u);
  expectEquipmentRow(barcodes.equipments[0]);
  EXPECT_EQ(barcodes.equipments[0].isOffline, "false");
}

TEST(AutoLookupDetailsTest, CustomerRowsAreNeverMarkedOffline) {
  const AutoCustNameDetails customers(lookupAnswer("customersList", Value::parse(R"({
    "customerId": "C1", "customerName": "Acme", "thumbnail": "t", "addressCode": "AC",
    "address1": "1 Road", "city": "Oslo", "zipcode": "0150", "state": "OS", "isOffline": "true"
  })")));
  ASSERT_EQ(customers.customers.size(), 1u);
  const auto& c = customers.customers[0];
  EXPECT_EQ(c.customerId, "C1");
  EXPECT_EQ(c.customerName, "Acme");
  EXPECT_EQ(c.thumbnail, "t");
  EXPECT_EQ(c.addressCode, "AC");
  EXPECT_EQ(c.address1, "1 Road");
  EXPECT_EQ(c.city, "Oslo");
  EXPECT_EQ(c.zipcode, "0150");
  EXPECT_EQ(c.state, "OS");
  // Customer rows leave isOffline empty rather than taking the sent "true".
  EXPECT_EQ(c.isOffline, "");
  EXPECT_EQ(customers.totalCount, 1);
}

TEST(AutoLookupDetailsTest, ModelRowsReadEveryField) {
  const AutoModelNoDetails models(lookupAnswer("models", Value::parse(R"({
    "modelID": "1", "modelName": "AB-100", "modelDesc": "Loader", "manufacturerCode": "MC",
    "manufacturerDescription": "Maker", "equipmentType": "Model", "productCategory": "PC",
    "lobCode": "CE", "lobDescription": "Construction"
  })")));
  ASSERT_EQ(models.models.size(), 1u);
  const auto& m = models.models[0];
  EXPECT_EQ(m.modelID, "1");
  EXPECT_EQ(m.modelName, "AB-100");
  EXPECT_EQ(m.modelDesc, "Loader");
  EXPECT_EQ(m.manufacturerCode, "MC");
  EXPECT_EQ(m.manufacturerDescription, "Maker");
  EXPECT_EQ(m.equipmentType, "Model");
  EXPECT_EQ(m.productCategory, "PC");
  EXPECT_EQ(m.lobCode, "CE");
  EXPECT_EQ(m.lobDescription, "Construction");
}

TEST(EquipmentByCustDetailsTest, ReadsEveryFieldOfARow) {
  const char* const keys[] = {
      "serialNo",   "unitNo",          "barcodeNo",           "physicalStatus",
      "status",     "manufacturer",    "equipmentType",       "modelCode",
      "modelDesc",  "productCategory", "productCategoryDesc", "manufacturerDesc",
      "parentUnit", "isTradeUnit",     "oldUnitNo",           "rcCustomer",
      "rentalNo",   "rcStatus",        "lineStatus",          "thumbnail"};
  // Each key's value is its own name, so a field read from the wrong key fails its comparison.
  Value row = Value::object();
  for (const char* key : keys) row[key] = key;
  const EquipmentByCustDetails page(Value{{"equipmentDetailedList", Value::array({row})}});
  ASSERT_EQ(page.equipments.size(), 1u);
  const auto& e = page.equipments[0];
  // Listed in the same order as keys, which the index loop below relies on.
  const std::string fields[] = {
      e.serialNo,   e.unitNo,          e.barcodeNo,           e.physicalStatus,
      e.status,     e.manufacturer,    e.equipmentType,       e.modelCode,
      e.modelDesc,  e.productCategory, e.productCategoryDesc, e.manufacturerDesc,
      e.parentUnit, e.isTradeUnit,     e.oldUnitNo,           e.rcCustomer,
      e.rentalNo,   e.rcStatus,        e.lineStatus,          e.thumbnail};
  for (std::size_t i = 0; i < std::size(keys); ++i) EXPECT_EQ(fields[i], keys[i]);
}

TEST(EquipmentByCustDetailsTest, PageFieldsAreReadWhateverTheList) {
  struct Case {
    Value answer;
    std::int64_t pageSize, pageNo, totalCount;
    std::size_t rows;
  };
  // A null answer gives pageNo 1 and an empty object gives 0. Page fields are still read when the
  // list holds a non-object and makes no rows. One empty object in the list still makes one row.
  const Case cases[] = {
      {Value(), 0, 1, 0, 0},
      {Value::object(), 0, 0, 0, 0},
      {{{"pageSize", 10}, {"pageNo", 2}, {"totalCount", 31}}, 10, 2, 31, 0},
      {{{"pageSize", 10},
        {"pageNo", 2},
        {"totalCount", 31},
        {"equipmentDetailedList", Value::array({1})}},
       10,
       2,
       31,
       0},
      {{{"pageNo", 3}, {"equipmentDetailedList", Value::array({Value::object()})}}, 0, 3, 0, 1},
  };
  for (const auto& c : cases) {
    const EquipmentByCustDetails page(c.answer);
    EXPECT_EQ(page.pageSize, c.pageSize) << c.answer.dump();
    EXPECT_EQ(page.pageNo, c.pageNo) << c.answer.dump();
    EXPECT_EQ(page.totalCount, c.totalCount) << c.answer.dump();
    EXPECT_EQ(page.equipments.size(), c.rows) << c.answer.dump();
  }
}

TEST(QuickAddEquipmentResultTest, ReadsTheFourTexts) {
  const QuickAddEquipmentResult added(
      Value::parse(R"({"unitNo": "U77", "customer": "C1", "custMachine": "CM", "message": ""})"));
  EXPECT_EQ(added.unitNo, "U77");
  EXPECT_EQ(added.customer, "C1");
  EXPECT_EQ(added.custMachine, "CM");
  EXPECT_EQ(added.message, "");

  // A number under unitNo reads as empty text, while message still comes through.
  const QuickAddEquipmentResult numbered(Value::parse(R"({"unitNo": 77, "message": "Exists"})"));
  EXPECT_EQ(numbered.unitNo, "");
  EXPECT_EQ(numbered.message, "Exists");

  // A null answer leaves every text empty.
  const QuickAddEquipmentResult none(Value{});
  EXPECT_EQ(none.unitNo, "");
  EXPECT_EQ(none.customer, "");
  EXPECT_EQ(none.custMachine, "");
  EXPECT_EQ(none.message, "");
}

}  // namespace
}  // namespace tallowmere
