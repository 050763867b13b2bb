// A unit's configuration or rental contract, a customer's equipment page by page, rent-ready
// changes, lines of business and units added from the app.
#include <cstdio>

#include "devserver/DemoData.h"
#include "devserver/DemoState.h"
#include "devserver/TextMatch.h"
#include "devserver/UnitRows.h"
#include "devserver/operations/Handlers.h"
#include "devserver/operations/Paging.h"

namespace tallowmere::devserver {

namespace {

using platform::json::Value;

// Page size of getEquipmentsByCustomer, also reported as pageSize in its answer.
constexpr std::size_t kEquipmentPerPage = 20;

// isIntegratorError is true exactly when integratorError is non-empty.
Value configurationAnswer(Value rows, std::string_view integratorError) {
  return {
      {"isRentalUnit", false},
      {"equipmentConfigurationList", {{"equipmentConfList", std::move(rows)}}},
      {"rentalInfoLists",
       {{"isIntegratorError", !integratorError.empty()}, {"integratorError", integratorError}}}};
}

// Why a quick add can't create its unit; empty when it can.
std::string quickAddComplaint(const Call& call, const RunState& state) {
  const auto& data = call.data;
  const auto* customer = data.customer(call.text("Customer"));
  // A customer of a company other than the called one counts as not found.
  if (!customer || customer->company != call.text("Company")) return "Customer not found.";
  if (!data.model(call.text("Model"))) return "Model not found.";
  if (data.description(data.linesOfBusiness, call.text("LineOfBusinessCode")).empty()) {
    return "Line of business not found.";
  }
  const auto serial = call.text("SerialNo");
  if (serial.empty()) return "Serial number is required.";
  // The duplicate check covers every unit in the run state, quick-added ones included. So a second
  // quick add with the same model and serial, in any letter case, is refused.
  for (const auto& unit : state.units) {
    if (unit.modelCode == call.text("Model") && sameTextIgnoringCase(unit.serialNo, serial)) {
      return "A unit of this model with this serial number exists already: " + unit.unitNo + ".";
    }
  }
  return {};
}

// For example, numbered("QA", 5, 7) gives "QA00007". A number wider than width is printed whole,
// and snprintf cuts the text at 31 characters.
std::string numbered(const char* prefix, int width, int number) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%0*d", prefix, width, number);
  return text;
}

}  // namespace

OperationAnswer getEquipmentConfigurationByUnit(Call& call) {
  const auto& data = call.data;
  return call.state.with([&](RunState& state) {
    const auto* unit = state.unit(call.text("UnitNo"), call.text("Company"));
    // An unknown unit answers with an empty configuration, not an error.
    if (!unit) return OperationAnswer::json(configurationAnswer(Value::array(), ""));
    // A unit on an open rental answers with the rental's information instead of configuration
    // rows.
    if (const auto* rental = data.openRental(unit->unitNo)) {
      return OperationAnswer::json(
          {{"isRentalUnit", true}, {"rentalInfoLists", rentalInfo(data, *rental, state.units)}});
    }
    // The unit's configuration: the machine first, then its attachments and components.
    auto rows = Value::array();
    for (const auto& member : state.units) {
      if (member.configurationCode == unit->configurationCode && member.parentUnit.empty()) {
        rows.push_back(configurationRow(data, member));
      }
    }
    for (const auto& member : state.units) {
      if (member.configurationCode == unit->configurationCode && !member.parentUnit.empty()) {
        rows.push_back(configurationRow(data, member));
      }
    }
    return OperationAnswer::json(configurationAnswer(std::move(rows), unit->integratorError));
  });
}

