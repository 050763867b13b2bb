// Loading the lists, paging, and the two choices.
#include "app/company/ChangeServiceCenterViewInteractor.h"

#include <algorithm>

#include "app/core/AppManager.h"
#include "app/core/DefaultsKeys.h"
#include "app/model/AnswerCount.h"
#include "app/model/Company.h"
#include "app/model/CoreDataManager.h"
#include "app/model/LoginDetails.h"
#include "app/model/Service_Center.h"
#include "app/procedures/CompanyAPIProcedure.h"
#include "app/procedures/ServiceCenterAPIProcedure.h"
#include "app/ui/RoundedSegmentedControl.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/json/Json.h"

namespace tallowmere {
namespace {

using platform::json::Value;

// The work is always queued, even when called on the main queue, so it runs after the current call
// returns.
void onMain(std::function<void()> work) { platform::dispatch::mainQueue().async(std::move(work)); }

// A company as the lists hold it: the user's default company (when there is one) in every row.
CompanyDetails::CompanyInfo companyRow(const std::string& companyId,
                                       const std::string& rowDefaultCompany,
                                       const LoginDetails& user) {
  // The user's default company wins when set. With user default "C2" and row default "C1" the row
  // gets "C2"; with no user default it gets "C1".
  const auto userDefault = user.defaultCompany.value_or("");
  return {companyId, userDefault.empty() ? rowDefaultCompany : userDefault, "", "false"};
}

}  // namespace

std::shared_ptr<ChangeServiceCenterViewPresenterOutput> ChangeServiceCenterViewInteractor::screen()
    const {
  // Null when there is no presenter or its screen is gone.
  return output ? output->view() : nullptr;
}

void ChangeServiceCenterViewInteractor::setTableView(
    const std::shared_ptr<platform::ui::UITableView>& tableView) {
  if (!tableView) return;
  const auto self = shared_from_this();
  // Tag 0 is the company table. Any other tag is taken as the service-center table, the only list
  // that pages and so the only one given a prefetch source.
  if (tableView->tag() == 0) {
    tableView1 = tableView;
  } else {
    tableView2 = tableView;
    tableView->setPrefetchDataSource(self);
  }
  // Both tables use this interactor as data source and delegate. `shared_from_this` needs the
  // interactor to be owned by a shared pointer, as the configurator does.
  tableView->setDataSource(self);
  tableView->setDelegate(self);
}

// --- Companies ---

void ChangeServiceCenterViewInteractor::loadCompanies(
    const tallowmere::CompanyInfo::Request& request) {
  // Offline, the companies come from the store and no request or loader is used.
  if (AppManager::shared().isOfflineMode()) {
    loadFromStore();
    return;
  }
  if (const auto view = screen()) view->showLoader();
  requestToServer = true;
  platform::operations::ProcedureQueue queue;
  auto procedure = std::make_shared<CompanyAPIProcedure>(
      request, [weakSelf = weak_from_this()](const Value& json, int statusCode) {
        // On a failed status the loader goes and the company list stays as it was.
        if (statusCode != 200 && statusCode != 201) {
          onMain([weakSelf] {
            if (const auto self = weakSelf.lock()) {
              if (const auto view = self->screen()) view->hideLoader();
            }
          });
          return;
        }
        CompanyDetails details(json);
        // The list is moved to the main queue and changed only there.
        onMain([weakSelf, received = std::move(details.companies)] {
          const auto self = weakSelf.lock();
          if (!self) return;
          self->requestToServer = false;
          self->showCompanies(received);
        });
      });
  procedure->setHeader = true;
  queue.add(procedure);
}

void ChangeServiceCenterViewInteractor::showCompanies(const std::vector<CompanyInfo>& received) {
  // An empty answer changes nothing, and no service centers are loaded.
  if (received.empty()) {
    // Nothing else would take the loader away.
    if (const auto view = screen()) view->hideLoader();
    return;
  }
  const auto user = AppManager::shared().loadSavedUser();
  // The list is rebuilt from scratch, and the filter starts from the whole list again.
  companies.clear();
  for (const auto& company : received) {
    companies.push_back(companyRow(company.companyId, company.defaultCompany, user));
  }
  filteredCompanies = companies;
  moveDefaultCompanyToTop();
  if (tableView1) tableView1->reloadData();
  // Service centers are then loaded for the current company, or "" when none is chosen, with no
  // search text.
  loadServiceCenters(company.value_or(""), "");
}

void ChangeServiceCenterViewInteractor::loadFromStore() {
  const auto user = AppManager::shared().loadSavedUser();
  companies.clear();
  for (const auto& row : Company::fetchList(CoreDataManager::shared().mainContext())) {
    companies.push_back(
        companyRow(row.companyId().value_or(""), row.defaultCompany().value_or(""), user));
  }
  filteredCompanies = companies;
  if (!companies.empty()) moveDefaultCompanyToTop();

  const auto current = company.value_or("");
  // This makes a view model whose offline fetch only hides the loader. The stored rows below then
  // become its whole list.
  loadServiceCenters(current, "");
  auto rows = storedServiceCenters(current, true);
  // With the loading cell off, the shown list is `filteredResults`, not `defaultFirstResults`.
  shouldShowLoadingCell = false;
  if (!rows.empty() && viewModel) {
    viewModel->filteredResults = rows;
    viewModel->results = std::move(rows);
    moveDefaultServiceCenterToTop(current);
  } else if (viewModel) {
    viewModel->filteredResults.clear();
  }
  // Both tables reload on the main queue after the lists are set.
  onMain([weakSelf = weak_from_this()] {
    const auto self = weakSelf.lock();
    if (!self) return;
    if (self->tableView2) self->tableView2->reloadData();
    if (self->tableView1) self->tableView1->reloadData();
  });
}

std::vector<ServiceCenterDetails::ServiceCenterInfo>
ChangeServiceCenterViewInteractor::storedServiceCenters(const std::string& companyId,
                                                        bool keepOfflineMark) {
  std::vector<ServiceCenterInfo> rows;
  for (const auto& stored :
       Service_Center::fetchByCompany(companyId, CoreDataManager::shared().mainContext())) {
    ServiceCenterInfo row;
    row.serviceCenter = stored.serviceCenter().value_or("");
    row.serviceCenterDesc = stored.serviceCenterDesc().value_or("");
    row.defaultServiceCenter = stored.defaultServiceCenter().value_or("");
    // Only `loadFromStore` keeps the stored offline mark; `chooseCompany` passes false, so its
    // rows read "false".
    row.isOffline = keepOfflineMark ? stored.isOffline().value_or("false") : "false";
    rows.push_back(std::move(row));
  }
  return rows;
}

// --- Service centers, page by page ---

void ChangeServiceCenterViewInteractor::loadServiceCenters(const std::string& companyId,
                                                           const std::string& searchText) {
  // Each call starts a new view model, dropping pages received for the earlier company or search.
  viewModel = std::make_shared<ChangeServiceCenterViewModel>(
      companyId, searchText,
      [weakSelf = weak_from_this()](const ServiceCenter::Request& request,
                                    ChangeServiceCenterViewModel::PageAnswer answer) {
        const auto self = weakSelf.lock();
        if (!self) return;
        if (AppManager::shared().isOfflineMode()) {
          // The store's rows are the whole list: no request, and no page ever completes.
          if (const auto view = self->screen()) view->hideLoader();
          return;
        }
        // Pending page requests are cancelled, so only the latest page is in flight.
        self->q.cancelAllOperations();
        self->sendPageRequest(request, answer);
      });
  viewModel->fetchNextPage(pageCompletion());
}

void ChangeServiceCenterViewInteractor::sendPageRequest(
    const ServiceCenter::Request& request, const ChangeServiceCenterViewModel::PageAnswer& answer) {
  requestToServer = true;
  auto procedure = std::make_shared<ServiceCenterAPIProcedure>(
      request, [weakSelf = weak_from_this(), answer](const Value& json, int statusCode) {
        // The in-flight flag is cleared on the main queue whatever the status.
        onMain([weakSelf] {
          if (const auto self = weakSelf.lock()) self->requestToServer = false;
        });
        if (statusCode != 200 && statusCode != 201) {
          // A failed page is reported with zero counts and no rows.
          answer(statusCode, 0, 0, {});
          return;
        }
        ServiceCenterDetails page(json, "false");
        // The reported total goes through `pageRowCount`, together with the number of rows on this
        // page, before the view model sees it.
        const auto count = pageRowCount(page.totalCount, page.serviceCenters.size());
        answer(statusCode, count, page.pageNo, std::move(page.serviceCenters));
      });
  procedure->setHeader = true;
  q.add(procedure);
}

ChangeServiceCenterViewInteractor::PageCompletion
ChangeServiceCenterViewInteractor::pageCompletion() {
  return [weakSelf = weak_from_this()](std::optional<IndexPaths> newIndexPaths,
                                       std::optional<std::string>, bool failed) {
    const auto self = weakSelf.lock();
    if (!self) return;
    // Only a successful page can settle a damaged count.
    if (!failed) self->settleDamagedCount();
    // While searching, pages are fetched back to back so the filter covers the whole list.
    if (self->searchingServiceCenters()) {
      // A page that brings nothing new ends the walk too, whatever the total said.
      const bool more =
          !failed && !self->allServiceCentersIn() && !(newIndexPaths && newIndexPaths->empty());
      if (!failed) self->filterServiceCenters();
      if (more) {
        self->viewModel->fetchNextPage(self->pageCompletion());
        return;
      }
      if (const auto view = self->screen()) view->hideLoader();
      self->reloadServiceCenterTableLater();
      return;
    }
    // Outside a search the loading cell shows, and the shown rows come from `defaultFirstResults`.
    self->shouldShowLoadingCell = true;
    if (failed) {
      if (const auto view = self->screen()) view->hideLoader();
      return;
    }
    self->showServiceCenterPage(newIndexPaths);
    self->loadRowsInView();
  };
}

void ChangeServiceCenterViewInteractor::settleDamagedCount() {
  if (!viewModel || !isDamagedRowCount(viewModel->total)) return;
  // The user's default center stands on top even when its own page never came.
  viewModel->total =
      std::max(viewModel->received, static_cast<std::int64_t>(shownServiceCenters().size()));
  // The table still lays out the rows the count claimed.
  reloadServiceCenterTableLater();
  if (const auto view = screen()) view->showDamagedAnswer();
}

void ChangeServiceCenterViewInteractor::showServiceCenterPage(
    const std::optional<IndexPaths>& newIndexPaths) {
  if (const auto view = screen()) view->hideLoader();
  const std::weak_ptr<ChangeServiceCenterViewInteractor> weakSelf = weak_from_this();
  if (!newIndexPaths) {
    reloadServiceCenterTableLater();
    return;
  }
  if (!tableView2) return;
  IndexPaths shown;
  // Only rows that are both visible and new in this page are reloaded.
  for (const auto& visible : tableView2->indexPathsForVisibleRows()) {
    if (std::find(newIndexPaths->begin(), newIndexPaths->end(), visible) != newIndexPaths->end()) {
      shown.push_back(visible);
    }
  }
  if (tableView2->numberOfSections() < 1 || shown.empty()) return;
  const auto highest =
      std::max_element(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
        return a.row < b.row;
      })->row;
  // The highest such row must be above 0 and inside section 0. For example, new visible rows 3 and
  // 4 in a 20-row table are reloaded, while row 0 alone is not.
  if (highest <= 0 || highest >= tableView2->numberOfRows(0)) return;
  onMain([weakSelf, shown] {
    const auto self = weakSelf.lock();
    if (self && self->tableView2) {
      self->tableView2->reloadRows(shown, platform::ui::UITableView::RowAnimation::automatic);
    }
  });
}

