/*
 * Reads the equipment-office answer by mapping three keys of each array element onto an
 * EquipmentList row through a field table that the constructor hands to rowsOfObjects.
 */
#include "app/model/EquipmentOffice.h"

#include "app/model/RecordReading.h"

namespace tallowmere {

using namespace records;
using Office = EquipmentOffice::EquipmentList;

namespace {

constexpr Field<Office> kFields[] = {
    {"serviceCenter", &Office::serviceCenter},
    {"equipmetOfficeCode", &Office::equipmentOfficeCode},
    {"equipmentOfficeDesc", &Office::equipmentOfficeDesc},
};

}  // namespace

EquipmentOffice::EquipmentOffice(const Value& array)
    : equipmentListObject(rowsOfObjects<Office>(array, fieldReader<Office>(kFields))) {}

}  // namespace tallowmere
