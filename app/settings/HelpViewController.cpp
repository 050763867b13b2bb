/*
 * Runs the Troubleshoot screen. The nib layout builds a full-screen table. awakeFromNib wires a
 * router, a presenter and a HelpViewInteractor, and viewDidLoad hands the table to that interactor
 * as data source and delegate. A tapped row returns through the presenter to didSelectHelpItem,
 * which picks by menu code: the diagnostics email, the speed test, the gauge screen or the
 * notification permission check. awakeFromNib must run before viewDidLoad, because the table is
 * only connected once output exists. The DiagnosticsHost base presents the speed test and report
 * through the screen and navigation hooks this class overrides.
 */
#include "app/settings/HelpViewController.h"

#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/model/CoreDataManager.h"
#include "app/settings/HelpViewInteractor.h"
#include "app/settings/NetworkSpeedViewController.h"
#include "app/shell/ContainerDiagnostics.h"
#include "app/shell/DashboardNavigationController.h"
#include "app/shell/ScreenLogging.h"
#include "app/ui/AutoLayout.h"
#include "app/ui/ListCells.h"
#include "app/ui/StoryboardScene.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/notifications/UserNotificationCenter.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITableView.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;
namespace notifications = platform::notifications;
// One name is used for the analytics screen view, for both analytics events and for the journey
// log line.
constexpr const char* kScreenName = "Help";

void journey(const std::string& line) { LogManager::shared().logUserEvent(line); }

std::string localized(const char* key, const char* defaultText) {
  return CoreDataManager::shared().localizedText(key, defaultText);
}

}  // namespace

// DiagnosticsHost receives the journey lines for choosing and sending diagnostics, plus the
// default report text.
HelpViewController::HelpViewController()
    : DiagnosticsHost(
          {"Collect Diagnostics Selected", "Diagnostics sent successfully", kSendReportDefault}) {}

std::shared_ptr<ui::UIViewController> HelpViewController::instantiate() {
  return instantiateSceneOrPlain<HelpViewController>(
      kMenuStoryboard, "HelpViewController",
      std::function<void(ui::NibBuilder&, HelpViewController&)>(layout));
}

void HelpViewController::layout(ui::NibBuilder& nib, HelpViewController& screen) {
  // The fixed 375 by 667 frames are only a starting size. pinEdges then ties the table to the
  // root, so the table follows whatever size the root gets.
  auto root = nib.make<ui::UIView>(ui::CGRect(0, 0, 375, 667));
  root->setBackgroundColor(ui::UIColor::white());
  auto table = layout::placed(nib.make<ui::UITableView>(ui::CGRect(0, 0, 375, 667)));
  table->setEstimatedRowHeight(50);
  // Registering HelpItemCell under its identifier lets the interactor's dequeue succeed. When that
  // dequeue fails, the interactor returns a fresh cell with no text.
  table->registerNib(HelpItemCell::nib(), HelpItemCell::identifier);
  root->addSubview(table);
  layout::pinEdges(*table, *root);
  screen.tableView = table;
  screen.setView(root);
}

std::shared_ptr<HelpViewController> HelpViewController::sharedScreen() {
  // The static cast assumes sharedController() is this very object, seen as the base controller
  // type.
  return std::static_pointer_cast<HelpViewController>(sharedController());
}

std::shared_ptr<ui::UIViewController> HelpViewController::diagnosticsHostScreen() {
  return sharedController();
}

void HelpViewController::awakeFromNib() {
  MainViewController::awakeFromNib();
  router = std::make_shared<HelpViewRouter>();
  auto presenter = std::make_shared<HelpViewPresenter>();
  // HelpViewPresenter keeps this screen only as a weak_ptr. The chain screen, interactor,
  // presenter therefore holds no strong reference back to the screen.
  presenter->output = std::shared_ptr<HelpViewPresenterOutput>(sharedScreen());
  output = std::make_shared<HelpViewInteractor>();
  output->output = presenter;
}

void HelpViewController::viewDidLoad() {
  MainViewController::viewDidLoad();
  // The table is wired only if both the outlet and the interactor exist. The interactor keeps the
  // table as a weak_ptr.
  if (const auto table = tableView.get(); table && output) {
    output->tableView = table;
    table->setDataSource(output);
    table->setDelegate(output);
  }
}

void HelpViewController::viewDidAppear(bool animated) {
  MainViewController::viewDidAppear(animated);
  analyticsService().logScreenView(kScreenName);
  journey(kScreenName);
}

void HelpViewController::didReceiveMemoryWarning() {
  MainViewController::didReceiveMemoryWarning();
  logMemoryWarning(className(), "64");
}

void HelpViewController::setNavigationBar(const std::string&, bool, bool, bool) {
  // All arguments are ignored. The title is always the localized Troubleshoot text, with back and
  // menu shown and the troubleshoot button hidden.
  MainViewController::setNavigationBar(localized("Troubleshoot", "Troubleshoot"), true, true,
                                       false);
}

