/*
 * Builds and runs the home dashboard as a chain of view, interactor, presenter and router. The
 * configurator gives the view its router and interactor, points the interactor at a presenter, and
 * points the presenter weakly back at the view. The view sends taps and table work to the
 * interactor, and the presenter relays selections back to the view. The view then asks the router
 * to push a search screen, the scanner or an equipment list, or to perform the service-centre
 * segue. The view also supplies a code layout, listens for network, sync and equipment-history
 * notices, and starts the forms engine for a pending equipment-history unit.
 */
#include "app/shell/DashboardViewController.h"

#include "app/company/ChangeServiceCenterViewController.h"
#include "app/company/ChangeServiceCenterViewInteractor.h"
#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/FormsLaunch.h"
#include "app/core/LogManager.h"
#include "app/equipment/EquipmentsByCustomerViewController.h"
#include "app/model/CoreDataManager.h"
#include "app/scan/SerialNumberScannerViewController.h"
#include "app/search/RecentSearchCell.h"
#include "app/search/SearchCriteriaCell.h"
#include "app/search/SearchViewController.h"
#include "app/shell/ConfigurationSwitches.h"
#include "app/shell/NotificationNames.h"
#include "app/shell/ScreenLogging.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/StoryboardScene.h"
#include "app/ui/Utils.h"
#include "app/ui/ViewExtensions.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIStoryboardSegue.h"
#include "platform/ui/UITableView.h"

