/*
 * Parses a unit's rental contract from the detail look-up. It reads a header list, keeping only
 * the first header, and a list of lines. Each line is read by field table, then given its derived
 * unit fields and its activity list. Both lists must be arrays of objects: an invalid header list
 * stops parsing before the lines, and an invalid line list leaves no lines. Finally the lines are
 * reordered so that the looked-up unit's first line leads.
 */
#include "app/model/RentalInfoList.h"

#include "app/model/DerivedUnits.h"
#include "app/model/RecordReading.h"

namespace tallowmere {

using namespace records;
using Header = RentalOrderHeader;
using Line = RentalOrderLines;

namespace {

constexpr Field<ActivityInfo> kActivityFields[] = {
    {"activityNo", &ActivityInfo::activityNo},
    {"idmSessionName", &ActivityInfo::idmSessionName},
};

// totalRecords is the only integer among the header fields, and it reads as 0 unless it is a whole
// JSON number.
constexpr Field<Header> kHeaderFields[] = {
    {"plannedEndDate", &Header::plannedEndDate},
    {"plannedStartDate", &Header::plannedStartDate},
    {"contractNo", &Header::contractNo},
    {"customerCode", &Header::customerCode},
    {"status", &Header::status},
    {"totalRecords", &Header::totalRecords},
    {"customerName", &Header::customerName},
};

// The unit fields are read here as plain text; the derived ones are filled afterwards by lineOf.
constexpr Field<Line> kLineFields[] = {
    {"description", &Line::description},
    {"positionNo", &Line::positionNo},
    {"physicalStatus", &Line::physicalStatus},
    {"itemType", &Line::itemType},
    {"chargeCode", &Line::chargeCode},
    {"configurationCode", &Line::configurationCode},
    {"productCategory", &Line::productCategory},
    {"customerPhone", &Line::customerPhone},
    {"manufacturer", &Line::manufacturer},
    {"isTradeInUnit", &Line::isTradeInUnit},
    {"stockNo", &Line::stockNo},
    {"oldUnitNo", &Line::oldUnitNo},
    {"manufacturerDesc", &Line::manufacturerDesc},
    {"lineStatus", &Line::lineStatus},
    {"parentUnit", &Line::parentUnit},
    {"fleetStatus", &Line::fleetStatus},
    {"meterReading", &Line::meterReading},
    {"modelDesc", &Line::modelDesc},
    {"serialNo", &Line::serialNo},
    {"barcodeNo", &Line::barcodeNo},
    {"sequenceNo", &Line::sequenceNo},
    {"rfidTagNumber", &Line::rfidTagNumber},
    {"model", &Line::model},
    {"plannedDeliveryDate", &Line::plannedDeliveryDate},
    {"customerAddress", &Line::customerAddress},
    {"equipmentDesc", &Line::equipmentDesc},
    {"totalRecords", &Line::totalRecords},
    {"rentReady", &Line::rentReady},
    {"productCategoryDesc", &Line::productCategoryDesc},
    {"company", &Line::company},
    {"productLine", &Line::productLine},
    {"productLineDesc", &Line::productLineDesc},
};

Line lineOf(const Value& element) {
  Line line = recordOf<Line>(element, kLineFields);
  // This runs after the table read because it needs the already read itemType, stockNo and
  // isTradeInUnit to set the derived fields.
  applyDerivedUnits(line, line.itemType, line.stockNo, line.isTradeInUnit);
  // A missing or damaged activity list becomes an empty list, so activityInfo is always set; one
  // non-object element drops the whole list.
  line.activityInfo = rowsOfRecordArray<ActivityInfo>(element, "activityInfo",
                                                      fieldReader<ActivityInfo>(kActivityFields))
                          .value_or(std::vector<ActivityInfo>{});
  return line;
}

}  // namespace

Value ActivityInfo::toDictionary() const {
  // The integer and the text are written under the same keys they are read from.
  return Value{{"activityNo", activityNo}, {"idmSessionName", idmSessionName}};
}

RentalInfoList::RentalInfoList(const Value& dictionary, std::string_view unitNo) {
  auto headers = rowsOfRecordArray<Header>(dictionary, "rentalOrderHeader",
                                           fieldReader<Header>(kHeaderFields));
  // A missing or invalid header list leaves both lists empty.
  if (!headers) return;
  // An empty but valid header list keeps no header and still goes on to read the lines.
  if (!headers->empty()) rentalOrderHeader.push_back(std::move(headers->front()));
  auto lines = rowsOfRecordArray<Line>(dictionary, "rentalOrderLines", lineOf);
  // If any line element is not an object, no lines are kept, though the header stays.
  if (!lines) return;
  rentalOrderLines = std::move(*lines);
  // This runs last, on the fully parsed list, so the reorder sees every line.
  moveLookedUpUnitFirst(rentalOrderLines, &Line::stockNo, unitNo);
}

}  // namespace tallowmere
