/*
 * Runs the search results screen, which hands the table's data source and delegate, the search
 * bar's delegate and later lookups to its interactor, output. configure sets the company and
 * criterion and picks the analytics screen name that every logEvent reports under. When a serial
 * or barcode finds nothing, a panel offers a check-in anyway, adding new equipment when that
 * activity is authorized, or one of four product-criterion rows that open a picker through the
 * router. Work that runs later on the main queue holds the shared screen weakly, so a screen
 * already gone does nothing.
 */
#include "app/search/SearchViewController.h"

#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/core/MainQueueObserver.h"
#include "app/model/CoreDataManager.h"
#include "app/search/SearchCriteriaView.h"
#include "app/shell/DashboardViewInteractor.h"
#include "app/shell/NotificationNames.h"
#include "app/shell/ScreenLogging.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/Presenters.h"
#include "app/ui/SearchView.h"
#include "app/ui/StoryboardScene.h"
#include "app/ui/Utils.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITableView.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;

// How long addNewEquipment waits, after switching the radios, before it asks the router for the
// add-equipment screen.
constexpr platform::dispatch::MainQueue::Duration kAddEquipmentDelay{0.5};

std::string localized(const char* key, const char* fallback) {
  return CoreDataManager::shared().localizedText(key, fallback);
}

void journey(const std::string& line) { LogManager::shared().logUserEvent(line); }

// With no criterion the unit-number name is used, so nullopt gives "SearchResultUnit". Values
// outside the listed enumerators fall through to an empty name.
std::string screenNameFor(std::optional<SearchCriteriaOptions> criterion) {
  switch (criterion.value_or(SearchCriteriaOptions::unitNo)) {
    case SearchCriteriaOptions::unitNo:
      return "SearchResultUnit";
    case SearchCriteriaOptions::serialNo:
      return "SearchResultSerial";
    case SearchCriteriaOptions::scanSerialNo:
    case SearchCriteriaOptions::barcodeScan:
      return "SerachResultBarcodeScan";
    case SearchCriteriaOptions::customerName:
      return "SearchResultCustomer";
    case SearchCriteriaOptions::ProductCategories:
      return "SearchProductCategory";
    case SearchCriteriaOptions::Manufacturer:
      return "SearchManufacturer";
    case SearchCriteriaOptions::Model:
      return "SearchModel";
    case SearchCriteriaOptions::ProductLine:
      return "SearchProductLine";
  }
  return "";
}

// A missing outlet is skipped, so panels laid out without a radio image still configure.
void setRadio(const Outlet<ui::UIImageView>& view, bool selected) {
  if (view) view->setImage(ui::UIImage::named(selected ? "radioSelected" : "radioUnselected"));
}

void scaleFont(const Outlet<ui::UILabel>& label, ui::CGFloat size) {
  if (label) label->setFont(Utils::scaled(label->font(), size));
}

// The next search starts after the inserted value, so a value that itself contains the marker is
// not replaced again. For example, "ask <%b%>?" with marker "<%b%>" and value "X" gives "ask X?".
std::string replacingAll(std::string text, const std::string& marker, const std::string& value) {
  for (auto at = text.find(marker); at != std::string::npos;
       at = text.find(marker, at + value.size())) {
    text.replace(at, marker.size(), value);
  }
  return text;
}

}  // namespace

// Builds the screen from the tab bar storyboard's "SearchViewController" scene and passes layout
// as the hook that arranges its views.
std::shared_ptr<SearchViewController> SearchViewController::instantiate() {
  return instantiateScene<SearchViewController>(
      kTabBarStoryboard, "SearchViewController",
      std::function<void(ui::NibBuilder&, SearchViewController&)>(layout));
}

// This is the instance the weak references in delayed and observer callbacks point to.
std::shared_ptr<SearchViewController> SearchViewController::sharedScreen() {
  return std::static_pointer_cast<SearchViewController>(sharedController());
}

