/*
 * Gives the AD-environment query its description and forwards the request and callback to
 * ServerProcedure.
 */
#include "app/procedures/LaunchAPIProcedure.h"

namespace tallowmere {

// TenantCode is the only traced key, and renewsToken is false.
const ProcedureDescription LaunchAPIProcedure::description{
    .className = "LaunchAPIProcedure",
    .path = "User/GetADEnvironment",
    .tracedKeys = {"TenantCode"},
    .traceName = "GetADEnvironment",
    .renewsToken = false,
    .successJourney = "API Success: GetADEnvironment",
    .failureJourney = "API Failed: GetADEnvironment with error ",
};

LaunchAPIProcedure::LaunchAPIProcedure(Launch::Request request, FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
