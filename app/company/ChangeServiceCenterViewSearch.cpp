// Tabs, the local search of both lists, and the user's defaults on top of them.
#include <algorithm>

#include "app/company/ChangeServiceCenterViewInteractor.h"
#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/model/LoginDetails.h"
#include "app/ui/RoundedSegmentedControl.h"
#include "platform/text/CaseMapping.h"

namespace tallowmere {
namespace {

// Only `text` is lowercased here, so callers pass a lowercased needle; an empty needle matches
// every row.
bool contains(const std::string& text, const std::string& lowerNeedle) {
  return platform::text::lowercased(text).find(lowerNeedle) != std::string::npos;
}

}  // namespace

void ChangeServiceCenterViewInteractor::segmentValueChanged(RoundedSegmentedControl& sender) {
  const int index = sender.selectedSegmentIndex();
  // Index 0 is the company tab; any other index counts as the service-center tab, for logging and
  // for the views.
  const std::string screenName = index == 0 ? "CompanySelection" : "ServiceCenterSelection";
  auto& analytics = analyticsService();
  analytics.logEvent(index == 0 ? "CompanyTabSelected" : "ServiceCenterTabSelected", screenName);
  analytics.logScreenView(screenName);
  LogManager::shared().logUserEvent(screenName);
  if (index == 0) {
    if (companyView) companyView->setHidden(false);
    if (serviceCenterView) serviceCenterView->setHidden(true);
    return;
  }
  reloadServiceCenterTableLater();
  if (companyView) companyView->setHidden(true);
  if (serviceCenterView) serviceCenterView->setHidden(false);
}

void ChangeServiceCenterViewInteractor::moveDefaultCompanyToTop() {
  // With two rows or more, removing a non-first row still leaves one, so front() below is valid.
  if (filteredCompanies.size() < 2) return;
  const auto found =
      std::find_if(filteredCompanies.begin(), filteredCompanies.end(),
                   [](const CompanyInfo& row) { return row.companyId == row.defaultCompany; });
  if (found != filteredCompanies.end() && found != filteredCompanies.begin()) {
    filteredCompanies.erase(found);
  }
  const auto user = AppManager::shared().loadSavedUser();
  const auto userDefault = user.defaultCompany.value_or("");
  // A user without a default company gets no blank row on top.
  if (userDefault.empty() || filteredCompanies.front().companyId == userDefault) return;
  // The default goes on top even when the search filters it out: typing "xy" over [X1, X2] with
  // default C9 gives [C9, X1, X2].
  filteredCompanies.insert(filteredCompanies.begin(),
                           {userDefault, userDefault, user.tenantCode.value_or(""), "false"});
}

void ChangeServiceCenterViewInteractor::moveDefaultServiceCenterToTop(
    const std::string& companyId) {
  const auto user = AppManager::shared().loadSavedUser();
  const auto userDefault = user.defaultCompany.value_or("");
  // Only the user's default company's list is touched, and only once the view model exists.
  if (userDefault.empty() || userDefault != companyId || !viewModel) return;
  auto& rows = viewModel->filteredResults;
  const auto found = std::find_if(rows.begin(), rows.end(), [](const ServiceCenterInfo& row) {
    return row.serviceCenter == row.defaultServiceCenter;
  });
  // Without a server-marked row nothing moves and no row is marked selected.
  if (found == rows.end()) return;
  if (found == rows.begin()) {
    selectedRowIndex2 = 0;
    return;
  }
  rows.erase(found);
  // If the new front already has the default code, it stays and selectedRowIndex2 is left as it
  // was.
  if (rows.front().serviceCenter == user.defaultServCenter.value_or("")) return;
  rows.insert(rows.begin(), defaultServiceCenterRow(companyId, user));
  selectedRowIndex2 = 0;
}

bool ChangeServiceCenterViewInteractor::textFieldShouldChangeCharacters(
    platform::ui::UITextField& textField, platform::ui::NSRange, const std::string& replacement) {
  // The range is ignored: the new text comes from the field's current text and the replacement,
  // and is stored by the field's tag.
  const auto text = searchTextAfterChange(textField.text().value_or(""), replacement);
  (textField.tag() == 0 ? companySearchText : serviceCenterSearchText) = text;
  const auto needle = platform::text::lowercased(text);

  // The tab, not the field's tag, picks the list; without a segment control the service centers
  // are searched.
  if (!segmentControl || segmentControl->selectedSegmentIndex() != 0) {
    if (!text.empty()) {
      // Typing turns paging off so only matches show, then asks for the pages not loaded yet so
      // the search covers every center.
      shouldShowLoadingCell = false;
      filterServiceCenters();
      loadRemainingServiceCenters();
    } else {
      if (!AppManager::shared().isOfflineMode()) shouldShowLoadingCell = true;
      if (viewModel) viewModel->filteredResults = viewModel->defaultFirstResults();
    }
    if (tableView2) tableView2->reloadData();
    return true;
  }

  // Rebuilt from the full list on each keystroke, matching companyId only, case-insensitively.
  filteredCompanies.clear();
  for (const auto& row : companies) {
    if (text.empty() || contains(row.companyId, needle)) filteredCompanies.push_back(row);
  }
  moveDefaultCompanyToTop();
  if (tableView1) tableView1->reloadData();
  return true;
}

void ChangeServiceCenterViewInteractor::filterServiceCenters() {
  if (!viewModel) return;
  const auto needle = platform::text::lowercased(serviceCenterSearchText.value_or(""));
  std::vector<ServiceCenterInfo> matching;
  // defaultFirstResults rewrites results and filteredResults first; the matches then replace
  // filteredResults.
  for (const auto& row : viewModel->defaultFirstResults()) {
    // A row matches on its code or its description; an empty search text keeps every row.
    if (contains(row.serviceCenter, needle) || contains(row.serviceCenterDesc, needle)) {
      matching.push_back(row);
    }
  }
  viewModel->filteredResults = std::move(matching);
}

void ChangeServiceCenterViewInteractor::didClearSearch(platform::ui::UITextField&) {
  // As with typing, the current tab decides which search is cleared, not the field passed in.
  if (segmentControl && segmentControl->selectedSegmentIndex() == 0) {
    companySearchText = "";
    filteredCompanies = companies;
    moveDefaultCompanyToTop();
    if (tableView1) tableView1->reloadData();
    return;
  }
  // Offline the store's rows are the whole list: paging would show none of them.
  if (!AppManager::shared().isOfflineMode()) shouldShowLoadingCell = true;
  serviceCenterSearchText = "";
  if (viewModel) viewModel->filteredResults = viewModel->defaultFirstResults();
  if (tableView2) tableView2->reloadData();
}

}  // namespace tallowmere
