// The result table: one section of unit or customer rows, and the background behind no rows.
#include "app/core/AppManager.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Customer_Details.h"
#include "app/model/Unit_Details.h"
#include "app/search/SearchResultCells.h"
#include "app/search/SearchViewInteractor.h"
#include "app/ui/TableBackgroundState.h"

namespace tallowmere {
namespace {

// A dequeued cell of the class, else a new one that nothing sets up.
template <class Cell>
std::pair<std::shared_ptr<Cell>, bool> dequeued(platform::ui::UITableView& table) {
  if (auto cell = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCell(Cell::identifier))) {
    return {cell, true};
  }
  return {std::make_shared<Cell>(), false};
}

}  // namespace

int SearchViewInteractor::numberOfSections(platform::ui::UITableView& table) {
  const bool empty = showsEquipment() ? searchResults.empty() : custSearchResults.empty();
  const auto shared = std::static_pointer_cast<platform::ui::UITableView>(table.sharedView());
  if (!empty) {
    setBackgroundState(shared, TableBackgroundState::none);
    return 1;
  }
  // A replay's loader covers the screen; otherwise the spinner waits for the field's answer.
  if (recentSearchRequestInProgress) return 0;
  setBackgroundState(shared, awaitingAnswer && !AppManager::shared().isOfflineMode()
                                 ? TableBackgroundState::loading
                                 : TableBackgroundState::noData);
  return 0;
}

int SearchViewInteractor::numberOfRowsInSection(platform::ui::UITableView&, int) {
  return static_cast<int>(showsEquipment() ? searchResults.size() : custSearchResults.size());
}

platform::ui::CGFloat SearchViewInteractor::heightForRowAt(platform::ui::UITableView&,
                                                           const platform::ui::IndexPath&) {
  return platform::ui::UITableView::automaticDimension;
}

std::shared_ptr<platform::ui::UITableViewCell> SearchViewInteractor::cellForRowAt(
    platform::ui::UITableView& table, const platform::ui::IndexPath& indexPath) {
  return showsEquipment() ? equipmentCell(table, indexPath.row)
                          : customerCell(table, indexPath.row);
}

std::shared_ptr<platform::ui::UITableViewCell> SearchViewInteractor::equipmentCell(
    platform::ui::UITableView& table, int row) {
  auto [cell, reusable] = dequeued<SearchResultCell>(table);
  if (!reusable || row < 0 || row >= static_cast<int>(searchResults.size())) return cell;
  const auto& equipment = searchResults[static_cast<std::size_t>(row)];
  const auto criterion = searchCriteriaOption.value_or(SearchCriteriaOptions::unitNo);
  // Barcode rows never carry the mark; a kept unit whose number merely contains this one counts.
  const bool availableOffline =
      criterion != SearchCriteriaOptions::barcodeScan &&
      !Unit_Details::fetchOfflineList("true", equipment.unitNo,
                                      CoreDataManager::shared().mainContext())
           .empty();
  cell->configure(equipment, isShowingThumbnail, availableOffline);
  cell->highlight(searchText.value_or(""), criterion);
  return cell;
}

std::shared_ptr<platform::ui::UITableViewCell> SearchViewInteractor::customerCell(
    platform::ui::UITableView& table, int row) {
  auto [cell, reusable] = dequeued<CustSearchResultCell>(table);
  if (!reusable || row < 0 || row >= static_cast<int>(custSearchResults.size())) return cell;
  const auto& customer = custSearchResults[static_cast<std::size_t>(row)];
  const bool availableOffline =
      !Customer_Details::fetchOfflineList("true", customer.customerId,
                                          CoreDataManager::shared().mainContext())
           .empty();
  cell->configure(customer, isShowingThumbnail, availableOffline);
  cell->highlight(searchText.value_or(""));
  return cell;
}

}  // namespace tallowmere
