/*
 * Builds and serves the dashboard's two tables: the "Search by" criteria read from the stored
 * "DefaultSearch" configuration, and the signed-in user's newest recent searches read from the
 * local store. The criteria come ordered by the server's display order, limited to known criteria,
 * and need the barcode permission for the barcode row. One interactor is data source and delegate
 * of both tables and tells them apart by tag: 0 for criteria, anything else for searches.
 * Selections and the service-center request go out through output, which may be null.
 */
#include "app/shell/DashboardViewInteractor.h"

#include <algorithm>

#include "app/core/AppManager.h"
#include "app/model/App_Configuration.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Recent_Search_Details.h"
#include "app/search/RecentSearchCell.h"
#include "app/search/SearchCriteriaCell.h"
#include "app/shell/ContainerViewController.h"
#include "app/shell/RoleActivityCode.h"
#include "app/ui/TableBackgroundState.h"
#include "app/ui/Utils.h"
#include "platform/foundation/Clock.h"
#include "platform/json/Json.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UIWindow.h"

namespace tallowmere {

namespace ui = platform::ui;
namespace json = platform::json;

namespace {

// Turns 0–255 channel values into an opaque colour; for example, 255 gives a channel value of 1.0.
constexpr ui::UIColor rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0, 1}; }

struct CriterionLook {
  const char* titleKey;
  const char* titleDefault;
  ui::UIColor background;
  ui::UIColor letters;
};

constexpr ui::UIColor tealBackground = rgb(184, 223, 225), tealLetters = rgb(38, 143, 149);
constexpr ui::UIColor amberBackground = rgb(237, 216, 185), amberLetters = rgb(180, 124, 40);
constexpr ui::UIColor greenBackground = rgb(186, 207, 187), greenLetters = rgb(67, 137, 69);
constexpr ui::UIColor redBackground = rgb(237, 217, 220), redLetters = rgb(228, 12, 43);

// The one table behind a criterion's title key, default title and the symbol's two colours, so the
// three public lookups below always agree.
CriterionLook look(SearchCriteriaOptions criterion) {
  switch (criterion) {
    case SearchCriteriaOptions::unitNo:
      return {"UnitNumber", "Unit #", tealBackground, tealLetters};
    case SearchCriteriaOptions::serialNo:
      return {"SerialNumber", "Serial #", amberBackground, amberLetters};
    case SearchCriteriaOptions::scanSerialNo:
      return {"ScanSerialNumber", "Scan Serial #", greenBackground, greenLetters};
    case SearchCriteriaOptions::customerName:
      return {"CustomerName", "Customer Name", redBackground, redLetters};
    case SearchCriteriaOptions::ProductCategories:
      return {"ProductCategories", "Product Categories", tealBackground, tealLetters};
    case SearchCriteriaOptions::Manufacturer:
      return {"Manufacturer", "Manufacturer", greenBackground, greenLetters};
    case SearchCriteriaOptions::Model:
      return {"Model", "Model", tealBackground, tealLetters};
    case SearchCriteriaOptions::ProductLine:
      return {"ProductLine", "Product Line", amberBackground, amberLetters};
    case SearchCriteriaOptions::barcodeScan:
      return {"BarcodeScan", "Barcode Scan", greenBackground, greenLetters};
  }
  // Reached only for a value outside the listed cases: an empty title key and the teal colours.
  return {"", "", tealBackground, tealLetters};
}

std::string text(const json::Value& element, const char* key) { return json::string(element, key); }

}  // namespace

// Looks the key up in the localized texts and falls back to the English default, such as "Unit #"
// for unitNo.
std::string title(SearchCriteriaOptions criterion) {
  const auto criterionLook = look(criterion);
  return CoreDataManager::shared().localizedText(criterionLook.titleKey,
                                                 criterionLook.titleDefault);
}
ui::UIColor symbolBackgroundColor(SearchCriteriaOptions criterion) {
  return look(criterion).background;
}
ui::UIColor symbolLabelColor(SearchCriteriaOptions criterion) { return look(criterion).letters; }

DefaultSearchItem::DefaultSearchItem(const json::Value& element) {
  // A non-object or an object without members leaves every field absent, so the item is dropped
  // later for lacking displayValue.
  if (!element.is_object() || element.empty()) return;
  createdBy = text(element, "CreatedBy");
  createdOn = text(element, "CreatedOn");
  displayOrder = json::integer(element, "DisplayOrder");
  displayValue = text(element, "DisplayValue");
  endRange = text(element, "EndRange");
  enumDataId = json::integer(element, "EnumDataId");
  isActive = json::boolean(element, "IsActive");
  key = text(element, "Key");
  modifiedBy = text(element, "ModifiedBy");
  modifiedOn = text(element, "ModifiedOn");
  startRange = text(element, "StartRange");
  stepValue = text(element, "StepValue");
  value = text(element, "Value");
}

