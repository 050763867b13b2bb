// The two tables: counts, cells and selection marks.
#include <algorithm>

#include "app/company/ChangeServiceCenterCells.h"
#include "app/company/ChangeServiceCenterViewInteractor.h"
#include "app/core/AppManager.h"
#include "app/ui/TableBackgroundState.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace tallowmere {
namespace {

using platform::ui::IndexPath;
using platform::ui::UITableView;

// Reuses a queued cell only when it is of the requested type; a missing or differently typed cell
// yields a fresh one from Cell::make().
template <class Cell>
std::shared_ptr<Cell> dequeue(UITableView& tableView) {
  auto cell = std::dynamic_pointer_cast<Cell>(tableView.dequeueReusableCell(Cell::identifier));
  return cell ? cell : Cell::make();
}

// Works on the tables' single section 0, without animation and without scrolling the table.
void select(UITableView& tableView, int row, bool selected) {
  const IndexPath path{0, row};
  if (selected) {
    tableView.selectRow(path, false, UITableView::ScrollPosition::none);
  } else {
    tableView.deselectRow(path, false);
  }
}

// Hides the separator under the last row only; a cell without the outlet is left alone.
void showBottomLine(const Outlet<platform::ui::UIView>& line, bool lastRow) {
  if (line) line->setHidden(lastRow);
}

}  // namespace

// The table tagged 0 is the company list; every other tag is taken as the service-center list.
bool ChangeServiceCenterViewInteractor::isCompanyTable(const UITableView& tableView) const {
  return tableView.tag() == 0;
}

std::size_t ChangeServiceCenterViewInteractor::rowCount(const UITableView& tableView) const {
  if (isCompanyTable(tableView)) return filteredCompanies.size();
  if (!viewModel) return 0;
  // While the loading cell is on, the table claims the server's whole total, so rows past the
  // loaded ones become placeholders. A total of 120 with 40 loaded gives 120 rows, and a negative
  // total gives 0.
  if (shouldShowLoadingCell)
    return static_cast<std::size_t>(std::max<std::int64_t>(viewModel->total, 0));
  return viewModel->filteredResults.size();
}

int ChangeServiceCenterViewInteractor::numberOfSections(UITableView& tableView) {
  const auto table = std::static_pointer_cast<UITableView>(tableView.sharedView());
  if (rowCount(tableView) > 0) {
    setBackgroundState(table, TableBackgroundState::none);
    return 1;
  }
  // With no rows the table has no section; the empty-data background waits until no request to the
  // server is outstanding.
  setBackgroundState(table,
                     requestToServer ? TableBackgroundState::none : TableBackgroundState::noData);
  return 0;
}

int ChangeServiceCenterViewInteractor::numberOfRowsInSection(UITableView& tableView, int) {
  return static_cast<int>(rowCount(tableView));
}

platform::ui::CGFloat ChangeServiceCenterViewInteractor::heightForRowAt(UITableView&,
                                                                        const IndexPath&) {
  return UITableView::automaticDimension;
}

std::shared_ptr<platform::ui::UITableViewCell> ChangeServiceCenterViewInteractor::cellForRowAt(
    UITableView& tableView, const IndexPath& indexPath) {
  return isCompanyTable(tableView) ? companyCell(tableView, indexPath.row)
                                   : serviceCenterCell(tableView, indexPath.row);
}

std::shared_ptr<platform::ui::UITableViewCell> ChangeServiceCenterViewInteractor::companyCell(
    UITableView& tableView, int row) {
  auto cell = dequeue<CompanyCell>(tableView);
  if (row < 0 || static_cast<std::size_t>(row) >= filteredCompanies.size()) return cell;
  cell->companyInfo = filteredCompanies[static_cast<std::size_t>(row)];
  if (cell->titleLbl) cell->titleLbl->setText(cell->companyInfo->companyId);
  // The tick stays hidden here; the chosen company shows through the row selection that
  // markCompanyRow sets.
  if (cell->tickImageView) cell->tickImageView->setHidden(true);
  cell->scaleFonts();
  cell->highlight(companySearchText.value_or(""));
  showBottomLine(cell->bottomLineView,
                 static_cast<std::size_t>(row) + 1 == filteredCompanies.size());
  return cell;
}