OperationAnswer getEquipmentsByCustomer(Call& call) {
  const auto page = pageNumber(call.text("PageNo"));
  // A bad PageNo is refused before the run state is read.
  if (!page) return OperationAnswer::error(400, "\"PageNo\" must be a page number from 1.");
  const auto customer = call.text("CustomerNo");
  const auto company = call.text("Company");
  const auto prefix = call.text("Prefix");
  // Only the page's own units are made into rows: any page costs about what the first does.
  std::size_t matching = 0;
  auto rows = Value::array();
  call.state.with([&](RunState& state) {
    std::vector<const Unit*> found;
    for (const auto& unit : state.units) {
      // The customer number must match exactly; an empty Company matches any company.
      if (unit.customerCode != customer || (!company.empty() && unit.company != company)) continue;
      // The prefix may occur anywhere in the unit or serial number, ignoring case.
      if (containsIgnoringCase(unit.unitNo, prefix) ||
          containsIgnoringCase(unit.serialNo, prefix)) {
        found.push_back(&unit);
      }
    }
    // totalCount counts every matching unit, so 45 matches still report 45 on any page.
    matching = found.size();
    // The pointers point into state.units, so the rows are built here inside with().
    for (const auto* unit : pageOf(found, *page, kEquipmentPerPage)) {
      rows.push_back(customerEquipmentRow(call.data, *unit));
    }
  });
  return OperationAnswer::json({{"pageSize", kEquipmentPerPage},
                                {"pageNo", *page},
                                {"totalCount", matching},
                                {"equipmentDetailedList", std::move(rows)}});
}

OperationAnswer changeRentReady(Call& call) {
  const auto rentReady = call.text("RentReady");
  // Only "1" or "2" is accepted, although a quick-added unit starts at "0".
  if (rentReady != "1" && rentReady != "2") {
    return OperationAnswer::error(400, "\"RentReady\" must be \"1\" or \"2\".");
  }
  return call.state.with([&](RunState& state) {
    auto* unit = state.unit(call.text("UnitNo"), call.text("Company"));
    if (!unit) return OperationAnswer::error(404, "Unit not found.");
    const auto* model = call.data.model(unit->modelCode);
    // A unit whose model is unknown, or whose model's equipmentType is anything but "Model", is
    // refused.
    if (!model || model->equipmentType != "Model") {
      return OperationAnswer::error(400, "Only a machine can be marked rent-ready.");
    }
    // The stored value is the request's text, which the answer echoes from the unit.
    unit->rentReady = rentReady;
    return OperationAnswer::json({{"unitNo", unit->unitNo},
                                  {"rentReady", unit->rentReady},
                                  {"activityType", call.text("ActivityType")},
                                  {"message", "Rent ready status updated."}});
  });
}

OperationAnswer getLineOfBusiness(Call& call) {
  auto lobs = Value::array();
  for (const auto& entry : call.data.linesOfBusiness) {
    lobs.push_back({{"lobCode", entry.code}, {"lobDescription", entry.description}});
  }
  const auto count = lobs.size();
  return OperationAnswer::json({{"lobs", std::move(lobs)}, {"totalCount", count}});
}

OperationAnswer quickAddEquipment(Call& call) {
  return call.state.with([&](RunState& state) {
    Value answer{{"unitNo", ""},
                 {"customer", call.text("Customer")},
                 {"custMachine", call.text("CustomerMachine")},
                 {"message", quickAddComplaint(call, state)}};
    // A complaint comes back in an ordinary JSON answer with an empty unitNo; nothing is numbered
    // or added.
    if (!answer["message"].get<std::string>().empty()) return OperationAnswer::json(answer);

    // The counter moves only when a unit is created, so the first quick add gets QA00001 with
    // barcode TMQ000001.
    const int number = ++state.quickAdds;
    Unit unit;
    unit.unitNo = numbered("QA", 5, number);
    unit.serialNo = call.text("SerialNo");
    unit.barcodeNo = numbered("TMQ", 6, number);
    unit.modelCode = call.text("Model");
    unit.physicalStatus = "Available";
    unit.status = "Active";
    unit.company = call.text("Company");
    unit.fleetStatus = "Customer Owned";
    unit.customerCode = call.text("Customer");
    unit.isTradeUnit = "0";
    unit.rentReady = "0";
    // Each quick-added unit gets a configuration code of its own, built from its unit number.
    unit.configurationCode = "CFG-" + unit.unitNo;
    unit.customerMachine = call.text("CustomerMachine");
    answer["unitNo"] = unit.unitNo;
    // Once stored in the run state, the unit is seen by the duplicate check and by unit lookups
    // from the next call on.
    state.units.push_back(std::move(unit));
    return OperationAnswer::json(answer);
  });
}

}  // namespace tallowmere::devserver
