/*
 * Parses one page of a customer's equipment from a JSON answer: first the page fields, then each
 * record of "equipmentDetailedList", read through the key table.
 */
#include "app/model/EquipmentByCustDetails.h"

#include "app/model/RecordReading.h"

namespace tallowmere {

using namespace records;
using Info = EquipmentByCustDetails::EquipmentInfo;

namespace {

// Each JSON key is read into the member of the same name; all twenty EquipmentInfo members are
// covered.
constexpr Field<Info> kFields[] = {
    {"serialNo", &Info::serialNo},
    {"unitNo", &Info::unitNo},
    {"barcodeNo", &Info::barcodeNo},
    {"physicalStatus", &Info::physicalStatus},
    {"status", &Info::status},
    {"manufacturer", &Info::manufacturer},
    {"equipmentType", &Info::equipmentType},
    {"modelCode", &Info::modelCode},
    {"modelDesc", &Info::modelDesc},
    {"productCategory", &Info::productCategory},
    {"productCategoryDesc", &Info::productCategoryDesc},
    {"manufacturerDesc", &Info::manufacturerDesc},
    {"parentUnit", &Info::parentUnit},
    {"isTradeUnit", &Info::isTradeUnit},
    {"oldUnitNo", &Info::oldUnitNo},
    {"rcCustomer", &Info::rcCustomer},
    {"rentalNo", &Info::rentalNo},
    {"rcStatus", &Info::rcStatus},
    {"lineStatus", &Info::lineStatus},
    {"thumbnail", &Info::thumbnail},
};

}  // namespace

EquipmentByCustDetails::EquipmentByCustDetails(const Value& dictionary) {
  if (!dictionary.is_object()) return;
  readPageFields(dictionary, *this);
  auto rows =
      rowsOfRecordArray<Info>(dictionary, "equipmentDetailedList", fieldReader<Info>(kFields));
  // With no usable list the equipment list stays empty, while the page fields read in the step
  // before stay set.
  if (rows) equipments = std::move(*rows);
}

}  // namespace tallowmere
