/*
 * Binds the app-version query to its description and forwards the request and callback to
 * ServerProcedure.
 */
#include "app/procedures/GetAppVersionsAPIProcedure.h"

namespace tallowmere {

// IsActive and AppPlatform are traced with TenantCode only; no user or company keys are traced.
const ProcedureDescription GetAppVersionsAPIProcedure::description{
    .className = "GetAppVersionsAPIProcedure",
    .path = "AppConfig/GetAppVersions",
    .tracedKeys = {"IsActive", "AppPlatform", "TenantCode"},
    .traceName = "GetAppVersions",
    .renewsToken = true,
    .successJourney = "API Success: GetAppVersions",
    .failureJourney = "API Failed: GetAppVersions with error ",
};

GetAppVersionsAPIProcedure::GetAppVersionsAPIProcedure(GetAppVersions::Request request,
                                                       FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
