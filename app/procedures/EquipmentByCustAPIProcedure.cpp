/*
 * Gives the paged customer-equipment query its description and forwards the request and callback
 * to ServerProcedure.
 */
#include "app/procedures/EquipmentByCustAPIProcedure.h"

namespace tallowmere {

// PageNo and Prefix are traced along with the customer and user keys, so each page request shows
// which page and filter it asked for.
const ProcedureDescription EquipmentByCustAPIProcedure::description{
    .className = "EquipmentByCustAPIProcedure",
    .path = "Equipment/getEquipmentsByCustomer",
    .tracedKeys = {"CustomerNo", "Company", "EmployeeCode", "CustomerCode", "PageNo", "Prefix",
                   "TenantCode"},
    .traceName = "GetEquipmentsByCustomer",
    .renewsToken = true,
    .failureJourney = "API Failed: Get Equipments By Customer with error ",
};

EquipmentByCustAPIProcedure::EquipmentByCustAPIProcedure(EquipmentByCust::Request request,
                                                         FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