// This writes the criterion that viewDidLoad later reads for the criteria view, so it is meant to
// run before the view loads. For serialNo, both the screen view and the journey line are
// "SearchResultSerial".
void SearchViewController::configure(const std::optional<std::string>& companyId,
                                     std::optional<SearchCriteriaOptions> searchCriteriaOption) {
  output->companyId = companyId;
  output->searchCriteriaOption = searchCriteriaOption;
  screenName = screenNameFor(searchCriteriaOption);
  AnalyticsService::shared().logScreenView(screenName);
  journey(screenName);
}

// --- Life cycle ---

void SearchViewController::awakeFromNib() {
  MainViewController::awakeFromNib();
  // The configurator runs here, before viewDidLoad, which dereferences output without a check.
  SearchViewConfigurator::shared().configure(*this);
}

void SearchViewController::viewDidLoad() {
  MainViewController::viewDidLoad();
  auto& interactor = *output;
  interactor.loadSettings();
  interactor.searchView = searchView.get();
  if (searchView) {
    searchView->delegate = output;
    // The interactor gets the text field so it can run its own lookups on what is typed.
    if (searchView->textField) interactor.attachSearchField(*searchView->textField);
  }
  interactor.tableView = tableView.get();
  if (tableView) {
    tableView->setDataSource(output);
    tableView->setDelegate(output);
    tableView->reloadData();
  }
  interactor.serialNumberCheckInAnywayView = serialNumberCheckInAnywayView.get();
  if (searchCriteriaView) {
    std::weak_ptr<SearchViewController> weak = sharedScreen();
    // If no criterion was configured, the criteria view shows unit number. Its back action is
    // posted to the main queue and dropped if the screen has been released.
    searchCriteriaView->configure(
        interactor.searchCriteriaOption.value_or(SearchCriteriaOptions::unitNo), [weak] {
          platform::dispatch::mainQueue().async([weak] {
            if (auto self = weak.lock()) self->goBack();
          });
        });
  }
  if (serialNumberCheckInAnywayView) {
    // The no-match panel starts hidden, and only showNoMatch reveals it.
    serialNumberCheckInAnywayView->setHidden(true);
    serialNumberCheckInAnywayView->layer()->setCornerRadius(10);
  }
  if (searchView && searchView->textField) {
    searchView->textField->setPlaceholder(localized("Search", "Search"));
  }
  setUpPanel();
  wireActions();
}

void SearchViewController::setUpPanel() {
  // Authorization is read once per load, and showNoMatch uses this cached value to decide whether
  // the add-equipment option appears.
  addEquipmentAvailable = AppManager::shared().isActivityAuthorized("AddEquipment");
  for (const auto* row : {&one, &two, &three, &four}) {
    if (*row) (*row)->layer()->setCornerRadius(17.5);
  }
  // Both radios start out selected. showNoMatch, checkInAnyway and addNewEquipment later leave
  // exactly one selected.
  setRadio(optionOneImageView, true);
  setRadio(optionTwoImageView, true);
  // The rows take the colours of the criteria they search by.
  const std::pair<const Outlet<ui::UIView>*, const Outlet<ui::UILabel>*> rows[] = {
      {&one, &lblProductCategory},
      {&two, &lblProductLine},
      {&three, &lblManufacture},
      {&four, &lblModel}};
  const SearchCriteriaOptions criteria[] = {
      SearchCriteriaOptions::ProductCategories, SearchCriteriaOptions::ProductLine,
      SearchCriteriaOptions::Manufacturer, SearchCriteriaOptions::Model};
  for (std::size_t i = 0; i < 4; ++i) {
    if (*rows[i].first) (*rows[i].first)->setBackgroundColor(symbolBackgroundColor(criteria[i]));
    if (*rows[i].second) (*rows[i].second)->setTextColor(symbolLabelColor(criteria[i]));
  }
  // The tick order matches the indices 0 to 3 in goToProductSearch's table, which relies on this
  // array being filled here first.
  tickArray = {tickOne.get(), tickTwo.get(), tickThree.get(), tickFour.get()};
  scaleFont(lblNoMatchFoundTitle, 16);
  for (const auto* label : {&lblProductCategory, &lblProductLine, &lblManufacture, &lblModel}) {
    scaleFont(*label, 12);
  }
  for (const auto* label :
       {&lblProductCategoryTitle, &lblProdductLineTitle, &lblManufactureTitle, &lblModelTitle,
        &lblCheckInAnyway, &lblAddEquipment, &lblSelectCriteria, &labelSerialNumberNotPresent}) {
    scaleFont(*label, 16);
  }
  if (lblProductCategoryTitle) {
    lblProductCategoryTitle->setText(localized("ProductCategory", "Product Category"));
  }
  if (lblProdductLineTitle) lblProdductLineTitle->setText(localized("ProductLine", "Product Line"));
  if (lblManufactureTitle) lblManufactureTitle->setText(localized("Manufacturer", "Manufacturer"));
  if (lblModelTitle) lblModelTitle->setText(localized("Model", "Model"));
}