void ChangeServiceCenterViewInteractor::reloadServiceCenterTableLater() {
  onMain([weakSelf = weak_from_this()] {
    const auto self = weakSelf.lock();
    if (self && self->tableView2) self->tableView2->reloadData();
  });
}

void ChangeServiceCenterViewInteractor::prefetchRowsAt(platform::ui::UITableView&,
                                                       const IndexPaths& indexPaths) {
  // For example, with 20 rows loaded, a prefetch of row 20 asks for the next page, provided the
  // loading cell shows and not all rows are in.
  const auto loaded = static_cast<int>(loadedRowCount());
  const bool beyondLoaded = std::any_of(indexPaths.begin(), indexPaths.end(),
                                        [loaded](const auto& path) { return path.row >= loaded; });
  if (beyondLoaded && shouldShowLoadingCell && viewModel && !allServiceCentersIn()) {
    viewModel->fetchNextPage(pageCompletion());
  }
}

bool ChangeServiceCenterViewInteractor::searchingServiceCenters() const {
  // True when the service-center search text is not empty and the company tab (index 0) is not
  // selected. Without a segment control the text alone decides.
  return !serviceCenterSearchText.value_or("").empty() &&
         !(segmentControl && segmentControl->selectedSegmentIndex() == 0);
}

bool ChangeServiceCenterViewInteractor::allServiceCentersIn() const {
  // Nothing counts as complete before page 1 has passed. With currentPage 1, received 0 and total
  // 0 the list is still incomplete.
  return !viewModel || (viewModel->currentPage > 1 && viewModel->received >= viewModel->total);
}

