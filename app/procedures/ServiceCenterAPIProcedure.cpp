/*
 * Holds the table row for fetching one page of the user's service centres, with renewal on a 401
 * and journey lines on both outcomes.
 */
#include "app/procedures/ServiceCenterAPIProcedure.h"

namespace tallowmere {

// "PageNo" and "Prefix" are traced as text, so a page number and an empty search text print in
// their text form. An absent key prints nothing after the colon.
const ProcedureDescription ServiceCenterAPIProcedure::description{
    .className = "ServiceCenterAPIProcedure",
    .path = "ComServCentr/GetSCByUser",
    .tracedKeys = {"UserId", "Company", "EmployeeCode", "PageNo", "Prefix", "TenantCode"},
    .traceName = "GetServiceCenterByUser",
    .renewsToken = true,
    .successJourney = "API Success: GetServiceCenterByUser",
    .failureJourney = "API Failed: GetServiceCenterByUser with error ",
};

ServiceCenterAPIProcedure::ServiceCenterAPIProcedure(ServiceCenter::Request request,
                                                     FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
