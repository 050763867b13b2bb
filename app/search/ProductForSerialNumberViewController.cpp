/*
 * Offers a type-ahead list of product categories, product lines, manufacturers or models, chosen
 * by searchCriteriaOption, and launches the forms for serialNumber with the picked entry. Each
 * keystroke in the search field empties productList and filteredProductList. Once the trimmed text
 * reaches autoCharLimit, a fetch is scheduled 0.5 s later and queued on procedureQueur. Its answer
 * comes back on the main queue and runs through handleProductListAnswer, parseProductList and
 * showProductList, which copies productList into filteredProductList for the table. The
 * requestToServer flag is set while a request is out and decides which background the empty table
 * shows.
 */
#include "app/search/ProductForSerialNumberViewController.h"

#include <algorithm>

#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/FormsLaunch.h"
#include "app/core/LogManager.h"
#include "app/model/CoreDataManager.h"
#include "app/procedures/GetProductListAPIProcedure.h"
#include "app/search/SearchCriteriaView.h"
#include "app/search/SearchScreenLayout.h"
#include "app/search/SearchSettings.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/ListCells.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/Presenters.h"
#include "app/ui/StoryboardScene.h"
#include "app/ui/TableBackgroundState.h"
#include "app/ui/WhitespaceText.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/json/Json.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/Utf8.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;
using platform::json::Value;

// Name logged as the screen view for analytics and as the user event in the log.
constexpr const char* kScreenName = "ProductList";
constexpr int kProductLaunch = 4;

// Looks up the localized text for a key, with the English fallback given.
std::string localized(const char* key, const char* fallback) {
  return CoreDataManager::shared().localizedText(key, fallback);
}

// Where each criterion's list and fields sit in the answer.
struct ListKeys {
  const char* list;
  const char* code;
  const char* description;
};

// Criteria without an entry here get nullopt, so parseProductList finds no list in any answer for
// them.
std::optional<ListKeys> listKeys(SearchCriteriaOptions criterion) {
  switch (criterion) {
    case SearchCriteriaOptions::ProductCategories:
      return ListKeys{"productCategories", "productCategoryCode", "productCategoryDesc"};
    case SearchCriteriaOptions::ProductLine:
      return ListKeys{"productLines", "productLineCode", "productLineDesc"};
    case SearchCriteriaOptions::Manufacturer:
      return ListKeys{"manufacturers", "manufacturerCode", "manufacturerDesc"};
    case SearchCriteriaOptions::Model:
      return ListKeys{"models", "modelCode", "modelDesc"};
    default:
      return std::nullopt;
  }
}

// Counting goes through the UTF-8 helper, not byte length, when compared with autoCharLimit.
std::size_t characterCount(const std::string& text) { return ui::utf8::characterCount(text); }

}  // namespace

// Builds the tab bar storyboard scene, or a plain controller laid out by layout.
std::shared_ptr<ui::UIViewController> ProductForSerialNumberViewController::instantiate() {
  return instantiateSceneOrPlain<ProductForSerialNumberViewController>(
      kTabBarStoryboard, "ProductForSerialNumberViewController",
      std::function<void(ui::NibBuilder&, ProductForSerialNumberViewController&)>(layout));
}

void ProductForSerialNumberViewController::layout(ui::NibBuilder& nib,
                                                  ProductForSerialNumberViewController& screen) {
  // The design frame is 375 × 667; followWidth makes the search view and table follow the root's
  // width.
  auto root = nib.make<ui::UIView>(ui::CGRect(0, 0, 375, 667));
  root->setBackgroundColor(ui::UIColor::white());
  auto chip = SearchCriteriaView::make(nib, ui::CGRect(16, 12, SearchCriteriaView::chipWidth, 30));
  auto search = SearchView::make(nib, ui::CGRect(16, 52, 343, 40));
  search->layer()->setBorderWidth(1);
  search->layer()->setBorderColor(ui::UIColor::lightGray());
  auto table = nib.make<ui::UITableView>(ui::CGRect(0, 100, 375, 567));
  table->setEstimatedRowHeight(44);
  for (const auto& view : std::vector<std::shared_ptr<ui::UIView>>{chip, search, table}) {
    root->addSubview(view);
  }
  followWidth(*root, *search, *table);
  screen.searchCriteriaView = chip;
  screen.searchView = search;
  screen.productTableView = table;
  screen.setView(root);
}

