/*
 * Builds the JSON rows that answers use for a unit. Each row takes the unit's own fields plus what
 * factsOf looks up in DemoData: the unit's model, the descriptions of that model's manufacturer,
 * product category and product line, and the unit's customer. When no model or customer matches,
 * factsOf keeps a default-constructed one, so the joined fields take that default's values instead
 * of failing. cycleCountRow builds on lookupRow, and rentalInfo nests one row per contract line
 * under a one-element header array.
 */
#include "devserver/UnitRows.h"

namespace tallowmere::devserver {

namespace {

using platform::json::Value;

// What a unit's model and customer add to it.
struct Facts {
  // Default-constructed when the unit's model code names no model, so the three descriptions below
  // are looked up with the default's codes.
  Model model;
  std::string manufacturerDesc;
  std::string productCategoryDesc;
  std::string productLineDesc;
  // Default-constructed when no customer matches, which addressOf detects by its empty customerId.
  Customer customer;
};

// Copies the model and customer out of DemoData by value; each row function calls this once per
// unit.
Facts factsOf(const DemoData& data, const Unit& unit) {
  Facts facts;
  if (const auto* model = data.model(unit.modelCode)) facts.model = *model;
  facts.manufacturerDesc = data.description(data.manufacturers, facts.model.manufacturerCode);
  facts.productCategoryDesc =
      data.description(data.productCategories, facts.model.productCategoryCode);
  facts.productLineDesc = data.description(data.productLines, facts.model.productLineCode);
  if (const auto* customer = data.customer(unit.customerCode)) facts.customer = *customer;
  return facts;
}

std::string addressOf(const Customer& customer) {
  // An empty customerId marks the default customer left when none matched, and it gives an empty
  // address rather than bare separators. Otherwise "1 Main St", "Springfield", "IL", "62701" give
  // "1 Main St, Springfield, IL 62701".
  if (customer.customerId.empty()) return {};
  return customer.address1 + ", " + customer.city + ", " + customer.state + " " + customer.zipcode;
}

}  // namespace

// The manufacturer code comes from the model, but modelCode comes from the unit itself, so a unit
// whose model is missing still shows its code next to the default model's description.
Value lookupRow(const DemoData& data, const Unit& unit) {
  const auto facts = factsOf(data, unit);
  return {{"barcodeNo", unit.barcodeNo},
          {"serialNo", unit.serialNo},
          {"unitNo", unit.unitNo},
          {"physicalStatus", unit.physicalStatus},
          {"status", unit.status},
          {"manufacturer", facts.model.manufacturerCode},
          {"manufacturerDesc", facts.manufacturerDesc},
          {"modelCode", unit.modelCode},
          {"modelDesc", facts.model.modelDesc},
          {"thumbnail", unit.thumbnail}};
}

Value configurationRow(const DemoData& data, const Unit& unit) {
  const auto facts = factsOf(data, unit);
  // description falls back to the model's description when the unit has none of its own; category,
  // line and manufacturer codes come from the model, not the unit.
  return {{"configurationCode", unit.configurationCode},
          {"unitNo", unit.unitNo},
          {"modelCode", unit.modelCode},
          {"modelDesc", facts.model.modelDesc},
          {"serialNo", unit.serialNo},
          {"barcodeNo", unit.barcodeNo},
          {"equipmentType", facts.model.equipmentType},
          {"description", unit.description.empty() ? facts.model.modelDesc : unit.description},
          {"productCategory", facts.model.productCategoryCode},
          {"productCategoryDesc", facts.productCategoryDesc},
          {"manufacturer", facts.model.manufacturerCode},
          {"manufacturerDesc", facts.manufacturerDesc},
          {"physicalStatus", unit.physicalStatus},
          {"status", unit.status},
          {"parentUnit", unit.parentUnit},
          {"company", unit.company},
          {"fleetStatus", unit.fleetStatus},
          {"customerCode", unit.customerCode},
          {"customerName", facts.customer.customerName},
          {"customerAddress", addressOf(facts.customer)},
          {"customerPhone", facts.customer.phone},
          {"isTradeUnit", unit.isTradeUnit},
          {"oldUnitNo", unit.oldUnitNo},
          {"rentReady", unit.rentReady},
          {"productLine", facts.model.productLineCode},
          {"productLineDesc", facts.productLineDesc}};
}

Value customerEquipmentRow(const DemoData& data, const Unit& unit) {
  const auto facts = factsOf(data, unit);
  // Only a unit on an open rental gets contract fields; otherwise rcCustomer, rentalNo, rcStatus
  // and lineStatus are empty strings.
  const auto* rental = data.openRental(unit.unitNo);
  const RentalLine* line = nullptr;
  if (rental) {
    // Scans every line without stopping, so when several lines carry this unit's number, the last
    // one wins.
    for (const auto& candidate : rental->lines) {
      if (candidate.stockNo == unit.unitNo) line = &candidate;
    }
  }
  return {{"serialNo", unit.serialNo},
          {"unitNo", unit.unitNo},
          {"barcodeNo", unit.barcodeNo},
          {"physicalStatus", unit.physicalStatus},
          {"status", unit.status},
          {"manufacturer", facts.model.manufacturerCode},
          {"equipmentType", facts.model.equipmentType},
          {"modelCode", unit.modelCode},
          {"modelDesc", facts.model.modelDesc},
          {"productCategory", facts.model.productCategoryCode},
          {"productCategoryDesc", facts.productCategoryDesc},
          {"manufacturerDesc", facts.manufacturerDesc},
          {"parentUnit", unit.parentUnit},
          {"isTradeUnit", unit.isTradeUnit},
          {"oldUnitNo", unit.oldUnitNo},
          {"rcCustomer", rental ? rental->customerCode : ""},
          {"rentalNo", rental ? rental->contractNo : ""},
          {"rcStatus", rental ? rental->status : ""},
          {"lineStatus", line ? line->lineStatus : ""},
          {"thumbnail", unit.thumbnail}};
}

Value cycleCountRow(const DemoData& data, const Unit& unit, bool withCategory) {
  // Starts from the look-up row and adds keys to it; with withCategory, a second factsOf call
  // repeats the join that lookupRow already did.
  auto row = lookupRow(data, unit);
  row["rfidNo"] = unit.rfidNo;
  row["ownerOffice"] = unit.ownerOffice;
  row["currentOffice"] = unit.currentOffice;
  if (withCategory) {
    const auto facts = factsOf(data, unit);
    row["productCategory"] = facts.model.productCategoryCode;
    row["productCategoryDesc"] = facts.productCategoryDesc;
  }
  return row;
}

Value rentalInfo(const DemoData& data, const Rental& rental, const std::vector<Unit>& units) {
  const auto* customer = data.customer(rental.customerCode);
  // Counts every line of the contract, including lines skipped below for lack of a matching unit,
  // so totalRecords can exceed the number of rows.
  const auto total = static_cast<int64_t>(rental.lines.size());
  auto lines = Value::array();
  for (const auto& line : rental.lines) {
    const Unit* unit = nullptr;
    // A linear search of `units` for each line; the last unit with that number wins.
    for (const auto& candidate : units) {
      if (candidate.unitNo == line.stockNo) unit = &candidate;
    }
    // Lines whose stock number matches none of `units` are left out.
    if (!unit) continue;
    const auto facts = factsOf(data, *unit);
    // customerPhone and customerAddress repeat the contract's customer on every line, and they are
    // empty when that customer is not found.
    lines.push_back({{"description", facts.model.modelDesc},
                     {"positionNo", line.positionNo},
                     {"physicalStatus", unit->physicalStatus},
                     {"itemType", facts.model.equipmentType},
                     {"chargeCode", line.chargeCode},
                     {"configurationCode", unit->configurationCode},
                     {"productCategory", facts.model.productCategoryCode},
                     {"customerPhone", customer ? customer->phone : ""},
                     {"manufacturer", facts.model.manufacturerCode},
                     {"isTradeInUnit", unit->isTradeUnit},
                     {"stockNo", unit->unitNo},
                     {"oldUnitNo", unit->oldUnitNo},
                     {"manufacturerDesc", facts.manufacturerDesc},
                     {"lineStatus", line.lineStatus},
                     {"parentUnit", unit->parentUnit},
                     {"fleetStatus", unit->fleetStatus},
                     {"meterReading", line.meterReading},
                     {"modelDesc", facts.model.modelDesc},
                     {"serialNo", unit->serialNo},
                     {"barcodeNo", unit->barcodeNo},
                     {"sequenceNo", line.sequenceNo},
                     {"rfidTagNumber", line.rfidTagNumber},
                     {"model", unit->modelCode},
                     {"plannedDeliveryDate", line.plannedDeliveryDate},
                     {"customerAddress", customer ? addressOf(*customer) : ""},
                     {"equipmentDesc", facts.model.modelDesc},
                     {"totalRecords", total},
                     {"rentReady", unit->rentReady},
                     {"productCategoryDesc", facts.productCategoryDesc},
                     {"company", unit->company},
                     {"productLine", facts.model.productLineCode},
                     {"productLineDesc", facts.productLineDesc},
                     {"activityInfo", line.activityInfo}});
  }
  const Value header{{"plannedEndDate", rental.plannedEndDate},
                     {"plannedStartDate", rental.plannedStartDate},
                     {"contractNo", rental.contractNo},
                     {"customerCode", rental.customerCode},
                     {"status", rental.status},
                     {"totalRecords", total},
                     {"customerName", customer ? customer->customerName : ""}};
  // The header is a one-element array, and isIntegratorError and integratorError are fixed at
  // false and an empty string.
  return {{"rentalOrderHeader", Value::array({header})},
          {"rentalOrderLines", std::move(lines)},
          {"isIntegratorError", false},
          {"integratorError", ""}};
}

}  // namespace tallowmere::devserver
