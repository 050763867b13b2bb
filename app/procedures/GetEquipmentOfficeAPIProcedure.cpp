/*
 * Binds the equipment-office query to its description; ServerProcedure receives the request and
 * callback unchanged.
 */
#include "app/procedures/GetEquipmentOfficeAPIProcedure.h"

namespace tallowmere {

// UserID is spelled with a capital D, unlike the UserId traced by the company and offline-list
// calls. Each traced key is its own text, so the spellings are not shared.
const ProcedureDescription GetEquipmentOfficeAPIProcedure::description{
    .className = "GetEquipmentOfficeAPIProcedure",
    .path = "Equipment/GetEquipmentOffice",
    .tracedKeys = {"UserID", "Company", "TenantCode"},
    .traceName = "GetEquipmentOffice",
    .renewsToken = true,
    .successJourney = "API Success: GetEquipmentOffice",
    .failureJourney = "API Failed: GetEquipmentOffice",
    .failureJourneyWithError = false,
    .failureJourneyPlacement = FailureJourneyPlacement::last,
};

GetEquipmentOfficeAPIProcedure::GetEquipmentOfficeAPIProcedure(
    GetEquipmentOfficeList::Request request, FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
