/*
 * Runs the equipment details screen and acts as its presenter's output. awakeFromNib wires the
 * interactor, presenter and router; setUpView then makes the interactor the table's data source.
 * viewDidAppear registers the network observers and viewDidDisappear removes them. The update
 * observer is added in setUpView and dropped on disappear or destruction. Nearly every callback
 * captures a weak reference to the screen and works on the main queue, so work that finishes after
 * the screen is gone does nothing. The offline download stores the unit, launches the forms
 * engine, then marks the unit offline in the local store or reports the failure.
 */
#include "app/equipment/UnitConfigurationViewController.h"

#include <mutex>

#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/FormsLaunch.h"
#include "app/core/LogManager.h"
#include "app/equipment/UnitConfigurationViewConfigurator.h"
#include "app/equipment/UnitConfigurationViewInteractor.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Customer_Details.h"
#include "app/model/Customer_Unit_Details.h"
#include "app/model/Recent_Search_Details.h"
#include "app/model/Unit_Details.h"
#include "app/shell/NotificationNames.h"
#include "app/shell/ScreenLogging.h"
#include "app/shell/UnitTitleBar.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/Presenters.h"
#include "app/ui/StoryboardScene.h"
#include "app/ui/Utils.h"
#include "app/ui/ViewExtensions.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/json/Json.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIStackView.h"
#include "platform/ui/UITableView.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;
using ui::CGRect;

// Used as the analytics screen name, the user-event log entry and the source of every analytics
// event here.
constexpr const char* kScreenName = "UnitConfiguration";
// Posting this notification makes the screen clear its results and run the unit look-up again.
constexpr const char* kUpdateUnitConfigInfo = "UpdateUnitConfigInfo";
// The forms engine's launch for a unit's history and its offline download.
constexpr int kHistoryFormsLaunch = 2;
// Launch type handed to the forms engine when a rental order line is opened.
constexpr int kRentalFormsLaunch = 4;
constexpr const char* kSyncInProgress =
    "Offline data sync it is in progress. Please try after again after sometime";

std::string localized(const char* key, const char* defaultText) {
  return CoreDataManager::shared().localizedText(key, defaultText);
}

// Equal spacing keeps the bar's buttons evenly apart; the spacing passed in separates them, and
// setRightBarItems passes 10 on a pad and 0 elsewhere.
std::shared_ptr<ui::UIStackView> buttonStack(ui::CGFloat spacing) {
  auto stack = std::make_shared<ui::UIStackView>();
  stack->setAxis(ui::UIStackView::Axis::horizontal);
  stack->setDistribution(ui::UIStackView::Distribution::equalSpacing);
  stack->setAlignment(ui::UIStackView::Alignment::top);
  stack->setSpacing(spacing);
  return stack;
}

}  // namespace

std::shared_ptr<ui::UIViewController> UnitConfigurationViewController::instantiate() {
  // layout builds the views when the storyboard scene is not this screen.
  return instantiateSceneOrPlain<UnitConfigurationViewController>(
      storyboardName, sceneIdentifier,
      std::function<void(ui::NibBuilder&, UnitConfigurationViewController&)>(layout));
}

UnitConfigurationViewController::~UnitConfigurationViewController() {
  // Covers a screen that is destroyed while still registered, for example one that never
  // disappeared after setUpView.
  if (updateObserver_)
    platform::NotificationCenter::defaultCenter().removeObserver(*updateObserver_);
}

std::shared_ptr<UnitConfigurationViewController> UnitConfigurationViewController::sharedScreen() {
  return std::static_pointer_cast<UnitConfigurationViewController>(sharedController());
}

std::weak_ptr<UnitConfigurationViewPresenterOutput>
UnitConfigurationViewController::presenterOutput() {
  // The presenter gets a weak reference, so the screen, which owns the interactor, is not kept
  // alive by its own presenter chain.
  return std::shared_ptr<UnitConfigurationViewPresenterOutput>(sharedScreen());
}

std::shared_ptr<ui::UIViewController> UnitConfigurationViewController::hostViewController() {
  return sharedScreen();
}

void UnitConfigurationViewController::awakeFromNib() {
  MainViewController::awakeFromNib();
  // Wiring here, before viewDidLoad, means output already exists when setUpView connects the
  // table.
  UnitConfigurationViewConfigurator::shared().configure(*this);
}

