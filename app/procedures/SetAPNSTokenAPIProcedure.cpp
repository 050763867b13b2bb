/*
 * Holds the table row for registering the device token, which renews on a 401 and writes a journey
 * line only when the call fails.
 */
#include "app/procedures/SetAPNSTokenAPIProcedure.h"

namespace tallowmere {

// "DeviceToken" is among the traced keys, so the push token itself appears in the request trace
// record.
const ProcedureDescription SetAPNSTokenAPIProcedure::description{
    .className = "SetAPNSTokenAPIProcedure",
    .path = "User/SetDeviceToken",
    .tracedKeys = {"UserId", "EmployeeCode", "DeviceToken", "DeviceType", "TenantCode"},
    .traceName = "SetDeviceToken",
    .renewsToken = true,
    .failureJourney = "API Failed: Set Device Token with error ",
};

SetAPNSTokenAPIProcedure::SetAPNSTokenAPIProcedure(SetAPNSToken::Request request,
                                                   FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
