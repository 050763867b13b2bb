/*
 * Builds the JSON body of a list-form cycle count save, turning each counted unit into its own row
 * object.
 */
#include "app/procedures/SaveMultipleCycleCountRequest.h"

#include "platform/json/Json.h"

namespace tallowmere {

platform::json::Value BarcodeRequest::toDictionary() const {
  return {{"UnitNo", unitNo}, {"OwnerOffice", ownerOffice}, {"CurrentOffice", currentOffice}};
}

platform::json::Value SaveMultipleCycleCountRequest::toDictionary() const {
  auto rows = platform::json::Value::array();
  // Rows keep the vector's order. No units give "BarcodeReq": [], not an absent key.
  for (const auto& barcodeRequest : barcodeRequests) rows.push_back(barcodeRequest.toDictionary());
  return {{"EmployeeCode", employeeCode},
          {"Company", company},
          {"AppCurrentOffice", appCurrentOffice},
          {"BarcodeReq", std::move(rows)},
          {"TenantCode", tenantCode}};
}

}  // namespace tallowmere