void UnitConfigurationViewController::viewDidLoad() {
  MainViewController::viewDidLoad();
  setUpView();
}

void UnitConfigurationViewController::setUpView() {
  // Without an interactor the table gets no data source.
  if (const auto table = tableView.get(); table && output) {
    output->tableView = table;
    table->setDataSource(output);
    table->setEstimatedRowHeight(330);
    table->setRowHeight(ui::UITableView::automaticDimension);
  }
  if (containerView) {
    containerView->layer()->setCornerRadius(4);
    addShadow(*containerView, ui::UIColor::black(), 2, 2, 0.5F, 2);
  }
  // setUpView runs on both load and every appearance; this guard keeps a single update observer.
  // viewDidDisappear clears the token, so the next appearance registers it again.
  if (!updateObserver_) {
    updateObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
        kUpdateUnitConfigInfo, [weak = std::weak_ptr<UnitConfigurationViewController>(
                                    sharedScreen())](const platform::Notification&) {
          if (const auto screen = weak.lock()) screen->updateUnitConfigInfo();
        });
  }
}

void UnitConfigurationViewController::viewWillAppear(bool animated) {
  MainViewController::viewWillAppear(animated);
  // Reloads on every appearance, so data changed on a pushed screen shows on return.
  if (output) output->reloadTableView();
}

void UnitConfigurationViewController::viewDidAppear(bool animated) {
  MainViewController::viewDidAppear(animated);
  analyticsService().logScreenView(kScreenName);
  LogManager::shared().logUserEvent(kScreenName);
  setNavigationBar("", true, true, false);
  // Runs again after load so that the update observer, removed on disappear, is back in place.
  setUpView();
  auto& center = platform::NotificationCenter::defaultCenter();
  const std::weak_ptr<UnitConfigurationViewController> weak = sharedScreen();
  // Both observers are registered with this screen as owner, so the single removeObservers(this)
  // call on disappear removes them, and the next appearance adds them again.
  center.addObserver(
      NotificationName::networkReachable,
      [weak](const platform::Notification&) {
        if (const auto screen = weak.lock()) screen->networkIsReachable();
      },
      nullptr, this);
  center.addObserver(
      NotificationName::networkNotReachable,
      [weak](const platform::Notification&) {
        if (const auto screen = weak.lock()) screen->networkIsNotReachable();
      },
      nullptr, this);
}

void UnitConfigurationViewController::viewDidDisappear(bool animated) {
  MainViewController::viewDidDisappear(animated);
  auto& center = platform::NotificationCenter::defaultCenter();
  center.removeObservers(this);
  if (updateObserver_) {
    center.removeObserver(*updateObserver_);
    updateObserver_.reset();
  }
}

void UnitConfigurationViewController::didReceiveMemoryWarning() {
  MainViewController::didReceiveMemoryWarning();
  logMemoryWarning(className(), "127");
}

// --- Navigation bar ---

void UnitConfigurationViewController::setNavigationBar(const std::string&, bool, bool, bool) {
  // A missing unit or serial shows as empty text rather than skipping the bar.
  const auto unit = output ? output->unitNo.value_or("") : "";
  const auto serial = output ? output->serialNo.value_or("") : "";
  const auto subtitle = unitSerialLine(serial);
  // The bar is built on the main queue, so callers on other queues can request it.
  platform::dispatch::mainQueue().async(
      [weak = std::weak_ptr<UnitConfigurationViewController>(sharedScreen()), unit, subtitle] {
        if (const auto screen = weak.lock()) screen->setNavigationTitle(unit, subtitle);
      });
}

void UnitConfigurationViewController::setNavigationTitle(const std::string& title,
                                                         const std::string& subtitle) {
  if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
  navigationItem().setLeftBarButtonItems(
      unitTitleBarItems(std::weak_ptr<MainViewController>(sharedScreen()), title, subtitle));
  // The flag stored by setRentalUnit decides whether the download button is shown.
  setRightBarItems(isRentalUnit);
}

