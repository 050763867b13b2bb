/*
 * Pairs the customer type-ahead with its description and forwards the request and callback to
 * ServerProcedure unchanged.
 */
#include "app/procedures/AutoCustNameAPIProcedure.h"

namespace tallowmere {

// traceName "FindCustomerNumbers" and the path "findCustomerNumbers" differ in case and are
// separate fields, so editing one leaves the other as it was.
const ProcedureDescription AutoCustNameAPIProcedure::description{
    .className = "AutoCustNameAPIProcedure",
    .path = "Equipment/findCustomerNumbers",
    .tracedKeys = {"CustomerNo", "Company", "EmployeeCode", "TenantCode"},
    .traceName = "FindCustomerNumbers",
    .renewsToken = true,
    .successJourney = "API Success: Find Customer Numbers",
    .failureJourney = "API Failed: Find Customer Numbers with error ",
};

AutoCustNameAPIProcedure::AutoCustNameAPIProcedure(AutoCustName::Request request,
                                                   FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
