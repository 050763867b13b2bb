/*
 * Builds the add-equipment look-up bodies from the session's tenant, company and employee code. A
 * missing company or employee code is sent as empty text.
 */
#include "app/equipment/AddEquipmentRequests.h"

#include "app/core/AppManager.h"
#include "app/model/LoginDetails.h"
#include "app/ui/AppWideValues.h"

namespace tallowmere {

std::string sessionCompany() { return AppManager::shared().company.get().value_or(""); }

std::string sessionEmployeeCode() {
  return AppManager::shared().loadSavedUser().employeeCode.value_or("");
}

ProcedureRequest addEquipmentRequest(platform::json::Value keys) {
  ProcedureRequest request;
  request.requestParameters = {{"TenantCode", tenantCode()},
                               {"Company", sessionCompany()},
                               {"EmployeeCode", sessionEmployeeCode()}};
  if (keys.is_object()) {
    // The given keys are written after the three defaults, so a repeated key replaces the default.
    // A non-object `keys` adds nothing.
    for (const auto& [key, value] : keys.items()) request.requestParameters[key] = value;
  }
  return request;
}

}  // namespace tallowmere
