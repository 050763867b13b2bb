/*
 * Holds the table row for the quick-add call, which renews the token on a 401 and writes its
 * failure journey only after the outcome has been handled.
 */
#include "app/procedures/QuickAddEquipmentAPIProcedure.h"

namespace tallowmere {

// With placement last, the failure line is written after the callback returns or after
// renewAndRunAgain returns. An error text "Duplicate serial" gives "API Failed: QuickAddEquipment
// with error Duplicate serial".
const ProcedureDescription QuickAddEquipmentAPIProcedure::description{
    .className = "QuickAddEquipmentAPIProcedure",
    .path = "Equipment/QuickAddEquipment",
    .tracedKeys = {"Company", "UserId", "Customer", "Model", "SerialNo", "CustomerMachine",
                   "LineOfBusinessCode", "Culture", "TenantCode"},
    .traceName = "QuickAddEquipment",
    .renewsToken = true,
    .successJourney = "API Success: QuickAddEquipment",
    .failureJourney = "API Failed: QuickAddEquipment with error ",
    .failureJourneyPlacement = FailureJourneyPlacement::last,
};

QuickAddEquipmentAPIProcedure::QuickAddEquipmentAPIProcedure(QuickAddEquipment::Request request,
                                                             FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
