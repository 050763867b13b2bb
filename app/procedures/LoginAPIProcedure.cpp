/*
 * Holds the table row for the user-validation call, which posts to user/ValidateAppUser without
 * renewal and writes a journey line on either outcome, the failure one before the callback.
 */
#include "app/procedures/LoginAPIProcedure.h"

namespace tallowmere {

// The failure journey keeps the default error suffix, so a refusal with error text "Locked" logs
// "API Failed: ValidateUser with error Locked".
const ProcedureDescription LoginAPIProcedure::description{
    .className = "LoginAPIProcedure",
    .path = "user/ValidateAppUser",
    .tracedKeys = {"Email", "UserName", "LastConfigSyncDate", "LastRoleSyncDate", "TenantCode"},
    .traceName = "ValidateUser",
    .renewsToken = false,
    .successJourney = "API Success: ValidateUser",
    .failureJourney = "API Failed: ValidateUser with error ",
};

LoginAPIProcedure::LoginAPIProcedure(Login::Request request, FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
