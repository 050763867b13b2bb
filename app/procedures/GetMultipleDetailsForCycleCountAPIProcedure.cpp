/*
 * Gives the multi-code cycle-count look-up its description, whose request cause is completed by
 * scanModeCauseSuffix from ScanModeCause.h; the request and callback go to ServerProcedure.
 */
#include "app/procedures/GetMultipleDetailsForCycleCountAPIProcedure.h"

#include "app/procedures/ScanModeCause.h"

namespace tallowmere {

// Barcode is traced as TracedValue::list. This is the only description here that sets
// requestCauseSuffix, so the scan mode appears only for this call.
const ProcedureDescription GetMultipleDetailsForCycleCountAPIProcedure::description{
    .className = "GetMultipleDetailsForCycleCountAPIProcedure",
    .path = "Equipment/getMultipleDetailsForCycleCount",
    .tracedKeys = {"EmployeeCode", {"Barcode", TracedValue::list}, "Company", "TenantCode"},
    .traceName = "GetMultipleDetailsForCycleCount",
    .renewsToken = true,
    .successJourney = "API Success: Get Multiple Cycle Count Details",
    .failureJourney = "API Failed: Get Multiple Cycle Count Details",
    .failureJourneyWithError = false,
    .failureJourneyPlacement = FailureJourneyPlacement::last,
    .requestCauseSuffix = scanModeCauseSuffix,
};

GetMultipleDetailsForCycleCountAPIProcedure::GetMultipleDetailsForCycleCountAPIProcedure(
    GetMultipleCycleCountDetails::Request request, FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
