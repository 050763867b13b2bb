/*
 * Gives the single-code cycle-count look-up its description and hands the request and callback to
 * ServerProcedure.
 */
#include "app/procedures/GetDetailsForCycleCountAPIProcedure.h"

namespace tallowmere {

// Barcode is traced as plain text, where the multiple-code variant marks it TracedValue::list. The
// failure text has no "with error " because failureJourneyWithError is false.
const ProcedureDescription GetDetailsForCycleCountAPIProcedure::description{
    .className = "GetDetailsForCycleCountAPIProcedure",
    .path = "Equipment/GetDetailsForCycleCount",
    .tracedKeys = {"EmployeeCode", "Barcode", "Company", "TenantCode"},
    .traceName = "GetDetailsForCycleCount",
    .renewsToken = true,
    .successJourney = "API Success: Get Cycle Count Details",
    .failureJourney = "API Failed: Get Cycle Count Details",
    .failureJourneyWithError = false,
    .failureJourneyPlacement = FailureJourneyPlacement::last,
};

GetDetailsForCycleCountAPIProcedure::GetDetailsForCycleCountAPIProcedure(
    GetCycleCountDetails::Request request, FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
