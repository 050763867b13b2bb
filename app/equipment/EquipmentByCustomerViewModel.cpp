#include "app/equipment/EquipmentByCustomerViewModel.h"

#include "app/core/AppManager.h"
#include "app/model/LoginDetails.h"
#include "app/ui/AppWideValues.h"

namespace tallowmere {

EquipmentByCustomerViewModel::EquipmentByCustomerViewModel(std::string customer,
                                                           std::string company, std::string text,
                                                           RequestHandler handler)
    : Paginator(std::move(handler)),
      customerNo(std::move(customer)),
      companyId(std::move(company)),
      searchText(std::move(text)) {}

EquipmentByCust::Request EquipmentByCustomerViewModel::pageRequest() const {
  const auto user = AppManager::shared().loadSavedUser();
  EquipmentByCust::Request request;
  request.requestParameters = {
      {"TenantCode", tenantCode()}, {"CustomerNo", customerNo},
      {"Company", companyId},       {"EmployeeCode", user.employeeCode.value_or("")},
      {"CustomerCode", ""},         {"PageNo", std::to_string(currentPage)},
      {"Prefix", searchText},
  };
  return request;
}

void EquipmentByCustomerViewModel::fetchNextPage(FetchCompletion completion) {
  fetchPage(pageRequest(), std::move(completion));
}

}  // namespace tallowmere
