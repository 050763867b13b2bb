/*
 * Holds the table row for the forgot-password link call. It renews the token on a 401 and writes
 * journey lines on success and on failure.
 */
#include "app/procedures/ResetPasswordAPIProcedure.h"

namespace tallowmere {

// The failure line is written before the 401 test, so a 401 that starts a renewal still logs "API
// Failed: GenerateLinkForgotPassword with error " plus any error text.
const ProcedureDescription ResetPasswordAPIProcedure::description{
    .className = "ResetPasswordAPIProcedure",
    .path = "User/GenerateLinkForgotPassword",
    .tracedKeys = {"UserName", "TenantCode"},
    .traceName = "GenerateLinkForgotPassword",
    .renewsToken = true,
    .successJourney = "API Success: GenerateLinkForgotPassword",
    .failureJourney = "API Failed: GenerateLinkForgotPassword with error ",
};

ResetPasswordAPIProcedure::ResetPasswordAPIProcedure(ResetPassword::Request request,
                                                     FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
