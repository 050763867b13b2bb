/*
 * Runs the Manage Offline Data screen: a table of kept units above a CLEAR ALL DATA button whose
 * height constraint drops to zero when the button is hidden. awakeFromNib wires the module through
 * the configurator. viewDidLoad then connects the interactor to the table and has it load the
 * offline units, and viewWillAppear shows the button only when the interactor has results. The
 * button asks a yes/no question and, on yes, has the interactor clear everything. The interactor
 * calls back through the presenter to open a unit, confirm a single delete or collapse the button.
 * Closures capture the screen weakly.
 */
#include "app/settings/ManageOfflineDataViewController.h"

#include "app/core/AnalyticsService.h"
#include "app/core/LogManager.h"
#include "app/equipment/UnitConfigurationViewController.h"
#include "app/equipment/UnitConfigurationViewInteractor.h"
#include "app/model/CoreDataManager.h"
#include "app/settings/ManageOfflineDataViewConfigurator.h"
#include "app/settings/ManageOfflineDataViewInteractor.h"
#include "app/settings/OfflineDataCell.h"
#include "app/shell/ScreenLogging.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/AutoLayout.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/Palette.h"
#include "app/ui/Presenters.h"
#include "app/ui/StoryboardScene.h"
#include "app/ui/Utils.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITableView.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;
constexpr const char* kScreenName = "ManageOffline";

void journey(const std::string& line) { LogManager::shared().logUserEvent(line); }

std::string localized(const char* key, const char* defaultText) {
  return CoreDataManager::shared().localizedText(key, defaultText);
}

// Both questions of the screen are the same one.
void askDeleteAll(const std::shared_ptr<ui::UIViewController>& screen, std::function<void()> yes,
                  std::function<void()> no) {
  // Both alert handlers ignore the tapped action and just run the given function.
  showYesNoAlert(
      screen, localized("Alert", "Alert"),
      localized("DeleteAllRecordsAlert", "Are you sure you want to delete all records ?"),
      [yes = std::move(yes)](ui::UIAlertAction&) { yes(); },
      [no = std::move(no)](ui::UIAlertAction&) { no(); });
}

}  // namespace

std::shared_ptr<ui::UIViewController> ManageOfflineDataViewController::instantiate() {
  return instantiateSceneOrPlain<ManageOfflineDataViewController>(
      kTabBarStoryboard, "ManageOfflineDataViewController",
      std::function<void(ui::NibBuilder&, ManageOfflineDataViewController&)>(layout));
}

void ManageOfflineDataViewController::layout(ui::NibBuilder& nib,
                                             ManageOfflineDataViewController& screen) {
  auto root = nib.make<ui::UIView>(ui::CGRect(0, 0, 375, 667));
  root->setBackgroundColor(ui::UIColor::white());
  // The 599 height is 667 minus the 44 button, the 16 gap below it and the 8 gap above it. The
  // constraints below take over once activated.
  auto table = layout::placed(nib.make<ui::UITableView>(ui::CGRect(0, 0, 375, 599)));
  table->setSeparatorStyle(ui::UITableView::SeparatorStyle::none);
  table->setEstimatedRowHeight(300);
  table->registerNib(OfflineDataCell::nib(), OfflineDataCell::identifier);
  root->addSubview(table);
  // y 607 is 599 plus 8. The width 343 is 375 less 16 on each side.
  auto button = layout::placed(nib.make<BorderedButton>(ui::CGRect(16, 607, 343, 44)));
  button->setBackgroundColor(palette::themeBlue);
  button->setTitleColor(ui::UIColor::white());
  button->titleLabel()->setFont(Utils::font(helveticaBoldFontName, 16));
  button->addAction(
      [weak =
           std::weak_ptr<ManageOfflineDataViewController>(screen.sharedScreen())](ui::UIControl&) {
        // The button holds the screen only weakly, so a tap after the screen is released does
        // nothing.
        if (const auto shown = weak.lock()) shown->clearAllDataButtonAction();
      },
      ui::UIControl::touchUpInside);
  root->addSubview(button);
  layout::pinSides(*table, *root);
  layout::pinSides(*button, *root, 16);
  auto height = button->heightAnchor().constraintEqualToConstant(clearAllButtonHeight);
  ui::NSLayoutConstraint::activate(
      {table->topAnchor().constraintEqualTo(root->topAnchor()),
       table->bottomAnchor().constraintEqualTo(button->topAnchor(), -8),
       button->bottomAnchor().constraintEqualTo(root->bottomAnchor(), -16), height});
  screen.tableView = table;
  screen.clearAllDataButton = button;
  // Kept as a weak_ptr. If the constraint is gone, showClearAllDataButton only hides the button.
  screen.clearAllDataButtonHeightConstraint = height;
  screen.setView(root);
}

std::shared_ptr<ManageOfflineDataViewController> ManageOfflineDataViewController::sharedScreen() {
  return std::static_pointer_cast<ManageOfflineDataViewController>(sharedController());
}

