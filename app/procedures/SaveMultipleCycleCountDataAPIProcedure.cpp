/*
 * Holds the table row for the list-form cycle count save, whose trace carries the full body and
 * whose request cause names the current scan mode.
 */
#include "app/procedures/SaveMultipleCycleCountDataAPIProcedure.h"

#include "app/procedures/ScanModeCause.h"

namespace tallowmere {

// With scan index 1 the cause reads "API Called: SaveMultipleCycleCountData with Multiple scan".
// The heading appends the whole body, so every counted unit's row appears in the request trace,
// not only the four listed keys.
const ProcedureDescription SaveMultipleCycleCountDataAPIProcedure::description{
    .className = "SaveMultipleCycleCountDataAPIProcedure",
    .path = "Equipment/SaveMultipleCycleCountData",
    .tracedKeys = {"EmployeeCode", "Company", "AppCurrentOffice", "TenantCode"},
    .traceName = "SaveMultipleCycleCountData",
    .renewsToken = true,
    .successJourney = "API Success: Save Multiple Cycle Count Data",
    .failureJourney = "API Failed: Save Multiple Cycle Count Data",
    .failureJourneyWithError = false,
    .failureJourneyPlacement = FailureJourneyPlacement::last,
    .parametersHeading = "SaveMultipleCycleCountData API Request Parameters:",
    .requestCauseSuffix = scanModeCauseSuffix,
};

SaveMultipleCycleCountDataAPIProcedure::SaveMultipleCycleCountDataAPIProcedure(
    SaveMultipleCycleCountData::Request request, FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
