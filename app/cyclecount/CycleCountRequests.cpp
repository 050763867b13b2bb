/*
 * Builds the parameter dictionaries for the cycle count's look-up, equipment-office and save
 * procedures from the saved user, the app-wide company and the tenant code, and reads a save
 * answer back into submitted flags. Each builder reloads the saved user on every call, so a change
 * of user or company shows up in the next request without other state. The failure pop-ups swap
 * empty strings for localized default texts, and the no-internet pop-up goes through that same
 * path.
 */
#include "app/cyclecount/CycleCountRequests.h"

#include <optional>

#include "app/core/AppManager.h"
#include "app/model/CoreDataManager.h"
#include "app/model/LoginDetails.h"
#include "app/procedures/SaveMultipleCycleCountRequest.h"
#include "app/ui/AppWideValues.h"

namespace tallowmere {

// The English text travels with the key into the shared localized-text lookup.
std::string cycleCountText(const char* key, const char* english) {
  return CoreDataManager::shared().localizedText(key, english);
}

// An unset company becomes "", so every request built here still carries a Company entry.
std::string currentCompany() { return AppManager::shared().company.get().value_or(""); }

ProcedureRequest cycleCountLookUpRequest(const std::string& serial) {
  const auto user = AppManager::shared().loadSavedUser();
  ProcedureRequest request;
  // The serial goes in as a one-element array, so "AB12" is sent as ["AB12"]. A missing employee
  // code is sent as "".
  request.requestParameters = {{"TenantCode", tenantCode()},
                               {"EmployeeCode", user.employeeCode.value_or("")},
                               {"Barcode", platform::json::Value::array({serial})},
                               {"Company", currentCompany()}};
  return request;
}

ProcedureRequest equipmentOfficeRequest() {
  auto& manager = AppManager::shared();
  const auto user = manager.loadSavedUser();
  ProcedureRequest request;
  request.requestParameters = {
      {"TenantCode", tenantCode()},
      {"Company", currentCompany()},
      {"UserID", std::to_string(user.userId.value_or(0))},
      {"SCCode", manager.serviceCenter.get().value_or(user.defaultServCenter.value_or(""))}};
  return request;
}

ProcedureRequest saveCycleCountRequest(const std::string& company,
                                       const std::vector<CycleCountUnit>& units) {
  const auto user = AppManager::shared().loadSavedUser();
  // The barcode list starts empty and is filled below with one entry per unit, in the given order
  // and with duplicates included.
  SaveMultipleCycleCountRequest save{user.employeeCode.value_or(""),
                                     company,
                                     user.defaultEquipmentOfficeCode.value_or(""),
                                     tenantCode(),
                                     {}};
  for (const auto& unit : units) {
    save.barcodeRequests.push_back({unit.unitNo, unit.ownerOffice, unit.currentOffice});
  }
  ProcedureRequest request;
  request.requestParameters = save.toDictionary();
  return request;
}

bool firstRecordSubmitted(const platform::json::Value& answer) {
  const auto records = MultipleCycleCountEquipmentDetails::parseList(answer);
  // An answer with no records gives false.
  return !records.empty() && records.front().isSubmitted;
}

std::vector<bool> submittedUnits(const platform::json::Value& answer,
                                 const std::vector<CycleCountUnit>& sent) {
  const auto records = MultipleCycleCountEquipmentDetails::parseList(answer);
  // used marks records already taken by an earlier sent unit, so a repeated unit moves on to the
  // next free record with its key.
  std::vector<bool> used(records.size(), false);
  std::vector<bool> submitted;
  for (const auto& unit : sent) {
    // Its own record when one is left, else the record the answer merged it into.
    std::optional<std::size_t> match;
    // Example: records [A submitted, A not] and sent [A, A, A]. The first A takes record 0 and the
    // second takes record 1. The third finds both used and falls back to the first match, record
    // 0, which gives [true, false, true].
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (records[i].key != unit.unitNo) continue;
      if (!used[i]) {
        match = i;
        break;
      }
      if (!match) match = i;
    }
    if (match) used[*match] = true;
    // A unit whose key has no record pushes false.
    submitted.push_back(match && records[*match].isSubmitted);
  }
  return submitted;
}

void showCountFailure(PresenterOwner owner, const std::string& title, const std::string& message) {
  // The answer callback ignores the choice, so either button just closes the pop-up.
  showSubmitFailurePopup(
      std::move(owner), title.empty() ? cycleCountText("Error", "Error") : title,
      message.empty() ? cycleCountText("SomethingWentWrong", "Something went wrong.") : message,
      [](std::optional<bool>) {});
}

std::string noInternetTitle() { return cycleCountText("ATNoInternet", "No Internet"); }

std::string noInternetMessage() {
  return cycleCountText("AMNoInternet",
                        "You appear to be offline. Please connect to the internet and try again "
                        "or please make sure that your app is in online mode.");
}

void showCountNoInternet(PresenterOwner owner) {
  showCountFailure(std::move(owner), noInternetTitle(), noInternetMessage());
}

}  // namespace tallowmere
