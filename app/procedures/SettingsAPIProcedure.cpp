/*
 * Holds the table row for the connection test, which has no path and sends the request's own URL
 * in place of the service URL.
 */
#include "app/procedures/SettingsAPIProcedure.h"

namespace tallowmere {

// path stays empty because requestURL is overridden. renewsToken false sends a 401 straight to the
// callback.
const ProcedureDescription SettingsAPIProcedure::description{
    .className = "SettingsAPIProcedure",
    .tracedKeys = {"EmployeeCode", "TenantCode"},
    .traceName = "TestConnection",
    .renewsToken = false,
    .successJourney = "API Success: TestConnection",
    .failureJourney = "API Failed: TestConnection with error ",
};

// The parameters move into the base request, and the URL is kept separately for the requestURL
// override.
SettingsAPIProcedure::SettingsAPIProcedure(Settings::Request request,
                                           FinishedCallBack finishedCallBack)
    : ServerProcedure(description, ProcedureRequest{std::move(request.requestParameters)},
                      std::move(finishedCallBack)),
      requestURL_(std::move(request.requestURL)) {}

}  // namespace tallowmere
