/*
 * Feeds the customer-equipment table and search field. Online, rows come from a paged view model:
 * each page it asks for is sent as a procedure on queue `q`, and each page that comes back
 * refreshes the table, reports a damaged count once and asks for the pages of the rows now in
 * view. Offline, the customer's units kept in the store fill the view model's results, and the
 * search filters them in memory. `shouldShowLoadingCell` decides whether rows are read by index
 * from the view model's pages or from `filteredResults`. A keystroke online drops the current view
 * model and its queued requests, then after 1 s starts a new list if the text has not changed.
 */
#include "app/equipment/EquipmentsByCustomerViewInteractor.h"

#include <algorithm>

#include "app/core/AppManager.h"
#include "app/equipment/ConfigurationValue.h"
#include "app/equipment/EquipmentByCustCell.h"
#include "app/model/AnswerCount.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Customer_Unit_Details.h"
#include "app/model/LoginDetails.h"
#include "app/model/RecentSearchResult.h"
#include "app/model/Recent_Search_Details.h"
#include "app/procedures/EquipmentByCustAPIProcedure.h"
#include "app/ui/TableBackgroundState.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Clock.h"
#include "platform/json/Json.h"
#include "platform/text/CaseMapping.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;
using EquipmentInfo = EquipmentByCustDetails::EquipmentInfo;

// Only these six fields are copied, and a field the store lacks becomes an empty string.
EquipmentInfo keptUnit(const Customer_Unit_Details& stored) {
  EquipmentInfo row;
  row.serialNo = stored.serialNo().value_or("");
  row.unitNo = stored.unitNo().value_or("");
  row.barcodeNo = stored.barcodeNo().value_or("");
  row.physicalStatus = stored.physicalStatus().value_or("");
  row.modelCode = stored.modelCode().value_or("");
  row.manufacturerDesc = stored.manufacturerDesc().value_or("");
  return row;
}

}  // namespace

void EquipmentsByCustomerViewInteractor::readThumbSource() {
  const auto value = firstConfigurationValue("ThumbSource");
  // Both levels of the value must be present and non-empty. "None" in any case leaves thumbnails
  // off. The flag is never turned back off here.
  if (value && *value && !(*value)->empty() && platform::text::lowercased(**value) != "none") {
    isShowingThumbnail = true;
  }
}

void EquipmentsByCustomerViewInteractor::loadData() {
  // Online, the load is page 1 of the server list, with the loader hidden when it ends.
  if (!AppManager::shared().isOfflineMode()) {
    loadEquipmentsByCust(customerNo.value_or(""), companyId.value_or(""), searchText.value_or(""),
                         true);
    return;
  }
  const auto customer = customerNo.value_or("");
  // A present search text, even an empty one, narrows the fetch to matching units. Only an absent
  // text fetches all the customer's units.
  const auto stored = searchText
                          ? Customer_Unit_Details::fetchByCustomerAndUnit(
                                customer, *searchText, CoreDataManager::shared().mainContext())
                          : Customer_Unit_Details::fetchByCustomer(
                                customer, CoreDataManager::shared().mainContext());
  // This switches off paging, so rows now come from `filteredResults`.
  shouldShowLoadingCell = false;
  // The page sender does nothing, so this view model never reaches the server. It only holds the
  // kept rows.
  viewModel = std::make_shared<EquipmentByCustomerViewModel>(
      customer, companyId.value_or(""), searchText.value_or(""),
      [](const EquipmentByCust::Request&, const EquipmentByCustomerViewModel::PageAnswer&) {});
  offlineUnitNos.clear();
  for (const auto& unit : stored) {
    viewModel->results.push_back(keptUnit(unit));
    // The store keeps the offline flag as the string "true". Only that exact value marks a unit.
    if (unit.isOffline() == "true") offlineUnitNos.push_back(unit.unitNo().value_or(""));
  }
  viewModel->filteredResults = viewModel->results;
  // The redraw and hiding the loader wait for the main queue. An interactor that is gone by then
  // does nothing.
  platform::dispatch::mainQueue().async([weakSelf = weak_from_this()] {
    const auto self = weakSelf.lock();
    if (!self) return;
    self->reloadTableView();
    if (self->output) self->output->hideLoader();
  });
}