std::shared_ptr<platform::ui::UITableViewCell> ChangeServiceCenterViewInteractor::serviceCenterCell(
    UITableView& tableView, int row) {
  auto cell = dequeue<ServiceCenterCell>(tableView);
  // A negative row is read as row 0 for the data lookup; the bottom-line check below still uses
  // the raw row.
  const auto index = static_cast<std::size_t>(std::max(row, 0));
  std::vector<ServiceCenterInfo> rows;
  // Offline, all filtered results are available. Online, only rows below loadedRowCount() take
  // data from shownServiceCenters(), and later rows get an empty list.
  if (AppManager::shared().isOfflineMode()) {
    if (viewModel) rows = viewModel->filteredResults;
  } else if (index < loadedRowCount()) {
    rows = shownServiceCenters();
  }
  // Rows beyond the loaded ones are placeholders, never what the reused cell showed last.
  if (index < rows.size()) {
    cell->configure(&rows[index]);
    if (!serviceCenterSearchText.value_or("").empty()) cell->highlight(*serviceCenterSearchText);
  } else {
    cell->showPlaceholder();
  }
  if (viewModel) {
    // The last row is the last of the server total while loading, else of the filtered results; a
    // total of 120 hides the line on row 119.
    const auto last = shouldShowLoadingCell
                          ? viewModel->total - 1
                          : static_cast<std::int64_t>(viewModel->filteredResults.size()) - 1;
    showBottomLine(cell->bottomLineView, row == last);
  }
  return cell;
}

void ChangeServiceCenterViewInteractor::willDisplay(UITableView& tableView,
                                                    platform::ui::UITableViewCell&,
                                                    const IndexPath& indexPath) {
  if (isCompanyTable(tableView)) {
    markCompanyRow(tableView, indexPath.row);
  } else {
    markServiceCenterRow(tableView, indexPath.row);
    // However the row came into view: by a scroll, a jump, a reload or a taller screen.
    prefetchRowsAt(tableView, {indexPath});
  }
}

void ChangeServiceCenterViewInteractor::markServiceCenterRow(UITableView& tableView, int row) {
  // Placeholder rows are never marked, so no selection lands on a row without data.
  if (isPlaceholder(row)) return;
  // A row the user picked in this table wins over the stored service center.
  if (selectedRowIndex2 == row) {
    select(tableView, row, true);
    return;
  }
  if (!viewModel) return;
  const auto& rows = viewModel->filteredResults;
  // With no stored service center nothing matches, and foundRow stays -1.
  const auto found = std::find_if(rows.begin(), rows.end(), [this](const ServiceCenterInfo& each) {
    return serviceCenter && each.serviceCenter == *serviceCenter;
  });
  const auto foundRow = found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
  const auto current = found == rows.end() ? ServiceCenterInfo{} : *found;
  // The rows shown, not defaultFirstResults() itself: outside paging it would undo a search.
  if (shownServiceCenters().empty()) return;
  // Only the row holding the stored center is selected and reported to output; any other row that
  // comes into view is deselected.
  if (foundRow == row) {
    select(tableView, row, true);
    if (output) output->showServiceCenterSelection(current);
  } else {
    select(tableView, row, false);
  }
}

void ChangeServiceCenterViewInteractor::markCompanyRow(UITableView& tableView, int row) {
  // A row the user picked wins. Otherwise the row of the first company whose id equals the stored
  // company is selected, and every other row is deselected.
  if (selectedRowIndex1 == row) {
    select(tableView, row, true);
    return;
  }
  const auto found =
      std::find_if(filteredCompanies.begin(), filteredCompanies.end(),
                   [this](const CompanyInfo& each) { return company == each.companyId; });
  select(tableView, row,
         found != filteredCompanies.end() &&
             static_cast<int>(found - filteredCompanies.begin()) == row);
}

}  // namespace tallowmere
