/*
 * Shows one counted unit's customer and equipment details and submits its cycle count. The opener
 * calls loadUnitDetails, which stores the unit and company and starts the look-up. The answer
 * passes through checkIntegratorError and handleEquipmentByUnitResponse, which set
 * equipmentByUnitConfigurationInfo and detailsLoad on the main queue. showDetailsLoad then
 * retitles the button and reloads the table, whose two rows draw from that record. The same button
 * either counts the unit through SaveMultipleCycleCountDataAPIProcedure or, after a failed
 * look-up, loads the details again. A success or failure then leads back to the list or to the
 * scanner.
 */
#include "app/cyclecount/ScanUniqueMatchDetailsViewController.h"

#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/core/URLSessionProcedure.h"
#include "app/cyclecount/CycleCountRequests.h"
#include "app/cyclecount/CycleCountScannerViewController.h"
#include "app/model/LoginDetails.h"
#include "app/model/RentalInfoList.h"
#include "app/procedures/EquipmentByUnitAPIProcedure.h"
#include "app/procedures/SaveMultipleCycleCountDataAPIProcedure.h"
#include "app/shell/ScreenLogging.h"
#include "app/shell/UnitTitleBar.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/AutoLayout.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/Palette.h"
#include "app/ui/SingleScanDetailsCell.h"
#include "app/ui/StoryboardScene.h"
#include "app/ui/Utils.h"
#include "app/ui/ViewExtensions.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Clock.h"
#include "platform/json/Json.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"

