/*
 * Holds the table row for saving one unit's cycle count, which renews on a 401 and writes a fixed
 * failure journey after handling the outcome.
 */
#include "app/procedures/SaveCycleCountDataAPIProcedure.h"

namespace tallowmere {

// Because failureJourneyWithError is false, the server's error text never reaches the journey:
// every failure logs exactly "API Failed: Save Cycle Count Data", after the callback returns or
// the renewal has started.
const ProcedureDescription SaveCycleCountDataAPIProcedure::description{
    .className = "SaveCycleCountDataAPIProcedure",
    .path = "Equipment/SaveCycleCountData",
    .tracedKeys = {"EmployeeCode", "Company", "UnitNo", "OwnerOffice", "CurrentOffice",
                   "AppCurrentOffice", "TenantCode"},
    .traceName = "SaveCycleCountData",
    .renewsToken = true,
    .successJourney = "API Success: Save Cycle Count Data",
    .failureJourney = "API Failed: Save Cycle Count Data",
    .failureJourneyWithError = false,
    .failureJourneyPlacement = FailureJourneyPlacement::last,
};

SaveCycleCountDataAPIProcedure::SaveCycleCountDataAPIProcedure(SaveCycleCountData::Request request,
                                                               FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
