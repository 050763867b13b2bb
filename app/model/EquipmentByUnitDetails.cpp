/*
 * Parses a unit's configuration rows from a JSON answer, fills in each row's derived units and
 * puts the looked-up unit's row first.
 */
#include "app/model/EquipmentByUnitDetails.h"

#include "app/model/DerivedUnits.h"
#include "app/model/RecordReading.h"

namespace tallowmere {

using namespace records;
using Row = EquipmentByUnitDetails::ConfigurationInfo;

namespace {

// Twenty-six keys, one per sent member. baseUnit, oldParentUnit and downloadedOn are never read
// from the answer.
constexpr Field<Row> kSentFields[] = {
    {"configurationCode", &Row::configurationCode},
    {"unitNo", &Row::unitNo},
    {"modelCode", &Row::modelCode},
    {"modelDesc", &Row::modelDesc},
    {"serialNo", &Row::serialNo},
    {"barcodeNo", &Row::barcodeNo},
    {"equipmentType", &Row::equipmentType},
    {"description", &Row::description},
    {"productCategory", &Row::productCategory},
    {"productCategoryDesc", &Row::productCategoryDesc},
    {"manufacturer", &Row::manufacturer},
    {"manufacturerDesc", &Row::manufacturerDesc},
    {"physicalStatus", &Row::physicalStatus},
    {"status", &Row::status},
    {"parentUnit", &Row::parentUnit},
    {"company", &Row::company},
    {"fleetStatus", &Row::fleetStatus},
    {"customerCode", &Row::customerCode},
    {"customerName", &Row::customerName},
    {"customerAddress", &Row::customerAddress},
    {"customerPhone", &Row::customerPhone},
    {"isTradeUnit", &Row::isTradeUnit},
    {"oldUnitNo", &Row::oldUnitNo},
    {"rentReady", &Row::rentReady},
    {"productLine", &Row::productLine},
    {"productLineDesc", &Row::productLineDesc},
};

Row configurationOf(const Value& element) {
  Row row = recordOf<Row>(element, kSentFields);
  // Runs after the read because the derivation takes the sent parentUnit and oldUnitNo from the
  // row. For example, a row of kind "model" and unit "U7" leaves with both parentUnit and baseUnit
  // set to "U7".
  applyDerivedUnits(row, row.equipmentType, row.unitNo, row.isTradeUnit);
  return row;
}

}  // namespace

EquipmentByUnitDetails::EquipmentByUnitDetails(const Value& dictionary, std::string_view unitNo) {
  auto rows = rowsOfRecordArray<Row>(dictionary, "equipmentConfList", configurationOf);
  if (!rows) return;
  equipmentConfigurations = std::move(*rows);
  // Needs an exact match on unitNo; when no row matches, the parsed order stays.
  moveLookedUpUnitFirst(equipmentConfigurations, &Row::unitNo, unitNo);
}

}  // namespace tallowmere
