// Type-ahead look-ups of units, serials, barcodes, customers and models, and the product pick
// lists. Texts match anywhere, without regard to case; a look-up lists at most 25 rows and
// counts every match in "totalCount".
#include <functional>

#include "devserver/DemoData.h"
#include "devserver/DemoState.h"
#include "devserver/TextMatch.h"
#include "devserver/UnitRows.h"
#include "devserver/operations/Handlers.h"

namespace tallowmere::devserver {

namespace {

using platform::json::Value;

// Serves the look-ups that fill type-ahead fields and pick lists. Unit look-ups go through
// unitLookUp, which reads the units held in the run state. Customers and models come from the
// fixed demo data in call.data. Each look-up keeps the first kMostRows matches in data order but
// counts all of them, so 30 matching units give 25 rows and a totalCount of 30. The pick lists
// share pickList, which has no such cap. The handlers differ only in which body key holds the
// typed text and which fields are searched.
constexpr std::size_t kMostRows = 25;

// The company's units (every unit when the call names none) whose chosen text holds the typed one.
OperationAnswer unitLookUp(Call& call, std::string_view key, std::string Unit::*field) {
  // field points at the Unit member to search, so one body serves the unit, serial and barcode
  // look-ups; key names the body member that holds the typed text.
  const auto typed = call.text(key);
  const auto company = call.text("Company");
  auto rows = Value::array();
  std::size_t total = 0;
  // Units are read inside state.with because they live in the run state, not the fixed data;
  // counting and row building happen in the same pass.
  call.state.with([&](RunState& state) {
    for (const auto& unit : state.units) {
      if (!company.empty() && unit.company != company) continue;
      if (!containsIgnoringCase(unit.*field, typed)) continue;
      // The pre-increment counts this match before the cap test, so the 25th match still gets a
      // row and the 26th only raises the total.
      if (++total <= kMostRows) rows.push_back(lookupRow(call.data, unit));
    }
  });
  return OperationAnswer::json({{"equipmentsList", std::move(rows)}, {"totalCount", total}});
}

// A pick list: the entries whose code or description holds the typed text.
OperationAnswer pickList(Call& call, const std::vector<CodeAndDescription>& list,
                         const char* listKey, const char* codeKey, const char* descriptionKey) {
  const auto typed = call.text("SearchCriteria");
  auto rows = Value::array();
  for (const auto& entry : list) {
    if (containsIgnoringCase(entry.code, typed) || containsIgnoringCase(entry.description, typed)) {
      rows.push_back({{codeKey, entry.code}, {descriptionKey, entry.description}});
    }
  }
  // There is no cap here: totalCount is simply the number of rows listed.
  const auto count = rows.size();
  return OperationAnswer::json({{listKey, std::move(rows)}, {"totalCount", count}});
}

}  // namespace

OperationAnswer findUnitNumbers(Call& call) { return unitLookUp(call, "UnitNo", &Unit::unitNo); }

OperationAnswer findSerialNumbers(Call& call) {
  return unitLookUp(call, "SerialNo", &Unit::serialNo);
}

OperationAnswer findUnitByBarcode(Call& call) {
  return unitLookUp(call, "BarcodeNo", &Unit::barcodeNo);
}

OperationAnswer findCustomerNumbers(Call& call) {
  // Unlike the unit look-ups, the typed text passes through undoubledApostrophes before matching,
  // and a customer matches on either its id or its name.
  const auto typed = undoubledApostrophes(call.text("CustomerNo"));
  const auto company = call.text("Company");
  auto rows = Value::array();
  std::size_t total = 0;
  for (const auto& customer : call.data.customers) {
    if (!company.empty() && customer.company != company) continue;
    if (!containsIgnoringCase(customer.customerId, typed) &&
        !containsIgnoringCase(customer.customerName, typed)) {
      continue;
    }
    // Matches past the cap are still counted; continue skips only the row.
    if (++total > kMostRows) continue;
    rows.push_back({{"customerId", customer.customerId},
                    {"customerName", customer.customerName},
                    {"thumbnail", customer.thumbnail},
                    {"addressCode", customer.addressCode},
                    {"address1", customer.address1},
                    {"city", customer.city},
                    {"zipcode", customer.zipcode},
                    {"state", customer.state}});
  }
  return OperationAnswer::json({{"customersList", std::move(rows)}, {"totalCount", total}});
}

OperationAnswer findModels(Call& call) {
  const auto typed = undoubledApostrophes(call.text("Model"));
  const auto& data = call.data;
  auto rows = Value::array();
  std::size_t total = 0;
  for (const auto& model : data.models) {
    if (!containsIgnoringCase(model.modelCode, typed) &&
        !containsIgnoringCase(model.modelDesc, typed)) {
      continue;
    }
    if (++total > kMostRows) continue;
    // modelID and modelName both carry the model code; the manufacturer and line-of-business
    // descriptions are looked up by code in the demo data.
    rows.push_back(
        {{"modelID", model.modelCode},
         {"modelName", model.modelCode},
         {"modelDesc", model.modelDesc},
         {"manufacturerCode", model.manufacturerCode},
         {"manufacturerDescription", data.description(data.manufacturers, model.manufacturerCode)},
         {"equipmentType", model.equipmentType},
         {"productCategory", model.productCategoryCode},
         {"lobCode", model.lobCode},
         {"lobDescription", data.description(data.linesOfBusiness, model.lobCode)}});
  }
  return OperationAnswer::json({{"models", std::move(rows)}, {"totalCount", total}});
}

OperationAnswer getProductCategories(Call& call) {
  return pickList(call, call.data.productCategories, "productCategories", "productCategoryCode",
                  "productCategoryDesc");
}

OperationAnswer getProductLines(Call& call) {
  return pickList(call, call.data.productLines, "productLines", "productLineCode",
                  "productLineDesc");
}

OperationAnswer getManufacturers(Call& call) {
  return pickList(call, call.data.manufacturers, "manufacturers", "manufacturerCode",
                  "manufacturerDesc");
}

OperationAnswer getModelList(Call& call) {
  // Models become code-and-description pairs so pickList can search and shape them; unlike
  // findModels, this list has no cap and no undoubledApostrophes step.
  std::vector<CodeAndDescription> models;
  for (const auto& model : call.data.models) models.push_back({model.modelCode, model.modelDesc});
  return pickList(call, models, "models", "modelCode", "modelDesc");
}

}  // namespace tallowmere::devserver
