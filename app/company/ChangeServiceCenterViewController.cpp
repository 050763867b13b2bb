/*
 * Runs the company and service-center choice screen. It registers its scene and unwind segue with
 * the "TabBar" storyboard once, and is wired by the configurator when it wakes. In `viewDidLoad`
 * it localizes the tab and search texts, hands its tables, tabs and search bars to the interactor,
 * and asks the interactor for the companies. The interactor and presenter call back through the
 * presenter-output methods to show the loader, size the selection area, show the chosen center and
 * leave. When leaving by "moveToDashboard", `prepare` passes the interactor's company and service
 * center to the destination.
 */
#include "app/company/ChangeServiceCenterViewController.h"

#include <mutex>

#include "app/company/ChangeServiceCenterViewConfigurator.h"
#include "app/company/ChangeServiceCenterViewInteractor.h"
#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/model/CoreDataManager.h"
#include "app/model/LoginDetails.h"
#include "app/shell/ScreenLogging.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/Presenters.h"
#include "app/ui/RoundedSegmentedControl.h"
#include "app/ui/SearchView.h"
#include "app/ui/ServiceCenterSelectionView.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UITableView.h"

namespace tallowmere {
namespace {

namespace ui = platform::ui;

constexpr const char* kSceneIdentifier = "ChangeServiceCenterViewController";
constexpr const char* kScreenName = "CompanySelection";

std::string localized(const char* key, const char* defaultText) {
  return CoreDataManager::shared().localizedText(key, defaultText);
}

// Back to the nearest screen on the way here that takes the choice.
ui::UIStoryboard::Segue unwindToChoiceDestination() {
  ui::UIStoryboard::Segue segue;
  segue.kind = ui::UIStoryboard::Segue::Kind::unwind;
  // The unwind stops at the first controller on the way back that takes the service-center choice.
  segue.acceptsUnwind = [](ui::UIViewController& controller) {
    return dynamic_cast<ServiceCenterChoiceDestination*>(&controller) != nullptr;
  };
  return segue;
}

}  // namespace

std::shared_ptr<ui::UIViewController> ChangeServiceCenterViewController::instantiate() {
  // The scene must be registered before the storyboard can instantiate it.
  registerScenes();
  auto screen =
      ui::UIStoryboard::named(storyboardName)->instantiateViewController(kSceneIdentifier);
  if (!std::dynamic_pointer_cast<ChangeServiceCenterViewController>(screen)) {
    // If the scene does not give this class, the caller still gets a plain screen.
    return std::make_shared<ui::UIViewController>();
  }
  return screen;
}

void ChangeServiceCenterViewController::registerScenes() {
  // The flag makes repeated calls to `instantiate` register the scene and segue only once.
  static std::once_flag registered;
  std::call_once(registered, [] {
    ui::UIStoryboard::registerScene<ChangeServiceCenterViewController>(
        storyboardName, kSceneIdentifier,
        std::function<void(ui::NibBuilder&, ChangeServiceCenterViewController&)>(layout));
    ui::UIStoryboard::registerSegue(storyboardName, kSceneIdentifier, moveToDashboardSegue,
                                    unwindToChoiceDestination());
  });
}

std::shared_ptr<ChangeServiceCenterViewController>
ChangeServiceCenterViewController::sharedScreen() {
  // The shared object is this screen, so the cast needs no check.
  return std::static_pointer_cast<ChangeServiceCenterViewController>(sharedController());
}

std::weak_ptr<ChangeServiceCenterViewPresenterOutput>
ChangeServiceCenterViewController::presenterOutput() {
  // The shared pointer converts to the weak reference the presenter keeps. It expires when the
  // screen's last owner lets it go.
  return std::shared_ptr<ChangeServiceCenterViewPresenterOutput>(sharedScreen());
}

void ChangeServiceCenterViewController::awakeFromNib() {
  MainViewController::awakeFromNib();
  // `viewDidLoad` dereferences `output`, so the configurator has to run here first.
  ChangeServiceCenterViewConfigurator::shared().configure(*this);
}

void ChangeServiceCenterViewController::viewDidLoad() {
  MainViewController::viewDidLoad();
  setSegmentTitles();
  setSearchPlaceholders();
  // The company tab shows first; the service-center area stays hidden until the interactor
  // switches tabs.
  if (serviceCenterView) serviceCenterView->setHidden(true);
  // The tables get their data source before any companies arrive.
  connectInteractor();

  const auto user = AppManager::shared().loadSavedUser();
  CompanyInfo::Request request;
  // A user with no id is sent as "0", and one with no employee code as an empty string.
  request.requestParameters = {
      {"TenantCode", tenantCode()},
      {"UserId", std::to_string(user.userId.value_or(0))},
      {"EmployeeCode", user.employeeCode.value_or("")},
  };
  output->loadCompanies(request);
}

void ChangeServiceCenterViewController::connectInteractor() {
  auto& interactor = *output;
  // Both tables go through the same setter. The interactor tells them apart by tag: 0 for
  // companies, 1 for service centers.
  interactor.setTableView(companiesTableView.get());
  interactor.setTableView(serviceCentersTableView.get());
  interactor.segmentControl = segmentControl.get();
  // The control holds the interactor only weakly. An event that comes after the interactor is gone
  // does nothing.
  const std::weak_ptr<ChangeServiceCenterViewInteractor> weakInteractor = output;
  if (segmentControl) {
    segmentControl->addTarget(
        weakInteractor,
        [weakInteractor](ui::UIControl& control) {
          if (const auto target = weakInteractor.lock()) {
            // The sender is the segmented control the target was added to.
            target->segmentValueChanged(static_cast<RoundedSegmentedControl&>(control));
          }
        },
        ui::UIControl::valueChanged);
  }
  interactor.companyView = companyView.get();
  interactor.serviceCenterView = serviceCenterView.get();
  interactor.companySearchView = companySearchView.get();
  interactor.serviceCenterSearchView = serviceCenterSearchView.get();
  // Each search view and its text field report to the interactor. Missing views or fields are
  // skipped.
  for (const auto& search : {companySearchView.get(), serviceCenterSearchView.get()}) {
    if (!search) continue;
    search->delegate = output;
    if (search->textField) search->textField->setDelegate(output);
  }
  if (companySearchView) interactor.companySearchTxtFld = companySearchView->textField.get();
  if (serviceCenterSearchView) {
    interactor.serviceCenterSearchTxtFld = serviceCenterSearchView->textField.get();
  }
}

void ChangeServiceCenterViewController::setNavigationBar(const std::string&, bool, bool, bool) {
  // The arguments are ignored; the bar always gets this screen's title with back and menu buttons.
  MainViewController::setNavigationBar(
      localized("CompanyAndServiceCenter", "Company & Service Center"), true, true, false);
}

void ChangeServiceCenterViewController::setSegmentTitles() {
  if (!segmentControl) return;
  // Company comes first, so segment 0 is the company tab. The interactor relies on that when it
  // decides whether service centers are being searched.
  segmentControl->setCommaSeparatedButtonTitles(localized("Company", "Company") + "," +
                                                localized("ServiceCenter", "Service Center"));
  // The control redraws after its titles change.
  segmentControl->updateView();
}

void ChangeServiceCenterViewController::setSearchPlaceholders() {
  const auto placeholder = localized("Search", "Search");
  for (const auto& search : {companySearchView.get(), serviceCenterSearchView.get()}) {
    if (search && search->textField) search->textField->setPlaceholder(placeholder);
  }
}

void ChangeServiceCenterViewController::viewDidAppear(bool animated) {
  MainViewController::viewDidAppear(animated);
  // Each appearance is logged, not only the first.
  analyticsService().logScreenView(kScreenName);
  LogManager::shared().logUserEvent(kScreenName);
}

void ChangeServiceCenterViewController::goBack() {
  analyticsService().logEvent("CompanySelectionBackClick", kScreenName);
  // Only a screen inside a navigation controller can go back.
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void ChangeServiceCenterViewController::didReceiveMemoryWarning() {
  MainViewController::didReceiveMemoryWarning();
  // The class name goes with the fixed code "117".
  logMemoryWarning(className(), "117");
}

void ChangeServiceCenterViewController::prepare(ui::UIStoryboardSegue& segue,
                                                ui::UIResponder* sender) {
  MainViewController::prepare(segue, sender);
  // Only the segue to the dashboard carries the choice.
  if (segue.identifier() != moveToDashboardSegue) return;
  auto* dashboard = dynamic_cast<ServiceCenterChoiceDestination*>(segue.destination().get());
  if (!dashboard || !output) return;
  // Choices not made are passed as empty strings.
  dashboard->applyServiceCenterChoice(output->company.value_or(""),
                                      output->serviceCenter.value_or(""),
                                      output->serviceCenterDesc.value_or(""));
}

// --- Presenter output ---

void ChangeServiceCenterViewController::showLoader() { setLoaderShown(true); }

void ChangeServiceCenterViewController::hideLoader() { setLoaderShown(false); }

void ChangeServiceCenterViewController::showDamagedAnswer() {
  auto& texts = CoreDataManager::shared();
  showSubmitFailurePopup(sharedScreen(), texts.localizedText("Error", "Error"),
                         texts.localizedText("ServiceCenterCountDamaged",
                                             "The service's answer gave a count of service "
                                             "centers that can't be right. The service centers "
                                             "it sent are shown."));
}

void ChangeServiceCenterViewController::setLoaderShown(bool shown) {
  platform::dispatch::mainQueue().async(
      [weakSelf = std::weak_ptr<ChangeServiceCenterViewController>(sharedScreen()), shown] {
        if (const auto screen = weakSelf.lock()) tallowmere::showLoader(*screen, shown);
      });
}

void ChangeServiceCenterViewController::setServiceCenterSelectionArea(ui::CGFloat height,
                                                                      ui::CGFloat top) {
  // Missing constraints are skipped. A height and top of 0 collapse the area.
  if (serviceCenterSelectionViewHeightConstraint) {
    serviceCenterSelectionViewHeightConstraint->setConstant(height);
  }
  if (serviceCenterSelectionViewTopConstraint) {
    serviceCenterSelectionViewTopConstraint->setConstant(top);
  }
  // The layout is redone at once, so the new sizes take effect inside this call.
  view()->setNeedsLayout();
  view()->layoutIfNeeded();
}

void ChangeServiceCenterViewController::showSelectedServiceCenter(
    const ServiceCenterDetails::ServiceCenterInfo& row) {
  if (serviceCenterSelectionView) serviceCenterSelectionView->configure(row);
}

void ChangeServiceCenterViewController::moveToDashboard() {
  // `prepare` runs during this segue and hands the choice to the destination.
  performSegue(moveToDashboardSegue, this);
}

}  // namespace tallowmere