std::weak_ptr<ManageOfflineDataViewPresenterOutput>
ManageOfflineDataViewController::presenterOutput() {
  return std::shared_ptr<ManageOfflineDataViewPresenterOutput>(sharedScreen());
}

void ManageOfflineDataViewController::awakeFromNib() {
  MainViewController::awakeFromNib();
  ManageOfflineDataViewConfigurator::shared().configure(*this);
}

void ManageOfflineDataViewController::viewDidLoad() {
  MainViewController::viewDidLoad();
  // A radius of 20 on a 44-high button rounds it almost to a pill.
  if (clearAllDataButton) clearAllDataButton->layer()->setCornerRadius(20);
  if (const auto table = tableView.get(); table && output) {
    output->tableView = table;
    table->setDataSource(output);
    table->setDelegate(output);
  }
  // The units load only after the table has its data source, and the table is never wired without
  // output.
  if (output) output->loadOfflineUnits();
  if (clearAllDataButton) {
    auto label = clearAllDataButton->titleLabel();
    // The title font is rescaled from size 16 and the title localized on every load.
    label->setFont(Utils::scaled(label->font(), 16));
    clearAllDataButton->setTitle(localized("ClearAllData", "CLEAR ALL DATA"));
  }
}

void ManageOfflineDataViewController::viewWillAppear(bool animated) {
  MainViewController::viewWillAppear(animated);
  // The button is hidden when there is no interactor or when equipmentByUnitResults is empty.
  showClearAllDataButton(output && !output->equipmentByUnitResults.empty());
}

void ManageOfflineDataViewController::showClearAllDataButton(bool shown) {
  if (clearAllDataButton) clearAllDataButton->setHidden(!shown);
  if (const auto height = clearAllDataButtonHeightConstraint.lock()) {
    // The height switches between 44 and 0, so a hidden button also gives its space to the table.
    height->setConstant(shown ? clearAllButtonHeight : 0);
  }
  if (view()) view()->setNeedsLayout();
}

void ManageOfflineDataViewController::viewDidAppear(bool animated) {
  MainViewController::viewDidAppear(animated);
  analyticsService().logScreenView(kScreenName);
  journey(kScreenName);
}

void ManageOfflineDataViewController::didReceiveMemoryWarning() {
  MainViewController::didReceiveMemoryWarning();
  logMemoryWarning(className(), "82");
}

void ManageOfflineDataViewController::setNavigationBar(const std::string&, bool, bool, bool) {
  // All arguments are ignored. The title is always the localized Manage Offline Data text, with
  // back and menu shown.
  MainViewController::setNavigationBar(localized("ManageOfflineData", "Manage Offline Data"), true,
                                       true, false);
}

void ManageOfflineDataViewController::goBack() {
  MainViewController::goBack();
  analyticsService().logEvent("ManageOfflineBackClick", kScreenName);
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void ManageOfflineDataViewController::clearAllDataButtonAction() {
  // The answer reaches the screen only if it still exists when the alert is answered.
  confirmClearAllData([weak = std::weak_ptr(sharedScreen())](bool yes) {
    if (const auto screen = weak.lock()) screen->handleClearAllAnswer(yes);
  });
}

void ManageOfflineDataViewController::confirmClearAllData(std::function<void(bool)> completion) {
  journey("Clear all data alert displayed");
  askDeleteAll(
      sharedScreen(),
      [completion] {
        journey("Clear all data - selected yes");
        completion(true);
      },
      [completion] {
        journey("Clear all data - selected no");
        completion(false);
      });
}

void ManageOfflineDataViewController::handleClearAllAnswer(bool yes) {
  analyticsService().logEvent("ClearAllClick", kScreenName);
  // The click is logged for both answers, but data is cleared only on yes and only when an
  // interactor exists.
  if (yes && output) output->clearAllOfflineData();
}

void ManageOfflineDataViewController::openUnitConfiguration(const std::string& company,
                                                            const std::string& unitNo,
                                                            const std::string& serialNo) {
  const auto navigation = navigationController();
  if (!navigation) return;
  const auto unit = std::dynamic_pointer_cast<UnitConfigurationViewController>(
      UnitConfigurationViewController::instantiate());
  if (!unit) return;
  // The bar is shown before the push. The unit is loaded by unit number before its screen appears.
  navigation->setNavigationBarHidden(false);
  unit->output->loadEquipmentByUnit(company, unitNo, serialNo, SearchCriteriaOptions::unitNo, true);
  navigation->pushViewController(unit, true);
}

void ManageOfflineDataViewController::confirmDeleteRecord(std::function<void(bool)> completion) {
  journey("Delete all records alert displayed");
  askDeleteAll(
      sharedScreen(),
      [completion] {
        journey("Delete all records - selected yes");
        completion(true);
      },
      [completion] { completion(false); });
}

void ManageOfflineDataViewController::collapseClearAllDataButton() {
  // Used by the presenter, for example once all data is gone, to hide the button and give its
  // height to the table.
  showClearAllDataButton(false);
}

}  // namespace tallowmere