void SearchViewController::viewWillAppear(bool animated) {
  MainViewController::viewWillAppear(animated);
  auto& manager = AppManager::shared();
  // The flag is cleared so that a later appearance does not reset the panel or the search text
  // again.
  if (manager.isNewSerialNumber) {
    // Back from a check-in the product picker started.
    manager.isNewSerialNumber = false;
    if (serialNumberCheckInAnywayView) serialNumberCheckInAnywayView->setHidden(true);
    if (searchView) searchView->showText("");
  }
  // This is a one-shot request. It is cleared before the lookup so that a reappearance during the
  // lookup does not repeat it.
  if (lookUpOnReturn) {
    lookUpOnReturn = false;
    output->lookUpAgain();
  }
  // The keyboard is raised only while the no-match panel is hidden, so it does not cover the
  // panel's options.
  if (serialNumberCheckInAnywayView && serialNumberCheckInAnywayView->isHidden() && searchView &&
      searchView->textField) {
    searchView->textField->becomeFirstResponder();
  }
  output->reloadTableView();
}

void SearchViewController::viewDidAppear(bool animated) {
  MainViewController::viewDidAppear(animated);
  // Observers are added on every appearance and removed in viewDidDisappear, so only a visible
  // screen reacts. networkIsReachable is then called once directly so the bar and table start
  // current.
  addObservers();
  networkIsReachable();
}

void SearchViewController::addObservers() {
  auto& center = platform::NotificationCenter::defaultCenter();
  std::weak_ptr<SearchViewController> weak = sharedScreen();
  const auto observe = [&](const char* name, void (SearchViewController::*handler)()) {
    observeOnMainQueue(center, name, weak, handler, this);
  };
  observe(NotificationName::networkReachable, &SearchViewController::networkIsReachable);
  observe(NotificationName::networkNotReachable, &SearchViewController::networkIsNotReachable);
  // The start and the end of an offline sync are handled the same way, by redrawing the navigation
  // bar.
  observe(NotificationName::offlineSyncCompleted, &SearchViewController::offlineSyncUpdate);
  observe(NotificationName::offlineSyncStarted, &SearchViewController::offlineSyncUpdate);
}

void SearchViewController::viewDidDisappear(bool animated) {
  MainViewController::viewDidDisappear(animated);
  platform::NotificationCenter::defaultCenter().removeObservers(this);
}

void SearchViewController::didReceiveMemoryWarning() {
  MainViewController::didReceiveMemoryWarning();
  logMemoryWarning(className(), "185");
}

// --- Navigation bar and network ---

void SearchViewController::setNavigationBar(const std::string&, bool, bool, bool) {
  // The arguments are ignored, so every caller gets the localized "Search Results" title with the
  // same three flags.
  MainViewController::setNavigationBar(localized("SearchResults", "Search Results"), true, true,
                                       false);
}

void SearchViewController::networkIsReachable() {
  setNavigationBar("", true, true, false);
  output->reloadTableView();
}

void SearchViewController::offlineSyncUpdate() { setNavigationBar("", true, true, false); }

