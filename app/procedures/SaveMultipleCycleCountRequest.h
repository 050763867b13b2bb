#pragma once
// The values of a list-form cycle count save, before they become its request map.
#include <string>
#include <vector>

#include "platform/json/JsonFwd.h"

namespace tallowmere {

// One counted unit.
struct BarcodeRequest {
  std::string unitNo;
  std::string ownerOffice;
  std::string currentOffice;

  // {"UnitNo", "OwnerOffice", "CurrentOffice"}, all texts.
  platform::json::Value toDictionary() const;
};

struct SaveMultipleCycleCountRequest {
  std::string employeeCode;
  std::string company;
  std::string appCurrentOffice;
  std::string tenantCode;
  std::vector<BarcodeRequest> barcodeRequests;

  // The four texts "EmployeeCode", "Company", "AppCurrentOffice", "TenantCode" and "BarcodeReq",
  // the counted units in list order (an empty list when none).
  platform::json::Value toDictionary() const;
};

}  // namespace tallowmere
