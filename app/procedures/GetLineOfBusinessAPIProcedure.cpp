/*
 * Gives the line-of-business query its description and forwards the request and callback to
 * ServerProcedure.
 */
#include "app/procedures/GetLineOfBusinessAPIProcedure.h"

namespace tallowmere {

// Keeps the "with error " failure text, as failureJourneyWithError is left at its default, yet
// moves the failure journey to last like the model look-up.
const ProcedureDescription GetLineOfBusinessAPIProcedure::description{
    .className = "GetLineOfBusinessAPIProcedure",
    .path = "Equipment/GetLineOfBusiness",
    .tracedKeys = {"Company", "EmployeeCode", "TenantCode"},
    .traceName = "GetLineOfBusiness",
    .renewsToken = true,
    .successJourney = "API Success: GetLineOfBusiness",
    .failureJourney = "API Failed: GetLineOfBusiness with error ",
    .failureJourneyPlacement = FailureJourneyPlacement::last,
};

GetLineOfBusinessAPIProcedure::GetLineOfBusinessAPIProcedure(GetLineOfBusiness::Request request,
                                                             FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
