/*
 * Parses the five type-ahead look-up answers. Each constructor gives readCountedList the answer,
 * the key of its list, the member to fill and a row reader. The unit, serial and barcode rows
 * share one field table on LookupEquipment, while customers and models have tables of their own.
 */
#include "app/model/AutoLookupDetails.h"

#include "app/model/RecordReading.h"

namespace tallowmere {

using namespace records;

namespace {

// The table is keyed on LookupEquipment, so it serves all three EquipmentInfo types that derive
// from it.
constexpr Field<LookupEquipment> kEquipmentFields[] = {
    {"barcodeNo", &LookupEquipment::barcodeNo},
    {"serialNo", &LookupEquipment::serialNo},
    {"unitNo", &LookupEquipment::unitNo},
    {"physicalStatus", &LookupEquipment::physicalStatus},
    {"status", &LookupEquipment::status},
    {"manufacturer", &LookupEquipment::manufacturer},
    {"manufacturerDesc", &LookupEquipment::manufacturerDesc},
    {"modelCode", &LookupEquipment::modelCode},
    {"modelDesc", &LookupEquipment::modelDesc},
    {"thumbnail", &LookupEquipment::thumbnail},
};

// The unit, serial and barcode rows are read alike; only their own field differs.
template <class Row>
Row equipmentOf(const Value& element) {
  // Value-initialised, so members the table does not cover, such as userId or isOffline, start
  // empty.
  Row row{};
  // row binds to its LookupEquipment base, so only the ten shared fields are read.
  readFields<LookupEquipment>(element, row, kEquipmentFields);
  return row;
}

// Serial and barcode rows are never offline when they come from the server.
template <class Row>
Row equipmentNotOffline(const Value& element) {
  Row row = equipmentOf<Row>(element);
  // The offline mark is the text "false", not a bool.
  row.isOffline = "false";
  return row;
}

using Customer = AutoCustNameDetails::CustomerInfo;
// isOffline has no entry in this table, so customer rows keep it empty.
constexpr Field<Customer> kCustomerFields[] = {
    {"customerId", &Customer::customerId}, {"customerName", &Customer::customerName},
    {"thumbnail", &Customer::thumbnail},   {"addressCode", &Customer::addressCode},
    {"address1", &Customer::address1},     {"city", &Customer::city},
    {"zipcode", &Customer::zipcode},       {"state", &Customer::state},
};

using Model = AutoModelNoDetails::ModelInfo;
constexpr Field<Model> kModelFields[] = {
    {"modelID", &Model::modelID},
    {"modelName", &Model::modelName},
    {"modelDesc", &Model::modelDesc},
    {"manufacturerCode", &Model::manufacturerCode},
    {"manufacturerDescription", &Model::manufacturerDescription},
    {"equipmentType", &Model::equipmentType},
    {"productCategory", &Model::productCategory},
    {"lobCode", &Model::lobCode},
    {"lobDescription", &Model::lobDescription},
};

}  // namespace

AutoUnitNoDetails::AutoUnitNoDetails(const Value& dictionary) {
  // Unit rows use equipmentOf alone, so they get no offline mark and userId stays empty.
  readCountedList(dictionary, "equipmentsList", *this, &AutoUnitNoDetails::equipments,
                  equipmentOf<EquipmentInfo>);
}

AutoSerialNoDetails::AutoSerialNoDetails(const Value& dictionary) {
  readCountedList(dictionary, "equipmentsList", *this, &AutoSerialNoDetails::equipments,
                  equipmentNotOffline<EquipmentInfo>);
}

AutoBarcodeNoDetails::AutoBarcodeNoDetails(const Value& dictionary) {
  readCountedList(dictionary, "equipmentsList", *this, &AutoBarcodeNoDetails::equipments,
                  equipmentNotOffline<EquipmentInfo>);
}

AutoCustNameDetails::AutoCustNameDetails(const Value& dictionary) {
  readCountedList(dictionary, "customersList", *this, &AutoCustNameDetails::customers,
                  fieldReader<Customer>(kCustomerFields));
}

AutoModelNoDetails::AutoModelNoDetails(const Value& dictionary) {
  // The model answer's list sits under "models", unlike the "...List" keys of the other look-ups.
  readCountedList(dictionary, "models", *this, &AutoModelNoDetails::models,
                  fieldReader<Model>(kModelFields));
}

}  // namespace tallowmere
