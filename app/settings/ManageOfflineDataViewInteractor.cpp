/*
 * Lists the signed-in user's stored unit configurations and lets them be opened, deleted one at a
 * time or cleared all at once. loadOfflineUnits fills equipmentByUnitResults from the store, and
 * the table callbacks read only that vector. Each deletion therefore changes the store first, then
 * the vector, then the table. releaseOfflineUnits runs after the store rows are gone, because it
 * reads the rows that remain to decide which units the forms engine may drop. Closures hold the
 * interactor weakly, so a callback that fires after the interactor is gone does nothing.
 */
#include "app/settings/ManageOfflineDataViewInteractor.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "app/core/AppManager.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Customer_Unit_Details.h"
#include "app/model/Recent_Search_Details.h"
#include "app/model/Unit_Configuration_Details.h"
#include "app/model/Unit_Details.h"
#include "app/settings/OfflineDataCell.h"
#include "app/ui/TableBackgroundState.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/forms/FormManager.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;

// The units are no longer kept by this user: their offline marks go, and so does the forms
// engine's copy of each unit that no other user of the device still keeps (the copy is one per
// unit, shared by all users).
void releaseOfflineUnits(const std::vector<std::string>& unitNumbers) {
  // Every listed unit loses its unit, customer and recent-search offline marks; only the
  // forms-engine removal below is filtered by other users.
  auto& context = CoreDataManager::shared().mainContext();
  for (const auto& unitNo : unitNumbers) {
    Unit_Details::updateOffline(unitNo, "false", context);
    for (const auto& row : Customer_Unit_Details::fetchOfflineUnit(unitNo, "true", context)) {
      Customer_Unit_Details::updateOffline(unitNo, row.customerId().value_or(""), "false", context);
    }
    Recent_Search_Details::updateOffline(unitNo, "", "false", std::nullopt, context);
  }
  // This must run after the caller deleted this user's rows; otherwise each unit would still count
  // as kept and nothing would reach the forms engine.
  std::set<std::string> keptByOthers;
  for (const auto& row : Unit_Configuration_Details::fetchList(context)) {
    keptByOthers.insert(row.unitNo().value_or(""));
  }
  // For example, units {A, B} with a remaining stored row for B release only A.
  std::vector<std::string> released;
  std::copy_if(unitNumbers.begin(), unitNumbers.end(), std::back_inserter(released),
               [&](const std::string& unitNo) { return !keptByOthers.contains(unitNo); });
  platform::forms::FormManager::sharedInstance().removeOfflineUnits(released);
}

}  // namespace

void ManageOfflineDataViewInteractor::loadOfflineUnits() {
  std::vector<ConfigurationInfo> rows;
  for (const auto& stored :
       Unit_Configuration_Details::fetchUserList(CoreDataManager::shared().mainContext())) {
    rows.push_back(stored.configurationInfo());
  }
  // The vector is replaced whole, so rows from an earlier load never linger.
  equipmentByUnitResults = std::move(rows);
  // The reload is posted rather than run inline. The weak capture skips it if the interactor was
  // destroyed before the queue got to it.
  platform::dispatch::mainQueue().async([weak = weak_from_this()] {
    if (const auto self = weak.lock()) self->reloadTable();
  });
}

void ManageOfflineDataViewInteractor::reloadTable() {
  if (const auto table = tableView.lock()) table->reloadData();
}

void ManageOfflineDataViewInteractor::clearAllOfflineData() {
  // If the store deletion fails, the list, the offline marks and the table all stay as they were.
  if (!Unit_Configuration_Details::deleteAllOfUser(CoreDataManager::shared().mainContext())) return;
  std::vector<std::string> unitNumbers;
  // Unit numbers come from the in-memory list before it is cleared. A unit listed twice is passed
  // twice, and its marks are just cleared again.
  for (const auto& row : equipmentByUnitResults) unitNumbers.push_back(row.unitNo);
  equipmentByUnitResults.clear();
  releaseOfflineUnits(unitNumbers);
  reloadTable();
  // With nothing left, numberOfSections returns 0 and the button is no longer needed.
  if (output) output->hideClearAllDataButton();
}

void ManageOfflineDataViewInteractor::continueWithUnit(const ConfigurationInfo& row) {
  auto& manager = AppManager::shared();
  const auto selected = manager.company.get();
  // The selected company wins; a signed-in user without one falls back to the saved default
  // company; otherwise the company is empty.
  std::string company = selected.value_or("");
  if (!selected && manager.isUserSignedIn(false)) {
    company = manager.loadSavedUser().defaultCompany.value_or("");
  }
  if (const auto screen = output ? output->view() : nullptr) {
    screen->openUnitConfiguration(company, row.unitNo, row.serialNo);
  }
}

