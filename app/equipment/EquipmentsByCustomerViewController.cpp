/*
 * Builds the customer-equipment screen in code, a search bar above a table, and hands both views
 * to the interactor held in `output`, which becomes their delegate and data source. viewDidLoad
 * then shows the loader and starts the first load, and the interactor's results come back through
 * the presenter-output methods: hideLoader, showDamagedAnswer and showUnitConfiguration.
 * viewDidLoad and setSearchContext use `output` without a check, so it must already be set.
 * awakeFromNib passes the screen to the configurator before any of that runs. Every delayed block
 * holds the screen weakly and does nothing once the screen is gone.
 */
#include "app/equipment/EquipmentsByCustomerViewController.h"

#include "app/core/AnalyticsService.h"
#include "app/core/LogManager.h"
#include "app/equipment/EquipmentByCustCell.h"
#include "app/equipment/EquipmentsByCustomerViewConfigurator.h"
#include "app/equipment/EquipmentsByCustomerViewInteractor.h"
#include "app/equipment/UnitConfigurationViewController.h"
#include "app/equipment/UnitConfigurationViewInteractor.h"
#include "app/model/CoreDataManager.h"
#include "app/shell/ScreenLogging.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/SearchView.h"
#include "app/ui/StoryboardScene.h"
#include "app/ui/UnitCountDamagedPopup.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITableView.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;
// One name serves the analytics screen view, the user-event log and the back-click event.
constexpr const char* kScreenName = "CustomerEquipments";

}  // namespace

std::shared_ptr<EquipmentsByCustomerViewController>
EquipmentsByCustomerViewController::instantiate() {
  return instantiateScene<EquipmentsByCustomerViewController>(
      storyboardName, sceneIdentifier,
      std::function<void(ui::NibBuilder&, EquipmentsByCustomerViewController&)>(layout));
}

// The frames give the starting geometry of a 375 x 667 root, and the constraints below then take
// over. The table's frame top of 64 matches the constraints: 12 above the bar, 40 for the bar and
// 12 below it.
void EquipmentsByCustomerViewController::layout(ui::NibBuilder& nib,
                                                EquipmentsByCustomerViewController& screen) {
  auto root = nib.make<ui::UIView>(ui::CGRect(0, 0, 375, 667));
  root->setBackgroundColor(ui::UIColor::withWhite(0.96));
  auto search = SearchView::make(nib, ui::CGRect(16, 12, 343, 40));
  root->addSubview(search);
  screen.searchView = search;
  auto table = nib.make<ui::UITableView>(ui::CGRect(0, 64, 375, 603));
  table->setSeparatorStyle(ui::UITableView::SeparatorStyle::none);
  table->setBackgroundColor(ui::UIColor::clear());
  table->setEstimatedRowHeight(150);
  // The identifier must match the one cellForRowAt dequeues with, or the interactor falls back to
  // unconfigured cells.
  table->registerNib(EquipmentByCustCell::nib(), EquipmentByCustCell::identifier);
  root->addSubview(table);
  screen.tableView = table;
  // The bar spans the width and the list the rest of the screen.
  search->setTranslatesAutoresizingMaskIntoConstraints(false);
  table->setTranslatesAutoresizingMaskIntoConstraints(false);
  // The bar is inset 16 on each side, so a 375-wide root gives 375 - 32 = 343, the frame's width.
  // The table runs from 12 below the bar to the root's bottom.
  ui::NSLayoutConstraint::activate({
      search->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 16),
      search->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -16),
      search->topAnchor().constraintEqualTo(root->topAnchor(), 12),
      search->heightAnchor().constraintEqualToConstant(40),
      table->leadingAnchor().constraintEqualTo(root->leadingAnchor()),
      table->trailingAnchor().constraintEqualTo(root->trailingAnchor()),
      table->topAnchor().constraintEqualTo(search->bottomAnchor(), 12),
      table->bottomAnchor().constraintEqualTo(root->bottomAnchor()),
  });
  screen.setView(root);
}

std::shared_ptr<EquipmentsByCustomerViewController>
EquipmentsByCustomerViewController::sharedScreen() {
  // The cast is unchecked, so this relies on sharedController() returning this screen.
  return std::static_pointer_cast<EquipmentsByCustomerViewController>(sharedController());
}

std::weak_ptr<EquipmentsByCustomerViewPresenterOutput>
EquipmentsByCustomerViewController::presenterOutput() {
  // The presenter gets only a weak handle, so it never keeps the screen alive.
  return std::shared_ptr<EquipmentsByCustomerViewPresenterOutput>(sharedScreen());
}