void SearchViewController::goBack() {
  // With the unit-number criterion, the event logged is "SearchResultUnitBackClick".
  logEvent(screenName + "BackClick");
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void SearchViewController::logEvent(const std::string& name) const {
  AnalyticsService::shared().logEvent(name, screenName);
}

// --- No-match panel ---

void SearchViewController::showBarcodeNoMatch(const std::string& barcode) {
  // If the localized text lacks the marker, it is shown unchanged. Otherwise barcode "123" yields
  // "Do you wish to consider 123 as a serial #…".
  showNoMatch(replacingAll(localized("SelectBarcodeAction",
                                     "Do you wish to consider <%barcode%> as a serial # and "
                                     "proceed? Please select an appropriate option below:"),
                           "<%barcode%>", barcode),
              barcode);
}

void SearchViewController::showSerialNumberNoMatch(const std::string& serialNumber) {
  // A serial number "A9" gives "Please select an action for serial # A9".
  showNoMatch(
      localized("PleaseSelectAction", "Please select an action for serial #") + " " + serialNumber,
      serialNumber);
}

void SearchViewController::showNoMatch(const std::string& message, const std::string& searched) {
  // The add-equipment row is collapsed first and reopened to 100 only when the activity is
  // authorized, so unauthorized users never see it.
  if (addEquipmentViewLayoutConstraint) addEquipmentViewLayoutConstraint->setConstant(0);
  if (lblSelectCriteria) lblSelectCriteria->setText(localized("SelectCriteria", "Select Criteria"));
  if (lblNoMatchFoundTitle) {
    lblNoMatchFoundTitle->setText(localized("NoMatchFound", "No match found!"));
  }
  if (tickOne) tickOne->setHidden(true);
  // With authorization, the check-in radio is selected and the criteria area opens to 200. Without
  // it, the message argument is unused and the fixed text ends with the searched value.
  if (addEquipmentAvailable) {
    setRadio(optionTwoImageView, false);
    setRadio(optionOneImageView, true);
    if (labelSerialNumberNotPresent) labelSerialNumberNotPresent->setText(message);
    if (lblAddEquipment) {
      lblAddEquipment->setText(
          localized("AddNewEquipmentWithNewSerialNum", "Add New Equipment with this Serial #"));
    }
    if (lblCheckInAnyway) {
      lblCheckInAnyway->setText(localized("CheckInWithSerialNum", "Check-In with the Serial #"));
    }
    if (addEquipmentViewLayoutConstraint) addEquipmentViewLayoutConstraint->setConstant(100);
    if (criatariaViewLayoutConstraint) criatariaViewLayoutConstraint->setConstant(200);
  } else if (labelSerialNumberNotPresent) {
    // Without the add-equipment activity the message ends with the searched text.
    labelSerialNumberNotPresent->setText(
        localized("PleaseSelectAppropriateOption",
                  "Please select an appropriate option below to perform a \xE2\x80\x98"
                  "Check-In\xE2\x80\x99 anyway with the Serial #") +
        " " + searched);
  }
  if (serialNumberCheckInAnywayView) {
    serialNumberCheckInAnywayView->setHidden(false);
    // A layout pass is requested so that the new constraint constants take effect along with the
    // now visible panel.
    serialNumberCheckInAnywayView->setNeedsLayout();
  }
}

void SearchViewController::checkInAnyway() {
  setRadio(optionOneImageView, true);
  setRadio(optionTwoImageView, false);
  // Check-in anyway shows the criteria rows again at 200 and restores their heading, which undoes
  // what addNewEquipment collapsed.
  if (criatariaViewLayoutConstraint) criatariaViewLayoutConstraint->setConstant(200);
  if (lblSelectCriteria) lblSelectCriteria->setText(localized("SelectCriteria", "Select Criteria"));
  if (serialNumberCheckInAnywayView) serialNumberCheckInAnywayView->setNeedsLayout();
  journey("Selected check In anyway");
  logEvent("CheckInAnywayClick");
}

void SearchViewController::addNewEquipment() {
  setRadio(optionOneImageView, false);
  setRadio(optionTwoImageView, true);
  // The criteria area is collapsed and its heading cleared, because adding equipment goes straight
  // to its own screen.
  if (criatariaViewLayoutConstraint) criatariaViewLayoutConstraint->setConstant(0);
  if (lblSelectCriteria) lblSelectCriteria->setText("");
  if (serialNumberCheckInAnywayView) serialNumberCheckInAnywayView->setNeedsLayout();
  std::weak_ptr<SearchViewController> weak = sharedScreen();
  platform::dispatch::mainQueue().asyncAfter(kAddEquipmentDelay, [weak] {
    // The routing happens only if the screen and its router still exist after the delay. It uses
    // the field's text at that moment, or an empty string.
    auto self = weak.lock();
    if (!self || !self->router) return;
    const auto field = self->searchView ? self->searchView->textField.get() : nullptr;
    self->router->showAddEquipment(*self, field ? field->text().value_or("") : "");
  });
  journey("Selected add new equipment");
  logEvent("AddNewEquipmentClick");
}

void SearchViewController::removeSerialNumberCheckInView() {
  logEvent("RemoveSerialNumberClick");
  if (serialNumberCheckInAnywayView) serialNumberCheckInAnywayView->setHidden(true);
}

void SearchViewController::goToProductSearch(SearchCriteriaOptions criterion) {
  struct Row {
    SearchCriteriaOptions criterion;
    const char* event;
    std::size_t tick;
    const char* journey;
  };
  static constexpr Row rows[] = {
      {SearchCriteriaOptions::ProductCategories, "ProductCategoriesSelected", 0,
       "Selected product category search"},
      {SearchCriteriaOptions::ProductLine, "ProductLinesSelected", 1,
       "Selected product line search"},
      {SearchCriteriaOptions::Manufacturer, "ManufacturersSelected", 2,
       "Selected manufacture search"},
      {SearchCriteriaOptions::Model, "ModelsSelected", 3, "Selected model search"},
  };
  // A criterion not in the table does nothing. A matched one logs its event, opens the picker with
  // the current search text, and shows only its own tick.
  for (const auto& row : rows) {
    if (row.criterion != criterion) continue;
    logEvent(row.event);
    const auto field = searchView ? searchView->textField.get() : nullptr;
    const auto text = field ? field->text().value_or("") : "";
    if (router) router->showProductPicker(*this, text, criterion);
    for (std::size_t i = 0; i < tickArray.size(); ++i) {
      if (tickArray[i]) tickArray[i]->setHidden(i != row.tick);
    }
    journey(row.journey);
  }
}

// --- Interactor's calls ---

void SearchViewController::showLoader() {
  std::weak_ptr<SearchViewController> weak = sharedScreen();
  // The overlay change is posted to the main queue and skipped if the screen has been released by
  // then.
  platform::dispatch::mainQueue().async([weak] {
    if (auto self = weak.lock()) tallowmere::showLoader(*self, true);
  });
}

void SearchViewController::hideLoader() {
  std::weak_ptr<SearchViewController> weak = sharedScreen();
  platform::dispatch::mainQueue().async([weak] {
    if (auto self = weak.lock()) tallowmere::showLoader(*self, false);
  });
}

void SearchViewController::showFailurePopup(const std::string& title, const std::string& message) {
  // The popup's result is ignored, so closing it only dismisses it.
  showSubmitFailurePopup(sharedScreen(), title, message, [](std::optional<bool>) {});
}

void SearchViewController::showUnitConfiguration(const std::string& companyId,
                                                 const std::string& unitNo,
                                                 const std::string& serialNo) {
  // Without a router, the interactor's request is silently dropped, and the same holds for
  // showEquipmentsByCustomer.
  if (router) router->showUnitConfiguration(*this, companyId, unitNo, serialNo);
}

void SearchViewController::showEquipmentsByCustomer(const std::string& companyId,
                                                    const std::string& customerNo) {
  if (router) router->showEquipmentsByCustomer(*this, companyId, customerNo);
}

}  // namespace tallowmere