void ManageOfflineDataViewInteractor::deleteUnit(const ConfigurationInfo& row,
                                                 std::weak_ptr<ui::UITableView> table) {
  // The row is copied into the closure, so later changes to the list don't alter what is deleted.
  // The confirmation is asked on the main queue, and each hop rechecks the weak interactor.
  platform::dispatch::mainQueue().async([weak = weak_from_this(), row, table] {
    const auto self = weak.lock();
    const auto screen = self && self->output ? self->output->view() : nullptr;
    if (!screen) return;
    screen->confirmDeleteRecord([weak, row, table](bool yes) {
      const auto self = weak.lock();
      if (yes && self) self->deleteConfirmed(row, table);
    });
  });
}

void ManageOfflineDataViewInteractor::deleteConfirmed(const ConfigurationInfo& row,
                                                      const std::weak_ptr<ui::UITableView>& table) {
  // Matching is by unit number, so the first listed row of that unit is the one removed.
  const auto found = std::find_if(equipmentByUnitResults.begin(), equipmentByUnitResults.end(),
                                  [&](const auto& listed) { return listed.unitNo == row.unitNo; });
  if (found == equipmentByUnitResults.end()) return;
  // The position and the row count are taken before the erase, because the iterator and the count
  // both change once the row is gone.
  const int position = static_cast<int>(found - equipmentByUnitResults.begin());
  const auto shown = table.lock();
  const int rowsShown = shown ? shown->numberOfRows(0) : 0;
  // A failed store deletion leaves the list and the table untouched.
  if (!Unit_Configuration_Details::deleteRowOfUser(row.unitNo,
                                                   CoreDataManager::shared().mainContext()))
    return;
  equipmentByUnitResults.erase(found);
  // Another stored row of the same unit keeps it offline.
  const bool stillKept =
      std::any_of(equipmentByUnitResults.begin(), equipmentByUnitResults.end(),
                  [&](const auto& listed) { return listed.unitNo == row.unitNo; });
  if (!stillKept) releaseOfflineUnits({row.unitNo});
  // With one row shown, the last row goes and numberOfSections will report 0. The table must then
  // lose the whole section, not just the row, or its counts would disagree. With 3 rows, deleting
  // index 1 removes row {0, 1} only.
  platform::dispatch::mainQueue().async([weak = weak_from_this(), table, position, rowsShown] {
    const auto self = weak.lock();
    const auto shown = table.lock();
    if (!self || !shown) return;
    if (rowsShown == 1) {
      if (self->output) self->output->hideClearAllDataButton();
      shown->deleteSections({0}, ui::UITableView::RowAnimation::right);
    } else {
      shown->deleteRows({ui::IndexPath{0, position}}, ui::UITableView::RowAnimation::right);
    }
  });
}

// --- Table ---

int ManageOfflineDataViewInteractor::numberOfSections(ui::UITableView& table) {
  const bool empty = equipmentByUnitResults.empty();
  // As a side effect, this sets the table's background: the no-data state when the list is empty,
  // none otherwise.
  setBackgroundState(std::static_pointer_cast<ui::UITableView>(table.sharedView()),
                     empty ? TableBackgroundState::noData : TableBackgroundState::none);
  return empty ? 0 : 1;
}

int ManageOfflineDataViewInteractor::numberOfRowsInSection(ui::UITableView&, int) {
  return static_cast<int>(equipmentByUnitResults.size());
}

ui::CGFloat ManageOfflineDataViewInteractor::heightForRowAt(ui::UITableView&,
                                                            const ui::IndexPath&) {
  // Rows size themselves from their cell's constraints.
  return ui::UITableView::automaticDimension;
}

std::shared_ptr<ui::UITableViewCell> ManageOfflineDataViewInteractor::cellForRowAt(
    ui::UITableView& table, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<OfflineDataCell>(
      table.dequeueReusableCell(OfflineDataCell::identifier));
  // A cell that is not an OfflineDataCell, or no cell at all, is replaced by a fresh one, returned
  // without configuration or callbacks.
  if (!cell) return OfflineDataCell::make();
  // at() throws if the table asks for a row past the list.
  const auto& row = equipmentByUnitResults.at(static_cast<std::size_t>(indexPath.row));
  cell->configure(row);
  const std::weak_ptr<ManageOfflineDataViewInteractor> weak = weak_from_this();
  // Both callbacks capture a copy of the row and the interactor weakly, so a reused or outliving
  // cell can't keep the interactor alive.
  cell->continueSelected = [weak, row] {
    if (const auto self = weak.lock()) self->continueWithUnit(row);
  };
  const std::weak_ptr<ui::UITableView> weakTable =
      std::static_pointer_cast<ui::UITableView>(table.sharedView());
  cell->deleteSelected = [weak, row, weakTable] {
    if (const auto self = weak.lock()) self->deleteUnit(row, weakTable);
  };
  if (cell->bottomLineView) {
    // Only the last row hides its separator: with 3 rows, index 2 gives 2 + 1 == 3.
    cell->bottomLineView->setHidden(indexPath.row + 1 ==
                                    static_cast<int>(equipmentByUnitResults.size()));
  }
  return cell;
}

}  // namespace tallowmere