namespace tallowmere {

namespace ui = platform::ui;

namespace {

constexpr const char* kHomeScreen = "Home";
constexpr const char* kChangeServiceCenterSegue = "changeServiceCenter";

// journey writes to the user event log, and event sends to analytics tagged with the Home screen
// name.
void journey(const std::string& line) { LogManager::shared().logUserEvent(line); }
void event(const std::string& name) { AnalyticsService::shared().logEvent(name, kHomeScreen); }

// Does nothing without a navigation stack or a screen; otherwise the bar is made visible and the
// screen is pushed animated.
void push(ui::UIViewController& source, std::shared_ptr<ui::UIViewController> screen) {
  auto navigation = source.navigationController();
  if (!navigation || !screen) return;
  navigation->setNavigationBarHidden(false);
  navigation->pushViewController(std::move(screen), true);
}

// Returns null when the source has no navigation, so no search screen is built that could never be
// shown; configure runs only if instantiate gave a screen.
std::shared_ptr<SearchViewController> searchScreen(ui::UIViewController& source,
                                                   const std::string& company,
                                                   SearchCriteriaOptions criterion) {
  if (!source.navigationController()) return nullptr;
  auto search = SearchViewController::instantiate();
  if (search) search->configure(company, criterion);
  return search;
}

}  // namespace

// --- Router ---

void DashboardViewRouter::showSearchForCriterion(Source& source, const std::string& company,
                                                 SearchCriteriaOptions criterion) {
  // push ignores a null search, so a source outside a navigation stack simply does nothing.
  push(source, searchScreen(source, company, criterion));
}

void DashboardViewRouter::showBarcodeScanner(Source& source) {
  auto scanner = SerialNumberScannerViewController::instantiate();
  // Pushes only when instantiate yields the scanner class itself, and only when the source sits in
  // a navigation stack.
  if (!std::dynamic_pointer_cast<SerialNumberScannerViewController>(scanner)) return;
  if (auto navigation = source.navigationController())
    navigation->pushViewController(scanner, true);
}

void DashboardViewRouter::showRecentSearch(Source& source, const std::string& company,
                                           const std::string& customerId, const std::string& unitNo,
                                           const RecentSearchResult& entry) {
  // Unit, customer and barcode entries reopen the search screen and replay the entry, a
  // customer-unit entry opens the equipment list for that customer and unit, and cycle-count
  // entries are ignored.
  switch (entry.recentSearchType) {
    case RecentSearchType::unit:
    case RecentSearchType::customer:
    case RecentSearchType::barcode: {
      // Barcode entries keep the barcode criterion; unit and customer entries both open under the
      // unit-number criterion.
      const auto criterion = entry.recentSearchType == RecentSearchType::barcode
                                 ? SearchCriteriaOptions::barcodeScan
                                 : SearchCriteriaOptions::unitNo;
      auto search = searchScreen(source, company, criterion);
      if (!search) return;
      // searchRecent runs on the search's output before the screen is pushed.
      search->output->searchRecent(entry);
      push(source, search);
      return;
    }
    case RecentSearchType::customerUnit: {
      // Checked before instantiating, so no list is built for a source outside a navigation stack.
      if (!source.navigationController()) return;
      auto list = EquipmentsByCustomerViewController::instantiate();
      if (!list) return;
      list->setSearchContext(company, customerId, unitNo);
      push(source, list);
      return;
    }
    case RecentSearchType::cycleCount:
      return;
  }
}

void DashboardViewRouter::showChangeServiceCenter(Source& source) {
  // The segue is registered in DashboardViewController::instantiate, and
  // prepareChangeServiceCenter fills in its destination.
  source.performSegue(kChangeServiceCenterSegue, nullptr);
}

void DashboardViewRouter::prepareChangeServiceCenter(ui::UIStoryboardSegue& segue,
                                                     const std::string& company,
                                                     const std::string& serviceCenter) {
  // prepare runs for every segue, so any other identifier or destination class is left alone.
  if (segue.identifier() != kChangeServiceCenterSegue) return;
  auto destination =
      std::dynamic_pointer_cast<ChangeServiceCenterViewController>(segue.destination());
  if (!destination) return;
  // The picker receives the current company and service centre through its output.
  destination->output->company = company;
  destination->output->serviceCenter = serviceCenter;
}

void DashboardViewRouter::showSearchForSerialNumber(Source& source, const std::string& text) {
  // A saved user with no default company searches with an empty company string.
  const auto company = AppManager::shared().loadSavedUser().defaultCompany.value_or("");
  auto search = searchScreen(source, company, SearchCriteriaOptions::serialNo);
  if (!search) return;
  search->output->searchSerialNumber(text);
  push(source, search);
}

void DashboardViewRouter::showSearchForBarcode(Source& source, const std::string& text) {
  const auto company = AppManager::shared().loadSavedUser().defaultCompany.value_or("");
  auto search = searchScreen(source, company, SearchCriteriaOptions::barcodeScan);
  if (!search) return;
  search->output->searchBarcode(text);
  push(source, search);
}

// --- Presenter ---

void DashboardViewPresenter::didSelectSearchCriteria(const std::string& company,
                                                     SearchCriteriaOptions criterion) {
  // The presenter holds the view weakly, so selections made after the view is gone are dropped.
  if (auto view = output.lock()) view->didSelectSearchCriteria(company, criterion);
}
void DashboardViewPresenter::didSelectRecentSearch(const RecentSearchResult& entry) {
  if (auto view = output.lock()) view->didSelectRecentSearch(entry);
}
void DashboardViewPresenter::navigateToChangeServiceCenter() {
  if (auto view = output.lock()) view->navigateToChangeServiceCenter();
}

// --- Configurator ---

DashboardViewConfigurator& DashboardViewConfigurator::shared() {
  // A single configurator serves every dashboard; configure keeps nothing in it between calls.
  static DashboardViewConfigurator configurator;
  return configurator;
}

void DashboardViewConfigurator::configure(DashboardViewController& viewController) {
  // Each configure call replaces router and output, so a second call gives the view a fresh chain.
  viewController.router = std::make_shared<DashboardViewRouter>();
  auto presenter = std::make_shared<DashboardViewPresenter>();
  // shared_from_this needs the view already owned by a shared_ptr; the presenter's link is weak,
  // locked before each call, so it does not keep the view alive.
  presenter->output =
      std::static_pointer_cast<DashboardViewController>(viewController.shared_from_this());
  auto interactor = std::make_shared<DashboardViewInteractor>();
  interactor->output = presenter;
  viewController.output = interactor;
}

// --- View ---

std::shared_ptr<ui::UIViewController> DashboardViewController::instantiate() {
  // The dashboard's segue leads to the service-centre picker, which lives in its storyboard.
  static std::once_flag registered;
  // Registered once: the picker's scenes and the show segue changeServiceCenter from the dashboard
  // scene, which showChangeServiceCenter performs.
  std::call_once(registered, [] {
    using platform::ui::UIStoryboard;
    ChangeServiceCenterViewController::registerScenes();
    UIStoryboard::registerSegue(kTabBarStoryboard, "DashboardViewController", "changeServiceCenter",
                                UIStoryboard::Segue::show("ChangeServiceCenterViewController"));
  });
  return instantiateSceneOrPlain<DashboardViewController>(
      kTabBarStoryboard, "DashboardViewController",
      std::function<void(platform::ui::NibBuilder&, DashboardViewController&)>(
          DashboardViewController::layout));
}

// Lays the dashboard out from the main screen's bounds. Example: a 375 by 667 screen gives tables
// (667 − 200) / 2 = 233.5 high, so criteria spans 100 to 333.5, the recent label sits at 341.5 and
// the recent table runs from 369.5 to 603.
void DashboardViewController::layout(ui::NibBuilder& nib, DashboardViewController& dashboard) {
  const auto bounds = ui::UIScreen::main().bounds();
  const auto width = bounds.size.width;
  auto root = nib.make<ui::UIView>(bounds);
  root->setBackgroundColor(ui::UIColor::white());
  auto company = nib.make<ui::UILabel>(ui::CGRect{{16, 16}, {width - 72, 44}});
  company->setNumberOfLines(0);
  auto edit = nib.make<ui::UIImageView>(ui::CGRect{{width - 48, 24}, {28, 28}});
  edit->setImage(ui::UIImage::named("edit_icon"));
  auto searchBy = nib.make<ui::UILabel>(ui::CGRect{{16, 72}, {width - 32, 24}});
  const auto tableHeight = (bounds.size.height - 200) / 2;
  auto criteria = nib.make<ui::UITableView>(ui::CGRect{{0, 100}, {width, tableHeight}});
  criteria->setTag(0);
  criteria->registerClass(SearchCriteriaCell::reuseIdentifier,
                          [] { return std::make_shared<SearchCriteriaCell>(); });
  auto recentLabel = nib.make<ui::UILabel>(ui::CGRect{{16, 108 + tableHeight}, {width - 32, 24}});
  auto recent = nib.make<ui::UITableView>(ui::CGRect{{0, 136 + tableHeight}, {width, tableHeight}});
  recent->setTag(1);
  recent->registerNib(RecentSearchCell::nib(), RecentSearchCell::reuseIdentifier);
  for (const auto& view : std::vector<std::shared_ptr<ui::UIView>>{company, edit, searchBy,
                                                                   criteria, recentLabel, recent}) {
    root->addSubview(view);
  }
  dashboard.companyLbl = company;
  dashboard.editServiceCenterImageView = edit;
  dashboard.searchByLbl = searchBy;
  dashboard.recentSearchesLbl = recentLabel;
  dashboard.searchCriteriaTableView = criteria;
  dashboard.recentSearchesTableView = recent;
  dashboard.setView(root);
}

void DashboardViewController::awakeFromNib() {
  MainViewController::awakeFromNib();
  // Configured here for storyboard-built views; viewDidLoad configures again only when output is
  // still empty, so a view built in code also gets a chain.
  DashboardViewConfigurator::shared().configure(*this);
}

void DashboardViewController::viewDidLoad() {
  MainViewController::viewDidLoad();
  if (!output) DashboardViewConfigurator::shared().configure(*this);
  // Both tables are handed to the interactor before any criteria or recent searches load.
  output->setTableView(searchCriteriaTableView.get());
  output->setTableView(recentSearchesTableView.get());
  // The tap closure captures only a weak reference, so the gesture does not keep the dashboard
  // alive.
  auto weak = weakDashboard();
  if (editServiceCenterImageView) {
    addTapGesture(*editServiceCenterImageView, weak, [weak](ui::UIGestureRecognizer&) {
      if (auto self = weak.lock()) self->changeServiceCenter();
    });
  }
  auto& manager = AppManager::shared();
  // Company and service centre are set and shown only for a signed-in user; otherwise the label is
  // left as it is.
  if (manager.isUserSignedIn(false)) {
    const auto user = manager.loadSavedUser();
    output->setCompanyAndServiceCenter(user.defaultCompany, user.defaultServCenter,
                                       user.defaultServCenterDesc);
    showCompanyAndServiceCenter(user.defaultCompany, user.defaultServCenter,
                                user.defaultServCenterDesc);
  }
  output->loadSearchCriteria();
  // Fonts are rescaled through Utils::scaled, with 16 for the company label and 14 for both
  // headings, each only if its outlet exists.
  if (companyLbl) companyLbl->setFont(Utils::scaled(companyLbl->font(), 16));
  for (const auto& label : {searchByLbl.get(), recentSearchesLbl.get()}) {
    if (label) label->setFont(Utils::scaled(label->font(), 14));
  }
  auto& texts = CoreDataManager::shared();
  if (recentSearchesLbl) {
    // Headings take localized texts, with English fallbacks.
    recentSearchesLbl->setText(texts.localizedText("RecentSearches", "Recent Searches"));
  }
  if (searchByLbl) searchByLbl->setText(texts.localizedText("SearchBy", "Search by"));
  // Runs after the edit icon's tap is wired, so a branch restriction can still remove the icon.
  applyConfiguration();
  addObservers();
}

void DashboardViewController::applyConfiguration() {
  applyConfigurationSwitches();
  const auto entries =
      AppManager::configurationEntries(AppManager::storedConfiguration(), "BranchRestriction");
  // Without a BranchRestriction entry or value the edit icon stays; only the exact string "true"
  // removes it, with its constraints taken off first.
  if (entries.empty() || !entries.front().value) return;
  if (*entries.front().value == "true" && editServiceCenterImageView) {
    removeAllConstraints(*editServiceCenterImageView);
    editServiceCenterImageView->removeFromSuperview();
  }
}

void DashboardViewController::addObservers() {
  auto& center = platform::NotificationCenter::defaultCenter();
  auto weak = weakDashboard();
  // Some posters (the forms engine) are on queues of their own: handle on the main queue.
  // An observer whose dashboard has gone takes itself out at the next notice.
  auto observe = [&](const char* name, void (DashboardViewController::*handler)()) {
    // The token sits in a shared_ptr that the handler itself captures, so the handler can remove
    // its own registration once the dashboard is gone.
    auto token = std::make_shared<platform::ObserverToken>();
    *token = center.addObserver(name, [weak, handler, token](const platform::Notification&) {
      if (weak.expired()) {
        platform::NotificationCenter::defaultCenter().removeObserver(*token);
        return;
      }
      // weak is checked again on the main queue, since the dashboard may go away between the
      // notice and the hop.
      platform::dispatch::mainQueue().async([weak, handler] {
        if (auto self = weak.lock()) ((*self).*handler)();
      });
    });
  };
  observe(NotificationName::networkReachable, &DashboardViewController::networkIsReachable);
  observe(NotificationName::networkNotReachable, &DashboardViewController::networkIsNotReachable);
  observe(NotificationName::launchEquipmentHistory, &DashboardViewController::showEquipmentHistory);
  observe(NotificationName::offlineSyncCompleted, &DashboardViewController::offlineSyncUpdate);
  // Sync start and sync completion both only rebuild the home bar.
  observe(NotificationName::offlineSyncStarted, &DashboardViewController::offlineSyncUpdate);
}

void DashboardViewController::viewWillAppear(bool animated) {
  MainViewController::viewWillAppear(animated);
  output->loadRecentSearches();
  // A unit left pending for equipment history is launched again each time the dashboard reappears.
  if (!AppManager::shared().unitNumberForEquipmentHistory.get().empty()) showEquipmentHistory();
}

void DashboardViewController::setHomeBar() {
  // Also called on reachability and sync notices, so the bar is rebuilt under the same localized
  // title.
  setNavigationBar(CoreDataManager::shared().localizedText("Home", "Home"), false, true, false);
}

void DashboardViewController::viewDidAppear(bool animated) {
  MainViewController::viewDidAppear(animated);
  // Each appearance logs a screen view and a journey line, then rebuilds the bar.
  AnalyticsService::shared().logScreenView(kHomeScreen);
  journey(kHomeScreen);
  setHomeBar();
}

void DashboardViewController::showCompanyAndServiceCenter(
    const std::optional<std::string>& company, const std::optional<std::string>& serviceCenter,
    const std::optional<std::string>& serviceCenterDesc) {
  if (!companyLbl) return;
  // Example: company "C1", description "North" and centre "07" read "C1 North (07)"; absent parts
  // become empty but the spaces and brackets remain.
  companyLbl->setText(company.value_or("") + " " + serviceCenterDesc.value_or("") + " (" +
                      serviceCenter.value_or("") + ")");
}

void DashboardViewController::didSelectSearchCriteria(const std::string& company,
                                                      SearchCriteriaOptions criterion) {
  switch (criterion) {
    case SearchCriteriaOptions::barcodeScan:
      // Barcode scanning is skipped in offline mode and, unlike the other criteria, opens the
      // scanner rather than the search screen.
      if (AppManager::shared().isOfflineMode()) return;
      event("BarcodeScanClick");
      journey("Search By Barcode Scan # Selected");
      router->showBarcodeScanner(*this);
      return;
    case SearchCriteriaOptions::unitNo:
      event("SearchUnitClick");
      journey("Search By Unit # Selected");
      break;
    case SearchCriteriaOptions::serialNo:
      event("SearchSerialClick");
      journey("Search By Serial # Selected");
      break;
    case SearchCriteriaOptions::customerName:
      event("SearchCustomerClick");
      journey("Search By Customer Name Selected");
      break;
    // Any other criterion logs nothing and opens nothing.
    default:
      return;
  }
  router->showSearchForCriterion(*this, company, criterion);
}

void DashboardViewController::didSelectRecentSearch(const RecentSearchResult& entry) {
  // The company comes from the interactor, falling back to an empty string.
  router->showRecentSearch(*this, output->company.value_or(""), entry.customerId, entry.unitNo,
                           entry);
  event("RecentSearchListItemSelected");
  journey("Recent Search Selected With Unit # " + entry.unitNo);
}

// The tap goes through the interactor rather than straight to the segue, which is performed from
// navigateToChangeServiceCenter, the call the presenter forwards.
void DashboardViewController::changeServiceCenter() { output->changeServiceCenter(); }

void DashboardViewController::navigateToChangeServiceCenter() {
  event("ChangeCompanyServiceCenterClick");
  router->showChangeServiceCenter(*this);
}

void DashboardViewController::prepare(ui::UIStoryboardSegue& segue, ui::UIResponder* sender) {
  MainViewController::prepare(segue, sender);
  router->prepareChangeServiceCenter(segue, output->company.value_or(""),
                                     output->serviceCenter.value_or(""));
}

// Updates the interactor's state and the label together, so the next segue hands the picker the
// new choice.
void DashboardViewController::applyServiceCenterChoice(const std::string& company,
                                                       const std::string& serviceCenter,
                                                       const std::string& serviceCenterDesc) {
  output->setCompanyAndServiceCenter(company, serviceCenter, serviceCenterDesc);
  showCompanyAndServiceCenter(company, serviceCenter, serviceCenterDesc);
}

void DashboardViewController::networkIsReachable() {
  // Recent searches reload once the network is back, then the bar is rebuilt.
  output->loadRecentSearches();
  setHomeBar();
}

void DashboardViewController::offlineSyncUpdate() { setHomeBar(); }

void DashboardViewController::showEquipmentHistory() {
  auto& manager = AppManager::shared();
  auto weak = weakDashboard();
  // Until the forms user is authenticated, isQuillmoorActive is cleared and, if a unit is waiting,
  // the loader is shown; the unit stays pending for a later call.
  if (!manager.QuillmoorUserAuthenticated) {
    manager.isQuillmoorActive = false;
    if (!manager.unitNumberForEquipmentHistory.get().empty()) {
      platform::dispatch::mainQueue().async([weak] {
        if (auto self = weak.lock()) showLoader(*self, true);
      });
    }
    return;
  }
  // Hide and launch are queued in this order on the main queue, so the loader is hidden before the
  // forms engine starts.
  platform::dispatch::mainQueue().async([weak] {
    if (auto self = weak.lock()) self->hideLoader();
  });
  platform::dispatch::mainQueue().async([weak] {
    if (auto self = weak.lock()) self->launchEquipmentHistory();
  });
}

void DashboardViewController::launchEquipmentHistory() {
  auto& manager = AppManager::shared();
  auto navigation = navigationController();
  if (!navigation) {
    manager.isQuillmoorActive = false;
    return;
  }
  // With no top screen the launch is abandoned and isQuillmoorActive cleared, just as when there
  // is no navigation stack.
  if (auto top = navigation->topViewController()) {
    manager.launchForms({.unitNo = manager.unitNumberForEquipmentHistory.get(),
                         .viewController = top,
                         .launchType = AppManager::kLaunchEquipmentHistory});
  } else {
    manager.isQuillmoorActive = false;
  }
  // The pending unit is cleared whenever the navigation check passes, so viewWillAppear does not
  // launch it again.
  manager.unitNumberForEquipmentHistory.set("");
}

void DashboardViewController::hideLoader() { showLoader(*this, false); }

void DashboardViewController::didReceiveMemoryWarning() {
  MainViewController::didReceiveMemoryWarning();
  // The memory warning is logged under this class name with a fixed code.
  logMemoryWarning(className(), "117");
}

}  // namespace tallowmere