void ChangeServiceCenterViewInteractor::loadRemainingServiceCenters() {
  if (AppManager::shared().isOfflineMode() || allServiceCentersIn()) return;
  if (const auto view = screen()) view->showLoader();
  viewModel->fetchNextPage(pageCompletion());
}

void ChangeServiceCenterViewInteractor::loadRowsInView() {
  // The visible rows go through the prefetch check, so a screen that shows unloaded rows keeps
  // fetching.
  if (tableView2) prefetchRowsAt(*tableView2, tableView2->indexPathsForVisibleRows());
}

bool ChangeServiceCenterViewInteractor::isPlaceholder(int row) const {
  // Offline, no row is a placeholder. Online, a row outside the loaded results is one.
  return !AppManager::shared().isOfflineMode() &&
         (row < 0 || static_cast<std::size_t>(row) >= loadedRowCount());
}

std::size_t ChangeServiceCenterViewInteractor::loadedRowCount() const {
  return viewModel ? viewModel->results.size() : 0;
}

// --- Choices ---

void ChangeServiceCenterViewInteractor::didSelectRowAt(platform::ui::UITableView& tableView,
                                                       const platform::ui::IndexPath& indexPath) {
  if (isCompanyTable(tableView)) {
    chooseCompany(indexPath.row);
  } else if (isPlaceholder(indexPath.row)) {
    // Not loaded yet: the tap is ignored, and the row keeps no mark of it.
    tableView.deselectRow(indexPath, false);
  } else {
    chooseServiceCenter(indexPath.row);
  }
}

