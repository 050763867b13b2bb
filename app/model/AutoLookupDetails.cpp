#include "app/model/AutoLookupDetails.h"

#include <array>

#include "app/model/RecordReading.h"

namespace tallowmere {

using namespace records;

namespace {

// The ten fields the unit, serial and barcode rows share.
template <class Row>
constexpr std::array<Field<Row>, 10> kEquipmentFields = {{
    {"barcodeNo", &Row::barcodeNo},
    {"serialNo", &Row::serialNo},
    {"unitNo", &Row::unitNo},
    {"physicalStatus", &Row::physicalStatus},
    {"status", &Row::status},
    {"manufacturer", &Row::manufacturer},
    {"manufacturerDesc", &Row::manufacturerDesc},
    {"modelCode", &Row::modelCode},
    {"modelDesc", &Row::modelDesc},
    {"thumbnail", &Row::thumbnail},
}};

// Serial and barcode rows: read alike, and never offline when they come from the server.
template <class Row>
Row equipmentNotOffline(const Value& element) {
  Row row = recordOf<Row>(element, kEquipmentFields<Row>);
  row.isOffline = "false";
  return row;
}

using Customer = AutoCustNameDetails::CustomerInfo;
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
  readCountedList(dictionary, "equipmentsList", *this, &AutoUnitNoDetails::equipments,
                  fieldReader<EquipmentInfo>(kEquipmentFields<EquipmentInfo>));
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
  readCountedList(dictionary, "models", *this, &AutoModelNoDetails::models,
                  fieldReader<Model>(kModelFields));
}

}  // namespace tallowmere