void EquipmentsByCustomerViewInteractor::loadEquipmentsByCust(const std::string& customer,
                                                              const std::string& company,
                                                              const std::string& text,
                                                              bool showHideLoader) {
  if (AppManager::shared().isOfflineMode()) return;
  const std::weak_ptr<EquipmentsByCustomerViewInteractor> weakSelf = weak_from_this();
  // Each call replaces the list. The sender holds the interactor weakly because the interactor
  // owns the view model, which would otherwise keep it alive.
  viewModel = std::make_shared<EquipmentByCustomerViewModel>(
      customer, company, text,
      [weakSelf](const EquipmentByCust::Request& request,
                 const EquipmentByCustomerViewModel::PageAnswer& answer) {
        if (const auto self = weakSelf.lock()) self->sendPageRequest(request, answer);
      });
  // On success the table refreshes, hiding the loader only when showHideLoader is set. A failure
  // only hides the loader, under the same flag.
  viewModel->fetchNextPage([weakSelf, showHideLoader](std::optional<IndexPaths> newIndexPaths,
                                                      std::optional<std::string>, bool failed) {
    const auto self = weakSelf.lock();
    if (!self) return;
    if (!failed) {
      self->refreshTable(newIndexPaths, showHideLoader);
      self->tellDamagedCount();
      self->loadRowsInView();
    } else if (showHideLoader && self->output) {
      self->output->hideLoader();
    }
  });
}

void EquipmentsByCustomerViewInteractor::sendPageRequest(
    const EquipmentByCust::Request& request,
    const EquipmentByCustomerViewModel::PageAnswer& answer) {
  // A new list's first page supersedes whatever an earlier list still has queued; the pages of
  // one list go side by side.
  if (request.requestParameters.value("PageNo", "") == "1") q.cancelAllOperations();
  // While this is set, an empty table shows the loading background instead of "no data".
  requestToServer = true;
  auto procedure = std::make_shared<EquipmentByCustAPIProcedure>(
      request, [weakSelf = weak_from_this(), answer,
                asking = std::weak_ptr<EquipmentByCustomerViewModel>(viewModel)](
                   const platform::json::Value& json, int status) {
        // Only the current list's answer ends the wait; an older list's says nothing of it.
        platform::dispatch::mainQueue().async([weakSelf, asking] {
          const auto self = weakSelf.lock();
          const auto asked = asking.lock();
          if (self && asked && self->viewModel == asked) self->requestToServer = false;
        });
        // Any status other than 200 or 201 answers with zero count, page 0 and no rows.
        if (status != 200 && status != 201) {
          answer(status, 0, 0, {});
          return;
        }
        // A reply that is not a JSON object is parsed as an empty value.
        EquipmentByCustDetails page(json.is_object() ? json : platform::json::Value());
        const auto count = pageRowCount(page.totalCount, page.equipments.size());
        answer(status, count, page.pageNo, std::move(page.equipments));
      });
  procedure->setHeader = true;
  q.add(procedure);
}

void EquipmentsByCustomerViewInteractor::refreshTable(
    const std::optional<IndexPaths>& newIndexPaths, bool hideLoader) {
  // The loader comes down even when the table is already gone.
  if (hideLoader && output) output->hideLoader();
  const auto table = tableView.lock();
  if (!table) return;
  // A first page, rows laid out anew, or a list whose length changed: the whole table.
  const int laidOut = table->numberOfSections() < 1 ? 0 : table->numberOfRows(0);
  if (!newIndexPaths || laidOut != rowCount()) {
    table->reloadData();
    return;
  }
  // Only new rows that are on screen need redrawing. Off-screen ones are built fresh when they
  // scroll in.
  IndexPaths shown;
  for (const auto& visible : table->indexPathsForVisibleRows()) {
    if (std::find(newIndexPaths->begin(), newIndexPaths->end(), visible) != newIndexPaths->end()) {
      shown.push_back(visible);
    }
  }
  if (table->numberOfSections() < 1 || shown.empty()) return;
  const auto highest =
      std::max_element(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
        return a.row < b.row;
      })->row;
  // Example: visible new rows 3 and 7 in a 40-row table are reloaded. The same rows would be
  // skipped if the table had only 5 rows.
  if (highest > 0 && highest < table->numberOfRows(0)) {
    table->reloadRows(shown, ui::UITableView::RowAnimation::automatic);
  }
}

void EquipmentsByCustomerViewInteractor::reloadTableView() {
  if (const auto table = tableView.lock()) table->reloadData();
}

void EquipmentsByCustomerViewInteractor::startSpinner() {
  setBackgroundState(tableView.lock(), TableBackgroundState::loading);
}

// --- Table ---

int EquipmentsByCustomerViewInteractor::rowCount() const {
  // While paging, the count includes rows whose pages have not come yet. Otherwise it is the
  // length of the filtered rows.
  if (!viewModel) return 0;
  // A count no list can mean never reaches the table: the list shows what came instead.
  return paging() ? static_cast<int>(viewModel->rowCount())
                  : static_cast<int>(viewModel->filteredResults.size());
}

