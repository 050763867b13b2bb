/*
 * Binds the unit-configuration query to its description; ServerProcedure receives the request and
 * callback as given.
 */
#include "app/procedures/EquipmentByUnitAPIProcedure.h"

namespace tallowmere {

// failureJourneyWithError is false, and the failure text lacks the trailing "with error " seen
// where that member keeps its default; in these descriptions the two are always set together.
const ProcedureDescription EquipmentByUnitAPIProcedure::description{
    .className = "EquipmentByUnitAPIProcedure",
    .path = "Equipment/getEquipmentConfigurationByUnit",
    .tracedKeys = {"UnitNo", "Company", "EmployeeCode", "CustomerCode", "TenantCode"},
    .traceName = "GetEquipmentConfigurationByUnit",
    .renewsToken = true,
    .successJourney = "API Success: Get Equipment Configuration By Unit",
    .failureJourney = "API Failed: Get Equipment Configuration By Unit",
    .failureJourneyWithError = false,
    .failureJourneyPlacement = FailureJourneyPlacement::last,
};

EquipmentByUnitAPIProcedure::EquipmentByUnitAPIProcedure(EquipmentByUnit::Request request,
                                                         FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