void DashboardViewInteractor::loadSearchCriteria() {
  auto& context = *CoreDataManager::shared().persistentContainer().viewContext();
  std::optional<std::string> enumData;
  // Only the first row keyed "DefaultSearch" counts; with no such row, or an empty enumData, the
  // list is left unchanged.
  for (const auto& row : App_Configuration::fetchList(context)) {
    if (row.key() == "DefaultSearch") {
      enumData = row.enumData();
      break;
    }
  }
  if (!enumData || enumData->empty()) return;
  const auto parsed = json::parse(*enumData);
  if (!parsed) return;
  std::vector<DefaultSearchItem> items;
  // A valid JSON document that is not an array yields no items.
  if (parsed->is_array()) {
    for (const auto& element : *parsed) items.emplace_back(element);
  }
  // Elements without members can be neither ordered nor matched.
  std::erase_if(items, [](const DefaultSearchItem& item) { return !item.displayValue; });
  // An absent order sorts as 0, and equal orders keep their server order. Example: orders 2,
  // absent, 1 become absent, 1, 2.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
    return a.displayOrder.value_or(0) < b.displayOrder.value_or(0);
  });
  for (const auto& item : items) {
    // Display values that name no known criterion are skipped rather than shown.
    const auto criterion = searchCriteriaOptionFromRawValue(*item.displayValue);
    if (!criterion) continue;
    // The barcode row is offered only to users whose role allows the barcode-scan activity.
    if (*criterion == SearchCriteriaOptions::barcodeScan &&
        !isActivityAuthorized(RoleActivityCode::BarcodeScan)) {
      continue;
    }
    // Appends: items already in the list stay, so each call adds the configured rows once more.
    searchCriteriaItems.push_back(
        {*criterion, symbolBackgroundColor(*criterion), symbolLabelColor(*criterion)});
  }
}

std::vector<RecentSearchResult> DashboardViewInteractor::fetchRecentSearches() {
  auto& manager = AppManager::shared();
  const auto user = manager.loadSavedUser();
  // A user without an id is matched as "0".
  const std::string userId = user.userId ? std::to_string(*user.userId) : "0";
  auto& context = *CoreDataManager::shared().persistentContainer().viewContext();
  std::vector<Recent_Search_Details> rows;
  // Offline, only the rows stored as offline searches are shown, and barcode searches are left
  // out.
  if (manager.isOfflineMode()) {
    rows = Recent_Search_Details::fetchByOffline("true", context);
    std::erase_if(rows, [](const auto& row) { return row.searchType() == "barcode"; });
  } else {
    rows = Recent_Search_Details::fetchList(context);
  }
  // Every row not saved for this user goes, whichever source it came from.
  std::erase_if(rows, [&](const auto& row) { return row.userId() != userId; });
  // Reversing before the stable sort puts rows stored later first among those with the same date.
  std::reverse(rows.begin(), rows.end());
  std::vector<RecentSearchResult> results;
  const auto now = platform::Clock::now();
  for (const auto& row : rows) {
    RecentSearchResult result;
    result.userId = userId;
    result.unitNo = row.unitNo().value_or("");
    result.barcodeNo = row.barcodeNo().value_or("");
    result.customerId = row.customerId().value_or("");
    // A row without a date counts as made now, so it sorts above every dated row.
    result.createdOn = row.createdOn().value_or(now);
    // An unknown or missing search type is shown as a unit search.
    result.recentSearchType = recentSearchTypeFromRawValue(row.searchType().value_or(""))
                                  .value_or(RecentSearchType::unit);
    result.isOffline = row.isOffline().value_or("false");
    results.push_back(std::move(result));
  }
  std::stable_sort(results.begin(), results.end(),
                   [](const auto& a, const auto& b) { return a.createdOn > b.createdOn; });
  // Keeps the newest maxRecentSearches: of 8 matching rows, the 5 latest remain.
  if (results.size() > maxRecentSearches) results.resize(maxRecentSearches);
  return results;
}

void DashboardViewInteractor::loadRecentSearches() {
  recentSearches = fetchRecentSearches();
  if (tableView1) tableView1->reloadData();
  if (tableView2) tableView2->reloadData();
  auto& manager = AppManager::shared();
  // After a reload, no tab counts as selected: the index is cleared and, when the root is the
  // container, its tab bar shows no highlighted item.
  manager.selectedTabIndex = -1;
  const auto window = manager.window.get();
  if (auto container = std::dynamic_pointer_cast<ContainerViewController>(
          window ? window->rootViewController() : nullptr)) {
    if (container->tabBar) container->tabBar->setSelectedItem(nullptr);
  }
}