void ChangeServiceCenterViewInteractor::chooseCompany(int row) {
  // The row index is recorded even when it is out of range.
  selectedRowIndex1 = row;
  if (row < 0 || static_cast<std::size_t>(row) >= filteredCompanies.size()) return;
  const auto chosen = filteredCompanies[static_cast<std::size_t>(row)].companyId;
  // Picking the current company again only switches to the service-center tab and keeps its list.
  if (company == chosen) {
    showServiceCenterTab();
    return;
  }
  company = chosen;
  // A new company clears the chosen center, its row, the selection area and the loaded rows before
  // fetching.
  serviceCenter.reset();
  selectedRowIndex2.reset();
  hideServiceCenterSelection();
  shouldShowLoadingCell = false;
  if (viewModel) {
    viewModel->results.clear();
    viewModel->filteredResults.clear();
  }
  if (tableView2) tableView2->reloadData();
  // Requests still running for the earlier company are cancelled.
  q.cancelAllOperations();

  const std::weak_ptr<ChangeServiceCenterViewInteractor> weakSelf = weak_from_this();
  if (AppManager::shared().isOfflineMode()) {
    auto rows = storedServiceCenters(chosen, false);
    if (viewModel && !rows.empty()) {
      viewModel->filteredResults = rows;
      viewModel->results = std::move(rows);
      moveDefaultServiceCenterToTop(chosen);
    }
    onMain([weakSelf] {
      const auto self = weakSelf.lock();
      if (!self) return;
      if (self->tableView2) self->tableView2->reloadData();
      // The tab switch waits until the table has its new rows.
      self->showServiceCenterTab();
    });
    return;
  }
  if (const auto view = screen()) view->showLoader();
  // This fetch does not check offline mode; offline was handled above.
  viewModel = std::make_shared<ChangeServiceCenterViewModel>(
      chosen, "",
      [weakSelf](const ServiceCenter::Request& request,
                 ChangeServiceCenterViewModel::PageAnswer answer) {
        if (const auto self = weakSelf.lock()) {
          self->sendPageRequest(request, answer);
        }
      });
  // The completion is wrapped so the tab switches after the first page, whether it loaded or
  // failed.
  viewModel->fetchNextPage(
      [weakSelf, completion = pageCompletion()](std::optional<IndexPaths> newIndexPaths,
                                                std::optional<std::string> error, bool failed) {
        completion(newIndexPaths, error, failed);
        onMain([weakSelf] {
          if (const auto self = weakSelf.lock()) self->showServiceCenterTab();
        });
      });
}

