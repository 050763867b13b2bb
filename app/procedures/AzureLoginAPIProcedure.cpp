/*
 * Gives the Azure AD sign-in its description and hands the request and callback to
 * ServerProcedure.
 */
#include "app/procedures/AzureLoginAPIProcedure.h"

namespace tallowmere {

// IsAzureAD is the only traced key here given a TracedValue kind, flag. renewsToken is false,
// unlike the Equipment look-ups.
const ProcedureDescription AzureLoginAPIProcedure::description{
    .className = "AzureLoginAPIProcedure",
    .path = "user/ValidateAppUser",
    .tracedKeys = {"TenantCode", "EmployeeCode", "UserName", {"IsAzureAD", TracedValue::flag}},
    .traceName = "ValidateAzureLogin",
    .renewsToken = false,
    .successJourney = "API Success: ValidateAzureLogin",
    .failureJourney = "API Failed: ValidateAzureLogin with error ",
};

AzureLoginAPIProcedure::AzureLoginAPIProcedure(AzureLogin::Request request,
                                               FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