void EquipmentsByCustomerViewInteractor::tellDamagedCount() {
  // The told flag lives on the view model, so each new list can report once again.
  if (!viewModel || !viewModel->countDamaged || viewModel->countDamageTold) return;
  viewModel->countDamageTold = true;
  if (output) output->showDamagedAnswer();
}

int EquipmentsByCustomerViewInteractor::numberOfSections(ui::UITableView& table) {
  const auto shared = std::static_pointer_cast<ui::UITableView>(table.sharedView());
  const auto emptyState =
      requestToServer ? TableBackgroundState::loading : TableBackgroundState::noData;
  const int count = rowCount();
  // A positive count gives one section with no background. Zero shows loading or "no data". A
  // negative count shows zero sections and no background.
  if (count > 0) {
    setBackgroundState(shared, TableBackgroundState::none);
    return 1;
  }
  setBackgroundState(shared, count == 0 ? emptyState : TableBackgroundState::none);
  return 0;
}

int EquipmentsByCustomerViewInteractor::numberOfRowsInSection(ui::UITableView&, int) {
  return rowCount();
}

std::shared_ptr<ui::UITableViewCell> EquipmentsByCustomerViewInteractor::cellForRowAt(
    ui::UITableView& table, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<EquipmentByCustCell>(
      table.dequeueReusableCell(EquipmentByCustCell::identifier));
  // When no registered cell comes back, an unconfigured cell is returned.
  if (!cell) return std::make_shared<EquipmentByCustCell>();
  const auto row = static_cast<std::size_t>(indexPath.row);
  const EquipmentInfo* shown = nullptr;
  // While paging, a row whose page has not arrived has no record and draws as an empty loading
  // cell. Otherwise the filtered row is used, or the full row when the filter is shorter. Rows
  // past `results` get nothing.
  if (viewModel && paging()) {
    shown = viewModel->recordAt(indexPath.row);
  } else if (viewModel && row < viewModel->results.size()) {
    shown = row < viewModel->filteredResults.size() ? &viewModel->filteredResults[row]
                                                    : &viewModel->results[row];
  }
  if (!shown) {
    cell->configure(nullptr, false, false);
  } else {
    const auto& record = *shown;
    // Offline, the mark comes from the units collected at load. Online, each cell queries the
    // store for the unit.
    const bool kept = AppManager::shared().isOfflineMode()
                          ? std::find(offlineUnitNos.begin(), offlineUnitNos.end(),
                                      record.unitNo) != offlineUnitNos.end()
                          : !Customer_Unit_Details::fetchOfflineUnit(
                                 record.unitNo, "true", CoreDataManager::shared().mainContext())
                                 .empty();
    cell->configure(&record, isShowingThumbnail, kept);
  }
  // Every cell, even an empty one, is highlighted with the current text, or with an empty text
  // when there is none.
  cell->highlight(searchText.value_or(""));
  return cell;
}

void EquipmentsByCustomerViewInteractor::prefetchRowsAt(ui::UITableView&,
                                                        const IndexPaths& indexPaths) {
  if (!viewModel || !paging()) return;
  // The pages that hold the rows asked about, in the order of the rows; the pages between them
  // and the loaded ones come only when their own rows are in view.
  std::vector<std::int64_t> pages;
  for (const auto& path : indexPaths) {
    // Rows past the count and rows already loaded are skipped. If rows 55 and 56 lie on the same
    // page, that page is asked for once.
    if (path.row >= viewModel->rowCount() || viewModel->recordAt(path.row)) continue;
    const auto page = viewModel->pageHolding(path.row);
    if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
  }
  for (const auto page : pages) {
    viewModel->fetchPage(page,
                         [weakSelf = weak_from_this()](std::optional<IndexPaths> newIndexPaths,
                                                       std::optional<std::string>, bool failed) {
                           // A failed page is dropped quietly here. loadRowsInView asks for it
                           // again after a later page arrives.
                           const auto self = weakSelf.lock();
                           if (!self || failed) return;
                           // Later pages never touch the loader.
                           self->refreshTable(newIndexPaths, false);
                           self->tellDamagedCount();
                           // The view model asks for no page past the list's end.
                           self->loadRowsInView();
                         });
  }
}

void EquipmentsByCustomerViewInteractor::willDisplay(ui::UITableView& tableView,
                                                     ui::UITableViewCell&,
                                                     const ui::IndexPath& indexPath) {
  prefetchRowsAt(tableView, {indexPath});
}

void EquipmentsByCustomerViewInteractor::loadRowsInView() {
  if (const auto table = tableView.lock())
    prefetchRowsAt(*table, table->indexPathsForVisibleRows());
}