void UnitConfigurationViewController::setRightBarItems(bool rental) {
  // Offline, the download button shows an icon and gets no action, because the unit is already
  // usable offline.
  const bool offline = AppManager::shared().isOfflineMode();
  auto& manager = AppManager::shared();
  const std::weak_ptr<UnitConfigurationViewController> weak = sharedScreen();
  const auto button = [weak](const char* image, void (UnitConfigurationViewController::*action)()) {
    auto made = std::make_shared<ui::UIButton>(ui::UIButton::ButtonType::custom);
    auto imageView = std::make_shared<ui::UIImageView>(ui::UIImage::named(image));
    imageView->setContentMode(ui::UIView::ContentMode::scaleAspectFit);
    made->addSubview(imageView);
    ui::NSLayoutConstraint::activate({
        imageView->centerXAnchor().constraintEqualTo(made->centerXAnchor()),
        imageView->centerYAnchor().constraintEqualTo(made->centerYAnchor()),
        made->widthAnchor().constraintEqualToConstant(30),
        made->heightAnchor().constraintEqualToConstant(30),
    });
    if (action) {
      made->addTarget(
          weak,
          [weak, action](ui::UIControl&) {
            // The weak capture means a tap after the screen is gone does nothing.
            if (const auto screen = weak.lock()) ((*screen).*action)();
          },
          ui::UIControl::touchUpInside);
    }
    return made;
  };
  auto download = offline ? button(offlineIcon, nullptr)
                          : button("download_icon_blue",
                                   &UnitConfigurationViewController::makeAvailableOffline);
  auto history = button("history_icon", &UnitConfigurationViewController::showEquipmentHistory);
  auto stack = buttonStack(Utils::isPad() ? 10 : 0);
  // Download is left out of the stack only for a rental unit while online. Offline it appears (as
  // the icon) even for a rental unit.
  if (!(rental && !offline)) stack->addArrangedSubview(download);
  stack->addArrangedSubview(history);
  // Each button is still hidden unless the user is authorized for its activity.
  history->setHidden(!manager.isActivityAuthorized("EquipmentHistory"));
  download->setHidden(!manager.isActivityAuthorized("DownloadEquipment"));
  navigationItem().setRightBarButtonItem(std::make_shared<ui::UIBarButtonItem>(stack));
}

// --- Keeping the unit offline ---

void UnitConfigurationViewController::makeAvailableOffline() {
  auto& manager = AppManager::shared();
  // A download started during an offline sync only shows a wait message.
  if (manager.offlineSyncInProgress) {
    showAlert(sharedScreen(), "", kSyncInProgress);
    return;
  }
  const auto unit = output ? output->unitNo.value_or("") : "";
  // When no offline copy of this unit exists, the download starts straight away; otherwise the
  // user is asked first, and only that path logs the click event.
  if (Unit_Details::fetchOfflineList("true", unit, CoreDataManager::shared().mainContext())
          .empty()) {
    presentLoader();
    downloadForOffline();
    return;
  }
  analyticsService().logEvent("DownloadOfflineClick", kScreenName);
  showConfirmationPopup(
      sharedScreen(), localized("Alert", "Alert"),
      localized("OfflineUnitAvailble",
                "Offline Data for this unit # has already downloaded, do you want to download it "
                "again?"),
      localized("No", "No"), localized("Yes", "Yes"),
      [weak = std::weak_ptr<UnitConfigurationViewController>(sharedScreen())](
          std::optional<bool> answer) {
        const auto screen = weak.lock();
        // A missing answer is treated like "No".
        if (!screen || answer != true) return;
        screen->presentLoader();
        screen->downloadForOffline();
      });
}

