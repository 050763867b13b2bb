/*
 * Builds the page requests for one company's service centers and orders the loaded rows so the
 * signed-in user's default service center leads. Both read the saved user from the app manager on
 * every call.
 */
#include "app/company/ChangeServiceCenterViewModel.h"

#include <algorithm>

#include "app/core/AppManager.h"
#include "app/model/LoginDetails.h"
#include "app/ui/AppWideValues.h"
#include "platform/json/Json.h"

namespace tallowmere {

ChangeServiceCenterViewModel::ChangeServiceCenterViewModel(std::string companyId,
                                                           std::string searchText,
                                                           RequestHandler handler)
    : Paginator(std::move(handler)),
      companyId(std::move(companyId)),
      searchText(std::move(searchText)) {}

void ChangeServiceCenterViewModel::fetchNextPage(FetchCompletion completion) {
  const auto user = AppManager::shared().loadSavedUser();
  ServiceCenter::Request request;
  // A missing user id is sent as 0 and a missing employee code as empty; `searchText` goes as the
  // prefix.
  request.requestParameters = {
      {"TenantCode", tenantCode()},
      {"UserId", std::to_string(user.userId.value_or(0))},
      {"Company", companyId},
      {"EmployeeCode", user.employeeCode.value_or("")},
      {"PageNo", std::to_string(currentPage)},
      {"Prefix", searchText},
  };
  fetchPage(request, std::move(completion));
}

std::vector<ChangeServiceCenterViewModel::ServiceCenterInfo>
ChangeServiceCenterViewModel::defaultFirstResults() {
  auto& manager = AppManager::shared();
  if (manager.isOfflineMode()) return results;
  const auto user = manager.loadSavedUser();
  const auto defaultCompany = user.defaultCompany.value_or("");
  // Any of these returns a copy of `results` and leaves it untouched; two rows are needed for the
  // default to move.
  if (defaultCompany.empty() || companyId != defaultCompany || results.size() < 2) return results;

  auto rows = results;
  // The server marks its default row by equal serviceCenter and defaultServiceCenter; only the
  // first such row counts.
  const auto found = std::find_if(rows.begin(), rows.end(), [](const ServiceCenterInfo& row) {
    return row.serviceCenter == row.defaultServiceCenter;
  });
  // Example: [A, B, D] with D marked becomes [A, B]; a marked row already first stays where it is.
  if (found != rows.end() && found != rows.begin()) rows.erase(found);
  // A user without a default service center gets no blank row on top.
  const auto defaultCode = user.defaultServCenter.value_or("");
  // Continuing with user default D: front A differs, so the built row goes on top, giving [D, A,
  // B]; a second run finds nothing to add.
  if (!defaultCode.empty() && rows.front().serviceCenter != defaultCode) {
    rows.insert(rows.begin(), defaultServiceCenterRow(companyId, user));
  }
  // Both lists are overwritten, so any search filter on `filteredResults` is dropped.
  results = rows;
  filteredResults = results;
  return rows;
}

ServiceCenterDetails::ServiceCenterInfo defaultServiceCenterRow(const std::string& company,
                                                                const LoginDetails& user) {
  ServiceCenterDetails::ServiceCenterInfo row;
  row.company = company;
  row.serviceCenter = user.defaultServCenter.value_or("");
  row.serviceCenterDesc = user.defaultServCenterDesc.value_or("");
  row.defaultCompany = user.defaultCompany.value_or("");
  // The description, not the code: the search for the default's own row never finds this one.
  row.defaultServiceCenter = user.defaultServCenterDesc.value_or("");
  row.selected = true;
  row.isOffline = "false";
  return row;
}

}  // namespace tallowmere
