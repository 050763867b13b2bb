/*
 * Holds the table row for the skip-intro call, which renews on a 401 and writes journey lines on
 * both success and failure.
 */
#include "app/procedures/SkipIntoAPIProcedure.h"

namespace tallowmere {

// Both "RoleId" and "ShowIntro" are traced as text. A key the body lacks prints as "RoleId: " with
// nothing after the colon.
const ProcedureDescription SkipIntoAPIProcedure::description{
    .className = "SkipIntoAPIProcedure",
    .path = "User/SkipIntroScreen",
    .tracedKeys = {"EmployeeCode", "RoleId", "TenantCode", "ShowIntro"},
    .traceName = "SkipIntroScreen",
    .renewsToken = true,
    .successJourney = "API Success: SkipIntroScreen",
    .failureJourney = "API Failed: SkipIntroScreen with error ",
};

SkipIntoAPIProcedure::SkipIntoAPIProcedure(SkipIntro::Request request,
                                           FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