void EquipmentsByCustomerViewController::awakeFromNib() {
  MainViewController::awakeFromNib();
  EquipmentsByCustomerViewConfigurator::shared().configure(*this);
}

void EquipmentsByCustomerViewController::viewDidLoad() {
  MainViewController::viewDidLoad();
  // The thumbnail flag is read before loadData so that the first rows drawn already use it.
  output->readThumbSource();
  // A missing outlet skips only its own wiring. The interactor keeps the views weakly.
  if (const auto search = searchView.get()) {
    output->searchView = search;
    search->delegate = output;
    if (search->textField) {
      search->textField->setDelegate(output);
      search->textField->setPlaceholder(
          CoreDataManager::shared().localizedText("Search", "Search"));
    }
  }
  if (const auto table = tableView.get()) {
    output->tableView = table;
    table->setPrefetchDataSource(output);
    table->setDataSource(output);
    table->setDelegate(output);
  }
  // The loader goes up before the load. The load's completion takes it down through hideLoader,
  // online after the first page or its failure, offline after the kept rows are drawn.
  showLoader(*this, true);
  output->loadData();
}

void EquipmentsByCustomerViewController::viewWillAppear(bool animated) {
  MainViewController::viewWillAppear(animated);
  // Each appearance redraws every cell. The kept mark is read from the store per cell, so a unit
  // kept on the configuration screen shows its mark on return.
  output->reloadTableView();
}

void EquipmentsByCustomerViewController::viewDidAppear(bool animated) {
  MainViewController::viewDidAppear(animated);
  analyticsService().logScreenView(kScreenName);
  LogManager::shared().logUserEvent(kScreenName);
}

void EquipmentsByCustomerViewController::didReceiveMemoryWarning() {
  MainViewController::didReceiveMemoryWarning();
  logMemoryWarning(className(), "104");
}

// The arguments are ignored: the title is always the localized "Customer Equipments", with back
// and menu shown and troubleshoot hidden.
void EquipmentsByCustomerViewController::setNavigationBar(const std::string&, bool, bool, bool) {
  MainViewController::setNavigationBar(
      CoreDataManager::shared().localizedText("CustomerEquipments", "Customer Equipments"), true,
      true, false);
}

void EquipmentsByCustomerViewController::goBack() {
  MainViewController::goBack();
  analyticsService().logEvent("CustomerEquipmentsBackClick", kScreenName);
  // The screen pops itself only when it sits in a navigation stack.
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void EquipmentsByCustomerViewController::setSearchContext(const std::string& companyId,
                                                          const std::string& customerNo,
                                                          const std::string& searchText) {
  // loadData reads these values, so they must be in place before viewDidLoad runs.
  output->companyId = companyId;
  output->customerNo = customerNo;
  output->searchText = searchText;
  // The text reaches the field half a second later. The block checks searchView, so a field not
  // yet in place is skipped rather than touched.
  platform::dispatch::mainQueue().asyncAfter(
      std::chrono::duration<double>(0.5),
      [weak = std::weak_ptr<EquipmentsByCustomerViewController>(sharedScreen()), searchText] {
        const auto screen = weak.lock();
        if (screen && screen->searchView) screen->searchView->showText(searchText);
      });
}

void EquipmentsByCustomerViewController::hideLoader() {
  // Interactor callbacks may call this from any queue, so the loader is always taken down on the
  // main queue.
  platform::dispatch::mainQueue().async(
      [weak = std::weak_ptr<EquipmentsByCustomerViewController>(sharedScreen())] {
        if (const auto screen = weak.lock()) showLoader(*screen, false);
      });
}

void EquipmentsByCustomerViewController::showDamagedAnswer() {
  showUnitCountDamagedPopup(sharedScreen());
}

void EquipmentsByCustomerViewController::showUnitConfiguration(const std::string& companyId,
                                                               const std::string& unitNo,
                                                               const std::string& serialNo) {
  // With no navigation controller, or a scene that is not a UnitConfigurationViewController, the
  // tap does nothing.
  const auto navigation = navigationController();
  if (!navigation) return;
  auto unit = std::dynamic_pointer_cast<UnitConfigurationViewController>(
      UnitConfigurationViewController::instantiate());
  if (!unit) return;
  navigation->setNavigationBarHidden(false);
  // The unit screen is given its unit before it is pushed, with the customer-name search
  // criterion.
  unit->output->loadEquipmentByUnit(companyId, unitNo, serialNo,
                                    SearchCriteriaOptions::customerName, true);
  navigation->pushViewController(unit, true);
}

}  // namespace tallowmere
