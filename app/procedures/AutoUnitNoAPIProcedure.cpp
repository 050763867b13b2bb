/*
 * Binds the unit-number type-ahead to its description and forwards each request and callback to
 * ServerProcedure.
 */
#include "app/procedures/AutoUnitNoAPIProcedure.h"

namespace tallowmere {

// The path segment "FindUnitNumbers" starts with a capital letter, where the serial and customer
// look-ups start lowercase; traceName matches it exactly.
const ProcedureDescription AutoUnitNoAPIProcedure::description{
    .className = "AutoUnitNoAPIProcedure",
    .path = "Equipment/FindUnitNumbers",
    .tracedKeys = {"UnitNo", "Company", "EmployeeCode", "TenantCode"},
    .traceName = "FindUnitNumbers",
    .renewsToken = true,
    .successJourney = "API Success: FindUnitNumbers",
    .failureJourney = "API Failed: FindUnitNumbers with error ",
};

AutoUnitNoAPIProcedure::AutoUnitNoAPIProcedure(AutoUnitNo::Request request,
                                               FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