void HelpViewController::goBack() {
  MainViewController::goBack();
  const auto navigation = navigationController();
  if (!navigation) return;
  navigation->popViewController(true);
  // After popping, the bar is hidden again whenever AppManager's isQuillmoorActive flag is set.
  if (AppManager::shared().isQuillmoorActive) navigation->setNavigationBarHidden(true);
}

void HelpViewController::didSelectHelpItem(const ui::IndexPath& indexPath,
                                           const Role_Authorization& item) {
  std::string code;
  // When signed in, the row's own menu code decides. When signed out, the interactor serves two
  // detached rows, so position decides: row 0 is the report and any other row is the speed test.
  if (AppManager::shared().isUserSignedIn(false)) {
    code = item.roleMenuCode().value_or("");
  } else {
    code = indexPath.row == 0 ? "CollectDiagnosis" : "TestNetworkSpeed";
  }
  if (code == "CollectDiagnosis") {
    // isBackRequired is false for the report and true for the speed test. It is set before the
    // offline check, so it changes even when offline mode then stops the test.
    isBackRequired = false;
    sendDiagnosticsEmail();
  } else if (code == "TestNetworkSpeed") {
    isBackRequired = true;
    // In offline mode the row does nothing and writes no journey line.
    if (AppManager::shared().isOfflineMode()) return;
    launchSpeedTest();
    journey("Test Network Speed Selected");
  } else if (code == kNetworkSpeedGaugeCode) {
    // The gauge row also does nothing offline. When there is no navigation controller it still
    // logs its journey line without pushing a screen.
    if (AppManager::shared().isOfflineMode()) return;
    if (auto navigation = navigationController())
      navigation->pushViewController(NetworkSpeedViewController::instantiate(), true);
    journey("Network Speed Gauge Selected");
  } else if (code == "TestPushNotification") {
    journey("Test Push Notification Selected");
    checkNotificationPermission();
  }
}

void HelpViewController::checkNotificationPermission() {
  // Each callback holds the screen only weakly, so an answer that arrives after the screen is gone
  // does nothing.
  const std::weak_ptr<HelpViewController> weak = sharedScreen();
  notifications::UserNotificationCenter::current().getNotificationSettings(
      [weak](notifications::NotificationSettings settings) {
        // An authorized status ends the check silently. Any other status, including an earlier
        // refusal, makes a new request for badge, sound and alert.
        if (settings.authorizationStatus == notifications::AuthorizationStatus::authorized) return;
        using namespace notifications::AuthorizationOptions;
        notifications::UserNotificationCenter::current().requestAuthorization(
            badge | sound | alert, [weak](bool granted, const auto&) {
              // The alert appears only when the request is refused. A grant shows nothing.
              if (granted) return;
              // The alert is presented from the main queue.
              platform::dispatch::mainQueue().async([weak] {
                if (const auto screen = weak.lock()) screen->showPermissionAlert();
              });
            });
      });
}

void HelpViewController::showPermissionAlert() {
  auto alert = std::make_shared<ui::UIAlertController>(
      localized("PermissionAlert", "Permission Alert"),
      localized("PleaseEnableNotifications", "Please enable notifications"),
      ui::UIAlertController::Style::alert);
  alert->addAction(std::make_shared<ui::UIAlertAction>(localized("Cancel", "Cancel"),
                                                       ui::UIAlertAction::Style::defaultStyle));
  alert->addAction(std::make_shared<ui::UIAlertAction>(
      localized("Settings", "Settings"), ui::UIAlertAction::Style::defaultStyle,
      [](ui::UIAlertAction&) {
        auto& application = ui::UIApplication::shared();
        const std::string settings = ui::UIApplication::openSettingsURLString;
        // The Settings button opens the system settings URL only when canOpenURL accepts it.
        // Cancel just closes the alert.
        if (application.canOpenURL(settings)) application.open(settings);
      }));
  present(alert, true);
}

// --- Diagnostics ---

void HelpViewController::showSpeedTest(std::shared_ptr<ui::UIViewController> speedTest) {
  // Without a navigation controller the speed test is not shown, and removeSpeedTest likewise pops
  // nothing.
  if (auto navigation = navigationController()) navigation->pushViewController(speedTest, true);
}

void HelpViewController::removeSpeedTest() {
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void HelpViewController::sendReportEmail() {
  // Logs the click, then follows the same path as the report row.
  analyticsService().logEvent("SendReportClick", kScreenName);
  sendDiagnosticsEmail();
}

void HelpViewController::didSelectBack() {
  hideDashboardBarWhileFormsActive();
  analyticsService().logEvent("HelpBackClick", kScreenName);
}

void HelpViewController::hideDashboardBarWhileFormsActive() {
  if (!AppManager::shared().isQuillmoorActive) return;
  // Only the first DashboardNavigationController among the children has its bar hidden, and only
  // while isQuillmoorActive is set.
  for (const auto& child : children()) {
    if (auto navigation = std::dynamic_pointer_cast<DashboardNavigationController>(child)) {
      navigation->setNavigationBarHidden(true);
      return;
    }
  }
}

}  // namespace tallowmere
