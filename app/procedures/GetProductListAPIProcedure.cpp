/*
 * Serves the product picker from one of four server paths. pathFor maps the stored criterion to a
 * path, and requestURL joins it to the trimmed service URL in place of the description's fixed
 * path. The description still supplies the trace and journey texts for every path.
 */
#include "app/procedures/GetProductListAPIProcedure.h"

namespace tallowmere {
namespace {

std::string_view pathFor(std::optional<SearchCriteriaOptions> criterion) {
  if (criterion) {
    switch (*criterion) {
      case SearchCriteriaOptions::ProductLine:
        return "Equipment/GetProductLine";
      case SearchCriteriaOptions::Manufacturer:
        return "Equipment/GetManufacturer";
      case SearchCriteriaOptions::Model:
        return "Equipment/GetModelList";
      default:
        break;
    }
  }
  // The returned view points into the static description, so it stays valid after this call
  // returns.
  return GetProductListAPIProcedure::description.path;
}

}  // namespace

const ProcedureDescription GetProductListAPIProcedure::description{
    .className = "GetProductListAPIProcedure",
    .path = "Equipment/GetProductCategories",
    .tracedKeys = {"EmployeeCode", "Company", "SearchCriteria", "TenantCode"},
    .traceName = "GetProductCategorie",
    .renewsToken = false,
    .successJourney = "API Success: Get Product Categorie",
    .failureJourney = "API Failed: Get Product Categorie",
    .failureJourneyWithError = false,
    .parametersHeading = "Get Product Categories API Request Parameters:",
};

// searchCriteriaOption is const, so the chosen path is fixed for the object's life.
GetProductListAPIProcedure::GetProductListAPIProcedure(
    std::optional<SearchCriteriaOptions> searchCriteriaOption, getProductDetails::Request request,
    FinishedCallBack finishedCallBack)
    : ServerProcedure(description, std::move(request), std::move(finishedCallBack)),
      searchCriteriaOption(searchCriteriaOption) {}

// With Manufacturer, the URL is trimmedServiceUrl() followed by "Equipment/GetManufacturer". With
// no criterion, it ends in "Equipment/GetProductCategories".
std::string GetProductListAPIProcedure::requestURL() const {
  return trimmedServiceUrl() + std::string(pathFor(searchCriteriaOption));
}

}  // namespace tallowmere
