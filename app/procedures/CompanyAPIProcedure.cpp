/*
 * Gives the company-by-user query its description and forwards the request and callback to
 * ServerProcedure.
 */
#include "app/procedures/CompanyAPIProcedure.h"

namespace tallowmere {

// Traces UserId, EmployeeCode and TenantCode; no Company key is traced for this call.
const ProcedureDescription CompanyAPIProcedure::description{
    .className = "CompanyAPIProcedure",
    .path = "ComServCentr/GetCompanyByUser",
    .tracedKeys = {"UserId", "EmployeeCode", "TenantCode"},
    .traceName = "GetCompanyByUser",
    .renewsToken = true,
    .successJourney = "API Success: GetCompanyByUser",
    .failureJourney = "API Failed: GetCompanyByUser with error ",
};

CompanyAPIProcedure::CompanyAPIProcedure(CompanyInfo::Request request,
                                         FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
