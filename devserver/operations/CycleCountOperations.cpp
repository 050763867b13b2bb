// Cycle count: the equipment offices of a company, the units behind a scanned code, and the
// counts, which move each counted unit to the office the count ran against.
#include "devserver/DemoData.h"
#include "devserver/DemoState.h"
#include "devserver/TextMatch.h"
#include "devserver/UnitRows.h"
#include "devserver/operations/Handlers.h"

namespace tallowmere::devserver {

namespace {

using platform::json::Value;

// A scanned code names a unit by its barcode, serial, unit number or RFID tag.
bool codeNames(const Unit& unit, std::string_view code) {
  // An empty code names no unit, even one whose fields are empty. Each field is compared ignoring
  // case, so "abc12" finds "ABC12".
  return !code.empty() &&
         (sameTextIgnoringCase(unit.barcodeNo, code) || sameTextIgnoringCase(unit.serialNo, code) ||
          sameTextIgnoringCase(unit.unitNo, code) || sameTextIgnoringCase(unit.rfidNo, code));
}

// Takes units of the called Company, or of any company when Company is empty, and turns each into
// a cycle-count row. withCategory is passed on to cycleCountRow.
Value matchesOf(const Call& call, const RunState& state, std::string_view code, bool withCategory) {
  const auto company = call.text("Company");
  auto rows = Value::array();
  for (const auto& unit : state.units) {
    if ((company.empty() || unit.company == company) && codeNames(unit, code)) {
      rows.push_back(cycleCountRow(call.data, unit, withCategory));
    }
  }
  return rows;
}

// The answer's group for one code or unit number: its units, their count and whether a count was
// saved.
Value group(std::string_view key, Value units, bool submitted) {
  // The size is read before units is moved into the group.
  const auto count = units.size();
  return {{"key", key},
          {"value", {{"equipmentsList", std::move(units)}, {"totalCount", count}}},
          {"isSubmitted", submitted}};
}

// Records one counted unit; the group the answer shows for it, submitted when the unit is known.
Value count(const Call& call, RunState& state, const std::string& unitNo,
            const std::string& ownerOffice, const std::string& currentOffice) {
  const auto company = call.text("Company");
  const auto appCurrentOffice = call.text("AppCurrentOffice");
  auto* unit = state.unit(unitNo, company);
  // An unknown unit number records nothing and answers with an empty, unsubmitted group.
  if (!unit) return group(unitNo, Value::array(), false);
  state.cycleCounts.push_back({call.text("EmployeeCode"), company, unit->unitNo, ownerOffice,
                               currentOffice, appCurrentOffice});
  // The unit moves to the office the app reports. With no AppCurrentOffice the count is still
  // recorded, but the unit stays where it was.
  if (!appCurrentOffice.empty()) unit->currentOffice = appCurrentOffice;
  return group(unitNo, Value::array({cycleCountRow(call.data, *unit, true)}), true);
}

}  // namespace

OperationAnswer getEquipmentOffice(Call& call) {
  const auto company = call.text("Company");
  auto offices = Value::array();
  for (const auto& office : call.data.equipmentOffices) {
    // Offices are matched to the Company text exactly.
    if (office.company != company) continue;
    offices.push_back({{"serviceCenter", office.serviceCenter},
                       {"equipmetOfficeCode", office.code},
                       {"equipmentOfficeDesc", office.description}});
  }
  return OperationAnswer::json(offices);
}

OperationAnswer getDetailsForCycleCount(Call& call) {
  return call.state.with([&](RunState& state) {
    // Single lookups leave out the category, unlike the multiple lookup.
    auto rows = matchesOf(call, state, call.text("Barcode"), false);
    const auto total = rows.size();
    return OperationAnswer::json({{"equipmentsList", std::move(rows)}, {"totalCount", total}});
  });
}

OperationAnswer getMultipleDetailsForCycleCount(Call& call) {
  return call.state.with([&](RunState& state) {
    auto groups = Value::array();
    // Each barcode gets its own group, even one that names no unit, so the answer follows the
    // request's order.
    for (const auto& code : call.body.at("Barcode")) {
      const auto text = code.get<std::string>();
      groups.push_back(group(text, matchesOf(call, state, text, true), false));
    }
    return OperationAnswer::json(groups);
  });
}

OperationAnswer saveCycleCountData(Call& call) {
  return call.state.with([&](RunState& state) {
    // A single save still answers with an array holding one group.
    return OperationAnswer::json(Value::array({count(
        call, state, call.text("UnitNo"), call.text("OwnerOffice"), call.text("CurrentOffice"))}));
  });
}

OperationAnswer saveMultipleCycleCountData(Call& call) {
  return call.state.with([&](RunState& state) {
    auto groups = Value::array();
    for (const auto& row : call.body.at("BarcodeReq")) {
      // A row's missing or non-string field reads as an empty string.
      const auto text = [&row](const char* key) {
        const auto found = row.find(key);
        return found != row.end() && found->is_string() ? found->get<std::string>() : std::string();
      };
      groups.push_back(
          count(call, state, text("UnitNo"), text("OwnerOffice"), text("CurrentOffice")));
    }
    return OperationAnswer::json(groups);
  });
}

}  // namespace tallowmere::devserver