void DashboardViewInteractor::setCompanyAndServiceCenter(
    const std::optional<std::string>& newCompany,
    const std::optional<std::string>& newServiceCenter,
    const std::optional<std::string>& newServiceCenterDesc) {
  company = newCompany;
  serviceCenter = newServiceCenter;
  serviceCenterDesc = newServiceCenterDesc;
  // The company and service center are mirrored app-wide; the description stays only here.
  AppManager::shared().company.set(newCompany);
  AppManager::shared().serviceCenter.set(newServiceCenter);
}

void DashboardViewInteractor::setTableView(const std::shared_ptr<ui::UITableView>& tableView) {
  if (!tableView) return;
  (tableView->tag() != 0 ? tableView2 : tableView1) = tableView;
  // weak_from_this is empty unless this interactor is owned by a shared_ptr, so it must be made
  // with make_shared or similar before tables are attached.
  tableView->setDataSource(weak_from_this());
  tableView->setDelegate(weak_from_this());
}

void DashboardViewInteractor::changeServiceCenter() {
  if (output) output->navigateToChangeServiceCenter();
}

std::size_t DashboardViewInteractor::rowCount(const ui::UITableView& tableView) const {
  // Tag 0 counts criteria; every other tag counts recent searches.
  return tableView.tag() == 0 ? searchCriteriaItems.size() : recentSearches.size();
}

int DashboardViewInteractor::numberOfSections(ui::UITableView& tableView) {
  // With rows, any "No data available" background left from an earlier empty state is removed.
  if (rowCount(tableView) > 0) {
    tableView.setBackgroundView(nullptr);
    return 1;
  }
  // An empty list gets zero sections and a centred grey label that fills the table's bounds.
  auto label = std::make_shared<ui::UILabel>(tableView.bounds());
  label->setText(CoreDataManager::shared().localizedText("NoDataAvailable", "No data available"));
  label->setFont(Utils::scaledFont("Helvetica", 16));
  label->setTextColor(rgb(90, 90, 90));
  label->setTextAlignment(ui::NSTextAlignment::center);
  tableView.setBackgroundView(label);
  return 0;
}

int DashboardViewInteractor::numberOfRowsInSection(ui::UITableView& tableView, int) {
  return static_cast<int>(rowCount(tableView));
}

std::shared_ptr<ui::UITableViewCell> DashboardViewInteractor::cellForRowAt(
    ui::UITableView& tableView, const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  // Marks the final row so its bottom divider is hidden, while every other row keeps one.
  const bool last = row + 1 == rowCount(tableView);
  if (tableView.tag() == 0) {
    auto cell = std::dynamic_pointer_cast<SearchCriteriaCell>(
        tableView.dequeueReusableCell(SearchCriteriaCell::reuseIdentifier));
    // When the table returns no cell of the expected class, an unconfigured new cell is handed
    // back.
    if (!cell) return std::make_shared<SearchCriteriaCell>();
    const auto& item = searchCriteriaItems.at(row);
    cell->configure(item);
    cell->bottomLineView->setHidden(last);
    return cell;
  }
  auto cell = std::dynamic_pointer_cast<RecentSearchCell>(
      tableView.dequeueReusableCell(RecentSearchCell::reuseIdentifier));
  if (!cell) return std::make_shared<RecentSearchCell>();
  cell->configure(recentSearches.at(row));
  cell->bottomLineView->setHidden(last);
  return cell;
}

void DashboardViewInteractor::willDisplay(ui::UITableView& tableView, ui::UITableViewCell&,
                                          const ui::IndexPath&) {
  if (tableView.tag() != 0) return;
  // Each time a criteria cell appears, the remembered row is selected again without scrolling, so
  // the highlight survives reloads.
  tableView.selectRow(ui::IndexPath{0, selectedRowIndex}, false,
                      ui::UITableView::ScrollPosition::none);
}

void DashboardViewInteractor::didSelectRowAt(ui::UITableView& tableView,
                                             const ui::IndexPath& indexPath) {
  // Without an output, a tap changes nothing, not even the remembered row.
  if (!output) return;
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (tableView.tag() == 0) {
    // Remembers the row and its criterion, then reports it with the company, or with "" when none
    // is set.
    selectedRowIndex = indexPath.row;
    searchCriteriaOption = searchCriteriaItems.at(row).title;
    output->didSelectSearchCriteria(company.value_or(""), searchCriteriaOption);
  } else {
    output->didSelectRecentSearch(recentSearches.at(row));
  }
}

}  // namespace tallowmere
