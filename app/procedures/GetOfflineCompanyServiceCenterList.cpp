/*
 * Binds the offline company and service-centre list to its description and forwards the request
 * and callback to ServerProcedure.
 */
#include "app/procedures/GetOfflineCompanyServiceCenterList.h"

namespace tallowmere {

// parametersHeading gives the trace its own heading text. Only this and the product look-up set
// it, and both leave "with error " out of their failure text.
const ProcedureDescription GetOfflineCompanyServiceCenterList::description{
    .className = "GetOfflineCompanyServiceCenterList",
    .path = "Synchronization/getOfflineCompanyServiceCenterList",
    .tracedKeys = {"EmployeeCode", "UserId", "DefaultCompany", "TenantCode"},
    .traceName = "GetOfflineCompanyServiceCenterList",
    .renewsToken = true,
    .successJourney = "API Success: Get Offline Company Service Center List",
    .failureJourney = "API Failed: Get Offline Company Service Center List",
    .failureJourneyWithError = false,
    .failureJourneyPlacement = FailureJourneyPlacement::last,
    .parametersHeading = "GetOfflineCompanyServiceCenterList API Request Parameters:",
};

GetOfflineCompanyServiceCenterList::GetOfflineCompanyServiceCenterList(
    OfflineCompanyServiceCenterList::Request request, FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
