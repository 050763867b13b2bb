#pragma once
// The shapes in which the answers show a unit: each joins the unit with its model, maker,
// product category and line, customer and rental contract.

#include "devserver/DemoData.h"

namespace tallowmere::devserver {

// A row of the unit, serial and barcode type-ahead look-ups.
platform::json::Value lookupRow(const DemoData& data, const Unit& unit);
// A row of a unit's configuration (the unit and its attachments and components).
platform::json::Value configurationRow(const DemoData& data, const Unit& unit);
// A row of a customer's equipment list.
platform::json::Value customerEquipmentRow(const DemoData& data, const Unit& unit);
// A unit found by a cycle count look-up; the list form adds the product category.
platform::json::Value cycleCountRow(const DemoData& data, const Unit& unit, bool withCategory);
// The contract and its lines, as a unit's look-up shows a rented unit.
platform::json::Value rentalInfo(const DemoData& data, const Rental& rental,
                                 const std::vector<Unit>& units);

}  // namespace tallowmere::devserver