void EquipmentsByCustomerViewInteractor::didSelectRowAt(ui::UITableView&,
                                                        const ui::IndexPath& indexPath) {
  const bool online = !AppManager::shared().isOfflineMode();
  const auto row = static_cast<std::size_t>(indexPath.row);
  // With no list or a negative row, the tap does nothing.
  if (!viewModel || indexPath.row < 0) return;
  // In paging mode a row far down may be shown from a page that came ahead of its turn.
  const EquipmentInfo* picked = paging() ? viewModel->recordAt(indexPath.row) : nullptr;
  // Online, the row must also be within `results`. Example: offline, with 3 of 10 units filtered,
  // row 2 picks the third filtered unit.
  if (!picked) {
    if (online && row >= viewModel->results.size()) return;
    if (row >= viewModel->filteredResults.size()) return;
    picked = &viewModel->filteredResults[row];
  }
  // The record is copied before the store writes.
  const auto record = *picked;
  auto& context = CoreDataManager::shared().mainContext();
  // The merge policy is set before each add, so this object's properties win over stored ones on
  // conflict.
  context.setMergePolicy(platform::store::MergePolicy::MergeByPropertyObjectTrump);
  Customer_Unit_Details::add(record, customerNo.value_or(""), context);
  if (online) {
    RecentSearchResult search;
    // A user with no saved id is recorded as "0".
    search.userId = std::to_string(AppManager::shared().loadSavedUser().userId.value_or(0));
    search.unitNo = record.unitNo;
    search.barcodeNo = record.barcodeNo;
    search.customerId = customerNo.value_or("");
    search.createdOn = platform::Clock::now();
    search.recentSearchType = RecentSearchType::customerUnit;
    search.isOffline = "false";
    context.setMergePolicy(platform::store::MergePolicy::MergeByPropertyObjectTrump);
    Recent_Search_Details::add(search, context);
  }
  if (output) output->showUnitConfiguration(companyId.value_or(""), record.unitNo, record.serialNo);
}

// --- Search ---

bool EquipmentsByCustomerViewInteractor::textFieldShouldChangeCharacters(
    ui::UITextField& textField, ui::NSRange, const std::string& replacement) {
  const auto current = textField.text();
  // A field with no text lets the change through without searching.
  if (!current) return true;
  const auto text = searchTextAfterChange(*current, replacement);
  // The text is stored now so that the delayed check below can compare against it.
  searchText = text;
  // Online the new search's list pages on through its total, as on opening; the kept
  // units offline are all at hand.
  if (AppManager::shared().isOfflineMode()) {
    shouldShowLoadingCell = false;
    if (viewModel) {
      if (text.empty()) {
        viewModel->filteredResults = viewModel->results;
      } else {
        // Offline matching is case-insensitive and by substring, on unit or serial number: "ab"
        // matches unit "XAB12".
        const auto wanted = platform::text::lowercased(text);
        viewModel->filteredResults.clear();
        for (const auto& record : viewModel->results) {
          if (platform::text::lowercased(record.unitNo).find(wanted) != std::string::npos ||
              platform::text::lowercased(record.serialNo).find(wanted) != std::string::npos) {
            viewModel->filteredResults.push_back(record);
          }
        }
      }
    }
    reloadTableView();
    return true;
  }
  // Page requests still queued for the earlier text are cancelled.
  q.cancelAllOperations();
  // The list of the earlier text goes: its answers, still on their way, are never drawn.
  viewModel.reset();
  requestToServer = true;
  reloadTableView();
  startSpinner();
  // A look-up whose text the field no longer holds (a later key, a clear) is not sent.
  platform::dispatch::mainQueue().asyncAfter(
      std::chrono::duration<double>(1.0), [weakSelf = weak_from_this(), text] {
        const auto self = weakSelf.lock();
        if (self && self->searchText == text) {
          self->loadEquipmentsByCust(self->customerNo.value_or(""), self->companyId.value_or(""),
                                     text, false);
        }
      });
  return true;
}

void EquipmentsByCustomerViewInteractor::didClearSearch(ui::UITextField&) {
  // Offline mode switches paging off for good.
  if (AppManager::shared().isOfflineMode()) shouldShowLoadingCell = false;
  searchText = "";
  // This checks connectivity, not offline mode. Without a connection the full kept list comes
  // back, or an empty table if no list exists.
  if (!AppManager::shared().isConnected()) {
    if (viewModel) viewModel->filteredResults = viewModel->results;
    reloadTableView();
    return;
  }
  // As after a keystroke: the earlier list goes whole, its total with it.
  viewModel.reset();
  requestToServer = true;
  reloadTableView();
  startSpinner();
  // A fresh unfiltered list starts from page 1, leaving the loader alone.
  loadEquipmentsByCust(customerNo.value_or(""), companyId.value_or(""), "", false);
}

}  // namespace tallowmere
