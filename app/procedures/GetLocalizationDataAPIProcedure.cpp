/*
 * Binds the language-pack query to its description and passes the request and callback to
 * ServerProcedure.
 */
#include "app/procedures/GetLocalizationDataAPIProcedure.h"

namespace tallowmere {

// LanguageCode and LastSyncDate are traced, so a trace shows which language was asked for and from
// which date.
const ProcedureDescription GetLocalizationDataAPIProcedure::description{
    .className = "GetLocalizationDataAPIProcedure",
    .path = "Localization/GetLocalizationData",
    .tracedKeys = {"LanguageCode", "LastSyncDate", "TenantCode"},
    .traceName = "GetLocalizationData",
    .renewsToken = true,
    .successJourney = "API Success: GetLocalizationData",
    .failureJourney = "API Failed: GetLocalizationData with error ",
};

GetLocalizationDataAPIProcedure::GetLocalizationDataAPIProcedure(
    GetLocalizationData::Request request, FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)) {}

}  // namespace tallowmere