std::shared_ptr<ProductForSerialNumberViewController>
ProductForSerialNumberViewController::sharedScreen() {
  return std::static_pointer_cast<ProductForSerialNumberViewController>(sharedController());
}

// Unknown criteria give an empty title.
std::string ProductForSerialNumberViewController::screenTitle() const {
  const auto raw = rawValue(searchCriteriaOption);
  if (raw == "ProductCategories") return localized("ProductCategory", "Product Category");
  if (raw == "ProductLine") return localized("ProductLine", "Product Line");
  if (raw == "Manufacturer") return localized("Manufacturer", "Manufacturer");
  if (raw == "Model") return localized("Model", "Model");
  return "";
}

// The passed title and flags are ignored; the bar always shows screenTitle with fixed flags.
void ProductForSerialNumberViewController::setNavigationBar(const std::string&, bool, bool, bool) {
  MainViewController::setNavigationBar(screenTitle(), true, false, false);
}

void ProductForSerialNumberViewController::goBack() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void ProductForSerialNumberViewController::viewDidLoad() {
  MainViewController::viewDidLoad();
  // The shared pointer lets the table, search view and text field take this screen as delegate.
  const auto self = sharedScreen();
  if (productTableView) {
    productTableView->registerNib(ProductCell::nib(), ProductCell::identifier);
    productTableView->setDataSource(std::static_pointer_cast<ui::UITableViewDataSource>(self));
    productTableView->setDelegate(std::static_pointer_cast<ui::UITableViewDelegate>(self));
  }
  if (searchView) {
    searchView->delegate = std::static_pointer_cast<SearchViewDelegate>(self);
    if (auto field = searchView->textField.get()) {
      field->setDelegate(std::static_pointer_cast<ui::UITextFieldDelegate>(self));
      field->setPlaceholder(localized("Search", "Search"));
    }
  }
  if (searchCriteriaView) searchCriteriaView->configure(searchCriteriaOption, [] {});
  // The stored limit is read again on each load, not cached across screens.
  loadAutoCharLimit();
}

void ProductForSerialNumberViewController::loadAutoCharLimit() {
  autoCharLimit = storedAutoCharLimit();
}

void ProductForSerialNumberViewController::viewDidAppear(bool animated) {
  MainViewController::viewDidAppear(animated);
  // Only a field in a window can take the keyboard.
  if (searchView && searchView->textField) searchView->textField->becomeFirstResponder();
  // The table starts with the no-data background until results arrive.
  setBackgroundState(productTableView.get(), TableBackgroundState::noData);
  AnalyticsService::shared().logScreenView(kScreenName);
  LogManager::shared().logUserEvent(kScreenName);
}

void ProductForSerialNumberViewController::viewDidDisappear(bool animated) {
  MainViewController::viewDidDisappear(animated);
  // Hides the loader that didSelectRowAt shows when forms are launched.
  tallowmere::showLoader(*this, false);
  if (searchView && searchView->textField) searchView->textField->resignFirstResponder();
}

// --- Type-ahead ---

void ProductForSerialNumberViewController::cancelPendingWork() {
  // The delayed list requests are not withdrawn: only what waits in the queue.
  procedureQueur.cancelAllOperations();
}

// Reloads on the next main-queue turn through a weak pointer, so a closed screen is not reloaded.
void ProductForSerialNumberViewController::reloadLater() {
  platform::dispatch::mainQueue().async(
      [weak = std::weak_ptr<ProductForSerialNumberViewController>(sharedScreen())] {
        auto self = weak.lock();
        if (self && self->productTableView) self->productTableView->reloadData();
      });
}

bool ProductForSerialNumberViewController::textFieldShouldChangeCharacters(
    ui::UITextField& textField, ui::NSRange, const std::string& replacement) {
  const auto current = textField.text();
  // With no text at all, there is nothing to trim or count: just empty the table.
  if (!current) {
    cancelPendingWork();
    productList.clear();
    filteredProductList.clear();
    reloadLater();
    return true;
  }
  // Where the edit falls does not matter: typing appends, deleting takes the last character.
  const auto text = trimmingWhitespace(searchTextAfterChange(*current, replacement));
  cancelPendingWork();
  productList.clear();
  filteredProductList.clear();
  // Below the limit no request is made; with a limit of 3, "ab" counts 2 and only reloads the
  // empty table.
  if (static_cast<long long>(characterCount(text)) < autoCharLimit) {
    reloadLater();
    return true;
  }
  // The table is emptied at once, before the loading background shows.
  if (productTableView) productTableView->reloadData();
  setBackgroundState(productTableView.get(), TableBackgroundState::loading);
  // Each qualifying keystroke schedules its own delayed fetch, and cancelPendingWork does not
  // withdraw it, so several may run. The superseded check in the answer drops an older one when a
  // newer request waits behind it.
  platform::dispatch::mainQueue().asyncAfter(
      platform::dispatch::MainQueue::Duration(0.5),
      [weak = std::weak_ptr<ProductForSerialNumberViewController>(sharedScreen()), text] {
        if (auto self = weak.lock()) self->fetchProductList(text);
      });
  return true;
}

