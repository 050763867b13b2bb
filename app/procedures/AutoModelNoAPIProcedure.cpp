/*
 * Binds the model type-ahead to its description; ServerProcedure receives the request and callback
 * as given.
 */
#include "app/procedures/AutoModelNoAPIProcedure.h"

namespace tallowmere {

// Unlike the barcode, customer, serial and unit look-ups, it sets failureJourneyPlacement to last
// instead of keeping the default.
const ProcedureDescription AutoModelNoAPIProcedure::description{
    .className = "AutoModelNoAPIProcedure",
    .path = "Equipment/findModels",
    .tracedKeys = {"Model", "Company", "EmployeeCode", "TenantCode"},
    .traceName = "FindModels",
    .renewsToken = true,
    .successJourney = "API Success: FindModels",
    .failureJourney = "API Failed: FindModels with error ",
    .failureJourneyPlacement = FailureJourneyPlacement::last,
};

AutoModelNoAPIProcedure::AutoModelNoAPIProcedure(AutoModelNo::Request request,
                                                 FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
