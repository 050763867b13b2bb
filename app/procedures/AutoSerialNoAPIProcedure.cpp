/*
 * Hands the serial-number type-ahead its description and forwards the request and callback to
 * ServerProcedure.
 */
#include "app/procedures/AutoSerialNoAPIProcedure.h"

namespace tallowmere {

// SerialNo is traced first, followed by the Company, EmployeeCode and TenantCode keys that each
// Equipment type-ahead here traces as well.
const ProcedureDescription AutoSerialNoAPIProcedure::description{
    .className = "AutoSerialNoAPIProcedure",
    .path = "Equipment/findSerialNumbers",
    .tracedKeys = {"SerialNo", "Company", "EmployeeCode", "TenantCode"},
    .traceName = "FindSerialNumbers",
    .renewsToken = true,
    .successJourney = "API Success: Find Serial Numbers",
    .failureJourney = "API Failed: Find Serial Numbers with error ",
};

AutoSerialNoAPIProcedure::AutoSerialNoAPIProcedure(AutoSerialNo::Request request,
                                                   FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