// The clear button empties both lists and shows the no-data background on the next main-queue
// turn.
void ProductForSerialNumberViewController::didClearSearch(ui::UITextField&) {
  cancelPendingWork();
  productList.clear();
  filteredProductList.clear();
  platform::dispatch::mainQueue().async(
      [weak = std::weak_ptr<ProductForSerialNumberViewController>(sharedScreen())] {
        auto self = weak.lock();
        if (!self) return;
        setBackgroundState(self->productTableView.get(), TableBackgroundState::noData);
        if (self->productTableView) self->productTableView->reloadData();
      });
}

// --- The list request ---

void ProductForSerialNumberViewController::fetchProductList(const std::string& searchText) {
  auto& manager = AppManager::shared();
  getProductDetails::Request request;
  request.requestParameters = Value{
      {"TenantCode", tenantCode()},
      {"Company", manager.company.get().value_or("")},
      {"EmployeeCode", manager.loadSavedUser().employeeCode.value_or("")},
      {"SearchCriteria", searchText},
  };
  // Offline, an alert is shown and nothing is queued; requestToServer stays as it was.
  if (!manager.isConnected()) {
    showAlert(sharedScreen(), localized("ATNoInternet", "No Internet"),
              localized("AMNoInternet",
                        "You appear to be offline. Please connect to the internet and try again "
                        "or please make sure that your app is in online mode."));
    return;
  }
  // While set, numberOfSections gives an empty table no no-data background.
  requestToServer = true;
  std::weak_ptr<ProductForSerialNumberViewController> weak = sharedScreen();
  // The completion only reads the queue count and hands everything else to the main queue.
  auto procedure = std::make_shared<GetProductListAPIProcedure>(
      searchCriteriaOption, request, [weak](const Value& json, int statusCode) {
        auto self = weak.lock();
        if (!self) return;
        // Judged as the answer comes: a newer request still waiting in the queue supersedes it.
        const bool superseded = self->procedureQueur.operationCount() >= 2;
        // The screen is let go on the main queue.
        platform::dispatch::mainQueue().async(
            [self = std::move(self), json, statusCode, superseded] {
              self->handleProductListAnswer(json, statusCode, superseded);
            });
      });
  // Set before the procedure is queued.
  procedure->setHeader = true;
  procedureQueur.add(procedure);
}

void ProductForSerialNumberViewController::handleProductListAnswer(const Value& json,
                                                                   int statusCode,
                                                                   bool superseded) {
  // Cleared on every answer, failed or not.
  requestToServer = false;
  // Only 200 and 201 count as success; otherwise the table shows no data, and the lists stay as
  // the keystroke left them.
  if (statusCode != 200 && statusCode != 201) {
    setBackgroundState(productTableView.get(), TableBackgroundState::noData);
    return;
  }
  // A superseded or non-object answer is dropped without touching the lists.
  if (superseded || !json.is_object()) return;
  parseProductList(json);
}

void ProductForSerialNumberViewController::parseProductList(const Value& json) {
  const auto keys = listKeys(searchCriteriaOption);
  // A missing key or criterion yields a null value. It is not an array, so neither branch below
  // runs, and showProductList still refreshes from the current productList.
  const auto list = keys && json.contains(keys->list) ? json.at(keys->list) : Value();
  const bool objects =
      list.is_array() && std::all_of(list.begin(), list.end(),
                                     [](const Value& element) { return element.is_object(); });
  // An empty array shows the no-data background and leaves productList as it was.
  if (objects && list.empty()) {
    setBackgroundState(productTableView.get(), TableBackgroundState::noData);
  } else if (objects) {
    productList.clear();
    setBackgroundState(productTableView.get(), TableBackgroundState::none);
    // Each element's code becomes the entry's name and its description the shown text.
    for (const auto& element : list) {
      productList.push_back({platform::json::string(element, keys->code),
                             platform::json::string(element, keys->description)});
    }
  }
  platform::dispatch::mainQueue().async(
      [weak = std::weak_ptr<ProductForSerialNumberViewController>(sharedScreen())] {
        if (auto self = weak.lock()) self->showProductList();
      });
}