void ChangeServiceCenterViewInteractor::showServiceCenterTab() {
  // Segment 1 is the service-center tab; a control with fewer than two buttons is left alone.
  if (!segmentControl || segmentControl->buttons().size() < 2) return;
  segmentControl->buttonTapped(*segmentControl->buttons()[1]);
}

void ChangeServiceCenterViewInteractor::chooseServiceCenter(int row) {
  selectedRowIndex2 = row;
  if (!viewModel) return;
  // The row index refers to the list as displayed, which depends on `shouldShowLoadingCell`.
  const auto rows = shownServiceCenters();
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) return;
  const auto& chosen = rows[static_cast<std::size_t>(row)];
  serviceCenter = chosen.serviceCenter;
  serviceCenterDesc = chosen.serviceCenterDesc;
  if (output) output->showServiceCenterSelection(chosen);
  // The choice is saved and the screen left only when company, code and description are all set.
  if (!company || !serviceCenter || !serviceCenterDesc) return;

  // Each default is written and synchronized in turn.
  auto& defaults = platform::UserDefaults::standard();
  defaults.setString(defaults_keys::DefaultCompany, *company);
  defaults.synchronize();
  defaults.setString(defaults_keys::DefaultServiceCenter, *serviceCenter);
  defaults.synchronize();
  defaults.setString(defaults_keys::DefaultServiceCenterDesc, *serviceCenterDesc);
  defaults.synchronize();
  // Leaving runs `prepare`, which reads `company`, `serviceCenter` and `serviceCenterDesc` from
  // here.
  if (const auto view = screen()) view->moveToDashboard();
}

std::vector<ServiceCenterDetails::ServiceCenterInfo>
ChangeServiceCenterViewInteractor::shownServiceCenters() const {
  if (!viewModel) return {};
  return shouldShowLoadingCell ? viewModel->defaultFirstResults() : viewModel->filteredResults;
}

void ChangeServiceCenterViewInteractor::hideServiceCenterSelection() {
  // A height and top of 0 collapse the selection area.
  if (const auto view = screen()) view->setServiceCenterSelectionArea(0, 0);
}

}  // namespace tallowmere