void UnitConfigurationViewController::downloadForOffline() {
  if (!output) return;
  auto& interactor = *output;
  // The unit is stored locally before the engine is launched.
  interactor.storeForOffline();
  OfflineFormsLaunch launch;
  launch.unitNo = interactor.unitNo.value_or("");
  launch.serialNumber = interactor.serialNo.value_or("");
  launch.unitNumbers = interactor.unitNumbersForForms();
  launch.launchType = kHistoryFormsLaunch;
  launch.units = interactor.equipmentByUnitResults;
  // The completion may run after the screen is gone, so the look-up values are copied now rather
  // than read later from the interactor.
  const DownloadContext context{
      interactor.searchCriteriaOption.value_or(SearchCriteriaOptions::unitNo),
      interactor.unitNo.value_or(""), interactor.customerCode.value_or(""),
      interactor.customerName.value_or("")};
  const std::weak_ptr<UnitConfigurationViewController> weak = sharedScreen();
  AppManager::shared().openFormsForOfflineUnit(
      launch, [weak, context](bool success, const platform::json::Value& answer,
                              const std::string& message) {
        // The engine gives no status of its own; a status it passes along is taken.
        const int statusCode = answer.is_object() && answer.contains("statusCode") &&
                                       answer["statusCode"].is_number_integer()
                                   ? answer["statusCode"].get<int>()
                                   : 0;
        // The loader is asked to hide before the result is known; hideLoader itself moves the work
        // to the main queue.
        if (const auto screen = weak.lock()) screen->hideLoader();
        platform::dispatch::mainQueue().async([weak, context, success, message, statusCode] {
          // Success counts only with no message: a success that still carries a message goes to
          // the failure popup and shows that message.
          if (success && message.empty()) {
            // Static, so the local store is updated even if the screen has closed; only the
            // success popup needs the screen.
            offlineDownloadSucceeded(context, weak);
          } else if (const auto screen = weak.lock()) {
            screen->offlineDownloadFailed(message, statusCode);
          }
        });
      });
  LogManager::shared().logUserEvent("Make Available Offline Selected");
}

void UnitConfigurationViewController::offlineDownloadSucceeded(
    const DownloadContext& context, const std::weak_ptr<UnitConfigurationViewController>& weak) {
  auto& store = CoreDataManager::shared().mainContext();
  // A customer-name search updates two recent-search rows, one with a blank customer code and one
  // with the customer's code, plus the customer-unit row. A unit-number search updates only the
  // blank-code row, and other criteria update neither.
  if (context.criterion == SearchCriteriaOptions::customerName) {
    Recent_Search_Details::updateOffline(context.unitNo, "", "true", std::nullopt, store);
    Recent_Search_Details::updateOffline(context.unitNo, context.customerCode, "true", std::nullopt,
                                         store);
    Customer_Unit_Details::updateOffline(context.unitNo, context.customerCode, "true", store);
  } else if (context.criterion == SearchCriteriaOptions::unitNo) {
    Recent_Search_Details::updateOffline(context.unitNo, "", "true", std::nullopt, store);
  }
  // Whatever the criterion, the unit and customer records are marked offline.
  Unit_Details::updateOffline(context.unitNo, "true", store);
  Customer_Details::updateOffline(context.customerName, "true", store);
  if (const auto screen = weak.lock()) {
    showSubmitSuccessPopup(
        screen, localized("Success", "Success"),
        localized("UnitSavedForOfflineUse", "Unit configurations are saved for offline use."));
  }
}

void UnitConfigurationViewController::offlineDownloadFailed(const std::string& message,
                                                            int statusCode) {
  std::string text =
      message.empty() ? localized("SomethingWentWrong", "Something went wrong.") : message;
  // Status 503 replaces any message with the service-down text; every other status keeps the
  // message or the generic text.
  if (statusCode == 503) {
    text = localized("QuillmoorServiceDown",
                     "Quillmoor services are currently unavailable. Please try again later.");
  }
  showSubmitFailurePopup(sharedScreen(), localized("Error", "Error"), text);
}

// --- Other actions ---

void UnitConfigurationViewController::showEquipmentHistory() {
  // The loader stays up after this call; nothing in this method hides it.
  presentLoader();
  FormsLaunch launch;
  launch.unitNo = output ? output->unitNo.value_or("") : "";
  launch.serialNumber = output ? output->serialNo.value_or("") : "";
  launch.unitNumbers = output ? output->unitNumbersForForms() : std::vector<std::string>{};
  launch.viewController = sharedScreen();
  launch.launchType = kHistoryFormsLaunch;
  AppManager::shared().launchForms(launch);
  LogManager::shared().logUserEvent("Show Equipment History Selected");
  analyticsService().logEvent("EquipmentHistoryClick", kScreenName);
}

void UnitConfigurationViewController::goBack() {
  analyticsService().logEvent("UnitConfigurationBackClick", kScreenName);
  popScreen();
}