void ProductForSerialNumberViewController::showProductList() {
  // The user may have deleted text while the answer was on its way.
  const auto field = searchView ? searchView->textField.get() : nullptr;
  const auto text = field ? field->text().value_or("") : "";
  // Text deleted below the limit while the answer travelled discards the list; e.g. a limit of 3
  // with "ab" shows nothing.
  if (static_cast<long long>(characterCount(text)) < autoCharLimit) productList.clear();
  filteredProductList = productList;
  if (productTableView) productTableView->reloadData();
}

// --- Table ---

int ProductForSerialNumberViewController::numberOfSections(ui::UITableView& table) {
  // setBackgroundState needs a shared pointer, so the table's own shared view is used.
  const auto shared = std::static_pointer_cast<ui::UITableView>(table.sharedView());
  if (!filteredProductList.empty()) {
    setBackgroundState(shared, TableBackgroundState::none);
    return 1;
  }
  // While a request is out the background is cleared, otherwise the no-data background shows.
  setBackgroundState(shared,
                     requestToServer ? TableBackgroundState::none : TableBackgroundState::noData);
  return 0;
}

int ProductForSerialNumberViewController::numberOfRowsInSection(ui::UITableView&, int) {
  return static_cast<int>(filteredProductList.size());
}

ui::CGFloat ProductForSerialNumberViewController::heightForRowAt(ui::UITableView&,
                                                                 const ui::IndexPath&) {
  // Rows size themselves, starting from the estimated 44 pt set in layout.
  return ui::UITableView::automaticDimension;
}

std::shared_ptr<ui::UITableViewCell> ProductForSerialNumberViewController::cellForRowAt(
    ui::UITableView& table, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<ProductCell>(
      table.dequeueReusableCell(ProductCell::identifier, indexPath));
  // A fresh cell is used when the dequeued one is not a ProductCell.
  if (!cell) cell = std::make_shared<ProductCell>();
  const auto row = static_cast<std::size_t>(indexPath.row);
  if (cell->lblProductName && row < filteredProductList.size()) {
    cell->lblProductName->setText(filteredProductList[row].description);
  }
  return cell;
}

void ProductForSerialNumberViewController::didSelectRowAt(ui::UITableView& table,
                                                          const ui::IndexPath& indexPath) {
  const auto row = static_cast<std::size_t>(indexPath.row);
  // Out-of-range rows are ignored, since the list may have changed since the tap.
  if (row >= filteredProductList.size()) return;
  const auto product = filteredProductList[row];
  if (searchView && searchView->textField) searchView->textField->resignFirstResponder();
  auto& manager = AppManager::shared();
  // The flag and the cleared configuration info are set before the launch for every criterion,
  // including ones that launch nothing.
  manager.isNewSerialNumber = true;
  if (auto cell = std::dynamic_pointer_cast<ProductCell>(table.cellForRow(indexPath))) {
    if (cell->tickView) cell->tickView->setHidden(false);
  }
  manager.unitConfigInfo.set(EquipmentByUnitDetails::ConfigurationInfo{});
  FormsLaunch launch{.serialNumber = serialNumber,
                     .viewController = sharedScreen(),
                     .launchType = kProductLaunch,
                     .fromProductSelection = true};
  // The name field holds the code parsed from the answer; only a manufacturer also passes its
  // description.
  switch (searchCriteriaOption) {
    case SearchCriteriaOptions::ProductCategories:
      launch.productCategory = product.name;
      break;
    case SearchCriteriaOptions::ProductLine:
      launch.productLine = product.name;
      break;
    case SearchCriteriaOptions::Manufacturer:
      launch.manufacturer = product.name;
      launch.manufacturerDesc = product.description;
      break;
    case SearchCriteriaOptions::Model:
      launch.modelCode = product.name;
      break;
    default:
      // Criteria without a case clear the controller, so launchForms is skipped, but the loader
      // below is still shown.
      launch.viewController = nullptr;
  }
  if (launch.viewController) manager.launchForms(launch);
  tallowmere::showLoader(*this, true);
}

}  // namespace tallowmere
