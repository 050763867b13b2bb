/*
 * Binds the rent-ready change to its description; ServerProcedure gets the request and callback
 * unchanged.
 */
#include "app/procedures/ChangeRentReadyStatusAPIProcedure.h"

namespace tallowmere {

// successJourney is left out and so takes its default. RentReady and ActivityType are traced
// besides the unit and user keys.
const ProcedureDescription ChangeRentReadyStatusAPIProcedure::description{
    .className = "ChangeRentReadyStatusAPIProcedure",
    .path = "Equipment/ChangeRentReady",
    .tracedKeys = {"UnitNo", "Company", "EmployeeCode", "RentReady", "ActivityType", "TenantCode"},
    .traceName = "ChangeRentReady",
    .renewsToken = true,
    .failureJourney = "API Failed: Change Rent Ready with error ",
};

ChangeRentReadyStatusAPIProcedure::ChangeRentReadyStatusAPIProcedure(
    ChangeRentReadyStatus::Request request, FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