namespace tallowmere {

namespace json = platform::json;
namespace ui = platform::ui;
using layout::placed;

namespace {

constexpr const char* kScreenName = "CycleCountResult";

// A cell made in code has no outlets: it must never come back from the reuse queue.
template <class Cell>
std::shared_ptr<Cell> emptyCell() {
  auto cell = std::make_shared<Cell>();
  cell->setReuseIdentifier("");
  return cell;
}

void journey(const std::string& line) { LogManager::shared().logUserEvent(line); }

// Runs the look-up on a queue of its own, so that cancelling a count never cancels it.
void runAlone(std::shared_ptr<platform::operations::Procedure> procedure) {
  platform::operations::ProcedureQueue queue;
  queue.add(std::move(procedure));
}

}  // namespace

std::shared_ptr<ui::UIViewController> ScanUniqueMatchDetailsViewController::instantiate() {
  return instantiateSceneOrPlain<ScanUniqueMatchDetailsViewController>(
      kTabBarStoryboard, "ScanUniqueMatchDetailsViewController",
      std::function<void(ui::NibBuilder&, ScanUniqueMatchDetailsViewController&)>(layout));
}

// Builds the screen in code. The card fills the space from 12 points below the top down to 12
// points above the button. The button is 44 points high, 16 points above the bottom, and both are
// inset 16 points from the sides. The frames given here only start the views off; the constraints
// replace them.
void ScanUniqueMatchDetailsViewController::layout(ui::NibBuilder& nib,
                                                  ScanUniqueMatchDetailsViewController& screen) {
  auto root = nib.make<ui::UIView>(ui::UIScreen::main().bounds());
  root->setBackgroundColor(ui::UIColor::withWhite(0.96));
  auto card = placed(nib.make<ui::UIView>(ui::CGRect(16, 12, 343, 560)));
  card->setBackgroundColor(ui::UIColor::white());
  root->addSubview(card);
  auto table = placed(nib.make<ui::UITableView>(ui::CGRect(0, 0, 343, 560)));
  table->setSeparatorStyle(ui::UITableView::SeparatorStyle::none);
  table->registerNib(SingleScanDetailsHeaderCell::nib(), SingleScanDetailsHeaderCell::identifier);
  table->registerNib(SingleScanDetailsCell::nib(), SingleScanDetailsCell::identifier);
  card->addSubview(table);
  layout::pinEdges(*table, *card, {4, 0, 4, 0});
  // Said in the card's place after the details failed to load.
  auto loadFailed = placed(nib.make<ui::UILabel>(ui::CGRect(16, 200, 311, 60)));
  loadFailed->setFont(Utils::scaledFont(helveticaFontName, 16));
  loadFailed->setTextColor(palette::primaryTextBlack);
  loadFailed->setTextAlignment(ui::NSTextAlignment::center);
  loadFailed->setNumberOfLines(0);
  loadFailed->setHidden(true);
  card->addSubview(loadFailed);
  layout::pinSides(*loadFailed, *card, 16);
  loadFailed->centerYAnchor().constraintEqualTo(card->centerYAnchor())->setActive(true);
  auto submit = placed(nib.make<BorderedButton>(ui::UIButton::ButtonType::custom));
  submit->setBackgroundColor(palette::themeBlue);
  submit->setTitleColor(ui::UIColor::white());
  submit->setCornerRadius(5);
  // The button's target holds the screen weakly, so the button does not keep a closed screen
  // alive.
  std::weak_ptr<ScanUniqueMatchDetailsViewController> weak = screen.self();
  submit->addTarget(
      weak,
      [weak](ui::UIControl&) {
        if (auto self = weak.lock()) self->submitCycleCountButtonTapped();
      },
      ui::UIControl::touchUpInside);
  root->addSubview(submit);
  layout::pinSides(*card, *root, 16);
  layout::pinSides(*submit, *root, 16);
  ui::NSLayoutConstraint::activate({
      card->topAnchor().constraintEqualTo(root->topAnchor(), 12),
      card->bottomAnchor().constraintEqualTo(submit->topAnchor(), -12),
      submit->heightAnchor().constraintEqualToConstant(44),
      submit->bottomAnchor().constraintEqualTo(root->bottomAnchor(), -16),
  });
  screen.containerView = card;
  screen.tableViewCycleCountDetails = table;
  screen.buttonCycleCount = submit;
  screen.labelLoadFailed = loadFailed;
  screen.setView(root);
}

// Returns the controller's own shared pointer, cast to this class, so that callbacks can take weak
// references to it.
std::shared_ptr<ScanUniqueMatchDetailsViewController> ScanUniqueMatchDetailsViewController::self() {
  return std::static_pointer_cast<ScanUniqueMatchDetailsViewController>(sharedController());
}

// --- Life cycle ---

void ScanUniqueMatchDetailsViewController::viewDidLoad() {
  MainViewController::viewDidLoad();
  // Keeps a plain pointer to the outlet's table so that reloadTableView works without going
  // through the outlet.
  tableView = tableViewCycleCountDetails.get();
  if (tableView) {
    tableView->setDataSource(self());
    tableView->setDelegate(self());
    // Rows size themselves (heightForRowAt returns automaticDimension); 330 is only the first
    // guess before layout.
    tableView->setEstimatedRowHeight(330);
  }
  if (auto card = containerView.get()) {
    card->layer()->setCornerRadius(4);
    addShadow(*card, ui::UIColor::black(), 2, 2, 0.5f, 2);
  }
  // The look-up may have been started, or may have failed, before the view existed;
  // showDetailsLoad returns early until then, so the state is applied here.
  showDetailsLoad();
}

void ScanUniqueMatchDetailsViewController::setDetailsLoad(DetailsLoad load) {
  // Hops to the main queue because look-up callbacks arrive on other queues. The screen is held
  // weakly, so a screen that has been closed is simply skipped.
  platform::dispatch::mainQueue().async([weak = std::weak_ptr(self()), load] {
    auto screen = weak.lock();
    if (!screen) return;
    screen->detailsLoad = load;
    screen->showDetailsLoad();
  });
}

void ScanUniqueMatchDetailsViewController::showDetailsLoad() {
  // loadUnitDetails can run before the view loads; viewDidLoad repeats this call once the view
  // exists.
  if (!isViewLoaded()) return;
  const bool failed = detailsLoad == DetailsLoad::failed;
  if (buttonCycleCount) {
    buttonCycleCount->setTitle(failed ? cycleCountText("LoadAgain", "Load Again")
                                      : cycleCountText("SubmitCount", "Submit Count"),
                               ui::UIControl::normal);
  }
  if (labelLoadFailed) {
    labelLoadFailed->setText(cycleCountText(
        "UnitDetailsNotLoaded",
        "The unit's details could not be loaded. Load them again, or go back to the scanner."));
    // On failure the label is shown, the button reads "Load Again" and numberOfRowsInSection
    // returns 0, so the text appears in the empty card.
    labelLoadFailed->setHidden(!failed);
  }
  reloadTableView();
}

void ScanUniqueMatchDetailsViewController::viewWillAppear(bool animated) {
  MainViewController::viewWillAppear(animated);
  reloadTableView();
}

void ScanUniqueMatchDetailsViewController::viewDidAppear(bool animated) {
  MainViewController::viewDidAppear(animated);
  analyticsService().logScreenView(kScreenName);
  journey(kScreenName);
}

void ScanUniqueMatchDetailsViewController::didReceiveMemoryWarning() {
  UIViewController::didReceiveMemoryWarning();
  logMemoryWarning(className(), "75");
}

// Ignores its arguments; the title bar always shows the stored unit's number, or "N/A" when it is
// empty, and its serial line.
void ScanUniqueMatchDetailsViewController::setNavigationBar(const std::string&, bool, bool, bool) {
  const auto& unit = multipleEquipmentDetails;
  navigationItem().setLeftBarButtonItems(
      unitTitleBarItems(std::weak_ptr<MainViewController>(self()),
                        unit.unitNo.empty() ? "N/A" : unit.unitNo, unitSerialLine(unit.serialNo)));
}

void ScanUniqueMatchDetailsViewController::reloadTableView() {
  if (tableView) tableView->reloadData();
}

// --- Details look-up ---

void ScanUniqueMatchDetailsViewController::loadUnitDetails(const std::string& company,
                                                           const CycleCountUnit& equipmentDetails) {
  // Stored before anything else, so that a later retry or Submit Count reuses the same company and
  // unit.
  companyId = company;
  multipleEquipmentDetails = equipmentDetails;
  const auto user = AppManager::shared().loadSavedUser();
  ProcedureRequest request;
  request.requestParameters = {
      {"TenantCode", tenantCode()}, {"UnitNo", equipmentDetails.unitNo},
      {"Company", company},         {"EmployeeCode", user.employeeCode.value_or("")},
      {"CustomerCode", ""},         {"UserName", user.userName.value_or("")},
  };
  // Offline, nothing is sent: the notice is shown and the state goes straight to failed, which
  // turns the button into "Load Again".
  if (!AppManager::shared().isConnected()) {
    showCountNoInternet(self());
    setDetailsLoad(DetailsLoad::failed);
    return;
  }
  setDetailsLoad(DetailsLoad::loading);
  platform::dispatch::mainQueue().async([weak = std::weak_ptr(self())] {
    if (auto screen = weak.lock()) showLoader(*screen, true);
  });
  auto procedure = std::make_shared<EquipmentByUnitAPIProcedure>(
      std::move(request), [weak = std::weak_ptr(self())](const json::Value& answer, int status) {
        if (auto screen = weak.lock()) screen->checkIntegratorError(answer, status);
      });
  procedure->setHeader = true;
  // The look-up goes through runAlone rather than procedureQueue, so the cancelAllOperations call
  // in submitCycleCountButtonTapped does not touch it.
  runAlone(procedure);
}

void ScanUniqueMatchDetailsViewController::checkIntegratorError(const json::Value& answer,
                                                                int status) {
  // Only a rentalInfoLists object whose isIntegratorError is true and whose integratorError equals
  // that exact text counts as a back-end error. Any other answer, including one with a missing
  // key, goes to the normal handler.
  const auto rental = json::object(answer, "rentalInfoLists");
  if (json::holdsObject(answer, "rentalInfoLists") && !rental.empty() &&
      json::holdsBool(rental, "isIntegratorError") && json::boolean(rental, "isIntegratorError") &&
      json::string(rental, "integratorError") == "GenericBDEerror") {
    // The normal handler is skipped; the alert's OK button pops this screen.
    showBackEndErrorAlert();
    return;
  }
  handleEquipmentByUnitResponse(answer, status);
}

void ScanUniqueMatchDetailsViewController::showBackEndErrorAlert() {
  platform::dispatch::mainQueue().async([weak = std::weak_ptr(self())] {
    auto screen = weak.lock();
    if (!screen) return;
    showLoader(*screen, false);
    auto alert = std::make_shared<ui::UIAlertController>(
        cycleCountText("Error", "Error"),
        cycleCountText("BDErrorMessage",
                       "We are sorry. This operation cannot be performed at this time. Please try "
                       "again after some time. Thank you."),
        ui::UIAlertController::Style::alert);
    alert->addAction(std::make_shared<ui::UIAlertAction>(
        "OK", ui::UIAlertAction::Style::defaultStyle, [weak](ui::UIAlertAction&) {
          auto screen = weak.lock();
          if (screen && screen->navigationController())
            screen->navigationController()->popViewController(true);
        }));
    screen->present(alert, true);
  });
}

ScanUniqueMatchDetailsViewController::ConfigurationInfo
ScanUniqueMatchDetailsViewController::configurationInfo(const RentalInfoList& rental,
                                                        const std::string& unitNo, bool* found) {
  // An answer without a header still yields a record, with a default-constructed header supplying
  // the customer code and name.
  const RentalOrderHeader header =
      rental.rentalOrderHeader.empty() ? RentalOrderHeader{} : rental.rentalOrderHeader.front();
  ConfigurationInfo info;
  *found = false;
  // The first contract line whose stockNo equals unitNo wins. If none matches, *found stays false
  // and a default ConfigurationInfo is returned.
  for (const auto& line : rental.rentalOrderLines) {
    if (line.stockNo != unitNo) continue;
    *found = true;
    info = ConfigurationInfo{line.baseUnit,
                             line.oldParentUnit,
                             line.configurationCode,
                             line.stockNo,
                             line.model,
                             line.modelDesc,
                             line.serialNo,
                             "",
                             line.itemType,
                             "",
                             "",
                             line.productCategoryDesc,
                             line.manufacturer,
                             line.manufacturerDesc,
                             line.physicalStatus,
                             "",
                             "",
                             line.company,
                             line.fleetStatus,
                             header.customerCode,
                             header.customerName,
                             line.customerAddress,
                             line.customerPhone,
                             "",
                             "",
                             line.rentReady,
                             line.productLine,
                             "",
                             platform::Clock::now()};
    break;
  }
  return info;
}

void ScanUniqueMatchDetailsViewController::handleEquipmentByUnitResponse(const json::Value& answer,
                                                                         int status) {
  const auto unitNo = multipleEquipmentDetails.unitNo;
  // Shows "Something went wrong." and pops the screen once the message is dismissed.
  const auto failed = [weak = std::weak_ptr(self())] {
    showErrorMessage(weak.lock(), cycleCountText("SomethingWentWrong", "Something went wrong."),
                     [weak] {
                       auto screen = weak.lock();
                       if (screen && screen->navigationController())
                         screen->navigationController()->popViewController(true);
                     });
  };
  // The outer optional is empty when there is no usable answer (a bad status, or a missing list).
  // The inner one is empty when an answer was read but held no record for this unit. For example,
  // a 200 answer for a rental unit with no matching line gives an outer value holding nullopt: the
  // state becomes loaded and the cards stay blank.
  std::optional<std::optional<ConfigurationInfo>> read;
  if (status == 200 || status == 201) {
    // Rented units are read from their contract (rentalInfoLists). All other units are read from
    // equipmentConfigurationList.
    if (json::holdsBool(answer, "isRentalUnit") && json::boolean(answer, "isRentalUnit")) {
      if (json::holdsObject(answer, "rentalInfoLists")) {
        bool found = false;
        const auto info = configurationInfo(
            RentalInfoList(json::object(answer, "rentalInfoLists"), unitNo), unitNo, &found);
        read = found ? std::optional(info) : std::nullopt;
      } else {
        failed();
      }
    } else if (json::holdsObject(answer, "equipmentConfigurationList")) {
      std::optional<ConfigurationInfo> record;
      for (const auto& row :
           EquipmentByUnitDetails(json::object(answer, "equipmentConfigurationList"), unitNo)
               .equipmentConfigurations) {
        // Only the first row for this unit number is kept. Rows for other units in the list are
        // ignored.
        if (row.unitNo == unitNo) {
          record = row;
          break;
        }
      }
      read = record;
    } else {
      failed();
    }
  } else if (!isServiceOutage(answer, status)) {
    failed();
  }
  platform::dispatch::mainQueue().async([weak = std::weak_ptr(self()), read] {
    auto screen = weak.lock();
    if (!screen) return;
    // When the outer optional is set, the inner value is assigned as it stands, so a read with no
    // record clears any earlier record.
    if (read) screen->equipmentByUnitConfigurationInfo = *read;
    // Without an answer to read, the cards stay blank: nothing to count from them.
    screen->detailsLoad = read ? DetailsLoad::loaded : DetailsLoad::failed;
    screen->showDetailsLoad();
    showLoader(*screen, false);
  });
}

// --- Table ---

int ScanUniqueMatchDetailsViewController::numberOfRowsInSection(ui::UITableView&, int) {
  // Two rows, the customer header and the equipment details, are shown even while loading. Until
  // the record arrives they are blank cells made by emptyCell.
  return detailsLoad == DetailsLoad::failed ? 0 : 2;
}

ui::CGFloat ScanUniqueMatchDetailsViewController::heightForRowAt(ui::UITableView&,
                                                                 const ui::IndexPath&) {
  return ui::UITableView::automaticDimension;
}

std::shared_ptr<ui::UITableViewCell> ScanUniqueMatchDetailsViewController::cellForRowAt(
    ui::UITableView& table, const ui::IndexPath& indexPath) {
  if (indexPath.row == 0) {
    auto cell = std::dynamic_pointer_cast<SingleScanDetailsHeaderCell>(
        table.dequeueReusableCell(SingleScanDetailsHeaderCell::identifier));
    // A cell is configured only when both the dequeue and the cast succeed and a record exists;
    // otherwise a blank one is returned.
    if (cell && equipmentByUnitConfigurationInfo) {
      cell->configure(*equipmentByUnitConfigurationInfo);
      return cell;
    }
    return emptyCell<SingleScanDetailsHeaderCell>();
  }
  auto cell = std::dynamic_pointer_cast<SingleScanDetailsCell>(
      table.dequeueReusableCell(SingleScanDetailsCell::identifier));
  if (cell && equipmentByUnitConfigurationInfo) {
    cell->configure(*equipmentByUnitConfigurationInfo);
    return cell;
  }
  return emptyCell<SingleScanDetailsCell>();
}

void ScanUniqueMatchDetailsViewController::didSelectRowAt(ui::UITableView& table,
                                                          const ui::IndexPath& indexPath) {
  table.deselectRow(indexPath, true);
}

// --- Count ---

void ScanUniqueMatchDetailsViewController::submitCycleCountButtonTapped() {
  // Cards not loaded are never counted; a tap while they load neither counts nor asks again.
  if (detailsLoad == DetailsLoad::loading) return;
  // A retry: the state is set to loading at once, so a second tap before the queued setDetailsLoad
  // runs is ignored.
  if (detailsLoad == DetailsLoad::failed) {
    detailsLoad = DetailsLoad::loading;
    loadUnitDetails(companyId.value_or(""), multipleEquipmentDetails);
    return;
  }
  journey("submit Cycle Count Button Tapped");
  analyticsService().logEvent("SubmitClick", kScreenName);
  if (!AppManager::shared().isConnected()) {
    showCountNoInternet(self());
    return;
  }
  showLoader(*this, true);
  // Clears anything still pending on this screen's queue, so this save is the only one queued from
  // here.
  procedureQueue->cancelAllOperations();
  auto procedure = std::make_shared<SaveMultipleCycleCountDataAPIProcedure>(
      saveCycleCountRequest(companyId.value_or(""), {multipleEquipmentDetails}),
      [weak = std::weak_ptr(self())](const json::Value& answer, int status) {
        if (auto screen = weak.lock()) screen->handleCycleCountResponse(answer, status);
      });
  procedure->setHeader = true;
  procedureQueue->add(procedure);
}

void ScanUniqueMatchDetailsViewController::handleCycleCountResponse(const json::Value& answer,
                                                                    int status) {
  const auto success = cycleCountText("ItemCountedSuccessfully", "Item counted successfully!");
  const auto failure = cycleCountText("ItemCouldNotBeCounted", "Item could not be counted!");
  const std::weak_ptr<ScanUniqueMatchDetailsViewController> weak = self();
  const auto failed = [weak, failure] {
    showErrorMessage(weak.lock(), failure, [weak, failure] {
      if (auto screen = weak.lock()) screen->countFailed(failure);
    });
  };
  if (status == 200 || status == 201) {
    // A 200 or 201 status is not enough on its own: firstRecordSubmitted must also accept the
    // answer.
    if (firstRecordSubmitted(answer)) {
      showSuccessMessage(weak.lock(), success, [weak, success] {
        if (auto screen = weak.lock()) screen->countSucceeded(success);
      });
    } else {
      failed();
    }
  } else if (!isServiceOutage(answer, status)) {
    failed();
  }
  // The loader is hidden whatever the outcome, including an outage.
  platform::dispatch::mainQueue().async([weak] {
    if (auto screen = weak.lock()) showLoader(*screen, false);
  });
}

void ScanUniqueMatchDetailsViewController::countSucceeded(const std::string& message) {
  journey(message);
  // Cleared before leaving, so that goBack does not ask whether to abandon a scan that has just
  // been counted.
  showConfirmationAlert = false;
  // Both values are set only when the screen was opened from a multi-unit list. The delegate
  // learns which item was counted. With totalItemCount 3, goBack returns to that list; with 1,
  // nothing is left there, so the app returns to the scanner.
  if (itemIndex && totalItemCount) {
    if (multiscanDetailsDelegate) multiscanDetailsDelegate->itemCounted(*itemIndex);
    if (*totalItemCount != 1) {
      goBack();
    } else {
      popToCycleCountScanner();
    }
    return;
  }
  popToCycleCountScanner();
}

void ScanUniqueMatchDetailsViewController::countFailed(const std::string& message) {
  journey(message);
  showConfirmationAlert = false;
  goBack();
}

void ScanUniqueMatchDetailsViewController::goBack() {
  analyticsService().logEvent("CycleCountResultBackClick", kScreenName);
  // The abandon prompt appears only for a screen opened without an item index and count, and only
  // while showConfirmationAlert is still true. Only a "yes" answer (true) leaves, and then it goes
  // to the scanner; "no" or no answer keeps the screen.
  if ((!itemIndex || !totalItemCount) && showConfirmationAlert) {
    showConfirmationPopup(
        self(), cycleCountText("Confirmation", "Confirmation"),
        cycleCountText("AbandonCurrentScan", "You are about to abandon the current scan!"),
        cycleCountText("No", "NO"), cycleCountText("Yes", "YES"),
        [weak = std::weak_ptr(self())](std::optional<bool> answer) {
          auto screen = weak.lock();
          if (screen && answer == true) screen->popToCycleCountScanner();
        });
    return;
  }
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void ScanUniqueMatchDetailsViewController::popToCycleCountScanner() {
  auto navigation = navigationController();
  if (!navigation) return;
  // Searches from the bottom of the stack and pops to the first scanner it finds. If there is no
  // scanner, or no navigation controller, nothing happens.
  for (const auto& screen : navigation->viewControllers()) {
    if (std::dynamic_pointer_cast<CycleCountScannerViewController>(screen)) {
      navigation->popToViewController(*screen, true);
      return;
    }
  }
}

}  // namespace tallowmere