void UnitConfigurationViewController::popScreen() {
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void UnitConfigurationViewController::handleMenuToggle() { MainViewController::handleMenuToggle(); }

void UnitConfigurationViewController::networkIsReachable() {
  setNavigationBar("", true, true, false);
  if (output) output->reloadTableView();
}

// Losing the network refreshes the screen the same way as regaining it: setNavigationBar re-reads
// offline mode for the buttons and the table is reloaded.
void UnitConfigurationViewController::networkIsNotReachable() { networkIsReachable(); }

void UnitConfigurationViewController::updateUnitConfigInfo() {
  if (!output) return;
  // Results are cleared before the look-up, so the table does not mix old and new rows.
  output->clearResults();
  output->loadEquipmentByUnit(output->companyId, output->unitNo, output->serialNo,
                              output->searchCriteriaOption.value_or(SearchCriteriaOptions::unitNo),
                              false);
}

// --- Presenter output ---

void UnitConfigurationViewController::presentLoader() {
  platform::dispatch::mainQueue().async(
      [weak = std::weak_ptr<UnitConfigurationViewController>(sharedScreen())] {
        if (const auto screen = weak.lock()) showLoader(*screen, true);
      });
}

void UnitConfigurationViewController::hideLoader() {
  // During an offline sync the loader is left showing, so this call does not hide it mid-sync.
  if (AppManager::shared().offlineSyncInProgress) return;
  platform::dispatch::mainQueue().async(
      [weak = std::weak_ptr<UnitConfigurationViewController>(sharedScreen())] {
        if (const auto screen = weak.lock()) showLoader(*screen, false);
      });
}

void UnitConfigurationViewController::setRentalUnit(bool rental) {
  // Stored now for setNavigationTitle; the buttons are rebuilt on the main queue with the same
  // value.
  isRentalUnit = rental;
  platform::dispatch::mainQueue().async(
      [weak = std::weak_ptr<UnitConfigurationViewController>(sharedScreen()), rental] {
        if (const auto screen = weak.lock()) screen->setRightBarItems(rental);
      });
}

void UnitConfigurationViewController::showIntegratorError() {
  hideLoader();
  platform::dispatch::mainQueue().async(
      [weak = std::weak_ptr<UnitConfigurationViewController>(sharedScreen())] {
        const auto screen = weak.lock();
        if (!screen) return;
        auto alert = std::make_shared<ui::UIAlertController>(
            localized("Error", "Error"),
            localized("BDErrorMessage",
                      "We are sorry. This operation cannot be performed at this time. Please try "
                      "again after some time. Thank you."),
            ui::UIAlertController::Style::alert);
        alert->addAction(std::make_shared<ui::UIAlertAction>(
            "OK", ui::UIAlertAction::Style::defaultStyle, [weak](ui::UIAlertAction&) {
              // Dismissing the integrator error also leaves the screen.
              if (const auto shown = weak.lock()) shown->popScreen();
            }));
        screen->present(alert, true);
      });
}

void UnitConfigurationViewController::showLookupFailure(bool leave) {
  showSubmitFailurePopup(sharedScreen(), localized("Error", "Error"),
                         localized("SomethingWentWrong", "Something went wrong."),
                         [weak = std::weak_ptr<UnitConfigurationViewController>(sharedScreen()),
                          leave](std::optional<bool>) {
                           const auto screen = weak.lock();
                           // The screen is popped only when the caller asked to leave; otherwise
                           // the user stays on it.
                           if (screen && leave) screen->popScreen();
                         });
}

void UnitConfigurationViewController::openRentalLine(
    const RentalOrderLines& line, const std::optional<RentalOrderHeader>& header) {
  // Online, the rental line opens in the forms engine with the loader up; offline, it only shows
  // an error.
  if (!AppManager::shared().isOfflineMode()) {
    presentLoader();
    AppManager::shared().launchFormsForRentalOrder(line, header, sharedScreen(),
                                                   kRentalFormsLaunch);
    return;
  }
  showValidationErrorPopup(sharedScreen(),
                           localized("rentalUnitOfflineMessage",
                                     "You cannot perform transactions on a rental unit in "
                                     "offline mode"));
}

}  // namespace tallowmere
