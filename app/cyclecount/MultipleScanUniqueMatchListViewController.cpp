/*
 * Shows the units scanned in one multiple scan, with a count label, a table of cards and the Clear
 * All and Submit Scan buttons. Every list view works on
 * multipleCycleCountEquipmentDetails->equipmentsList: the row count, the count label, deleting a
 * row and the details screen's itemCounted all read or shorten it. Submitting sends a copy of the
 * list through a procedure on procedureQueue. On a 200 or 201 answer, the units the server took
 * are dropped and the rest stay. Leaving clears the multiple scan through multipleScanDelegate, if
 * one is set, and pops the screen.
 */
#include "app/cyclecount/MultipleScanUniqueMatchListViewController.h"

#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/core/URLSessionProcedure.h"
#include "app/cyclecount/CycleCountRequests.h"
#include "app/cyclecount/ScanUniqueMatchDetailsViewController.h"
#include "app/procedures/SaveMultipleCycleCountDataAPIProcedure.h"
#include "app/shell/ScreenLogging.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/AutoLayout.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/Palette.h"
#include "app/ui/StoryboardScene.h"
#include "app/ui/Utils.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"

namespace tallowmere {

namespace ui = platform::ui;
using layout::placed;
using Screen = MultipleScanUniqueMatchListViewController;

namespace {

// Used as the analytics screen name and as a user-event log line.
constexpr const char* kScreenName = "CycleCountScanSummary";

// Writes one line to the user-event log.
void journey(const std::string& line) { LogManager::shared().logUserEvent(line); }
void logEvent(const char* event) { analyticsService().logEvent(event, kScreenName); }

// A filled button is blue with white text; an outline button is white with blue text and a border.
// The tap calls the given member only while the screen is still alive.
std::shared_ptr<BorderedButton> makeButton(ui::NibBuilder& nib, ui::UIView& root, bool filled,
                                           const std::weak_ptr<Screen>& screen,
                                           void (Screen::*action)()) {
  auto button = placed(nib.make<BorderedButton>(ui::UIButton::ButtonType::custom));
  button->setBackgroundColor(filled ? palette::themeBlue : ui::UIColor::white());
  button->setTitleColor(filled ? ui::UIColor::white() : palette::themeBlue);
  button->setBorderWidth(1);
  button->setBorderColor(palette::themeBlue);
  button->setCornerRadius(5);
  button->addTarget(
      screen,
      [screen, action](ui::UIControl&) {
        if (auto self = screen.lock()) ((*self).*action)();
      },
      ui::UIControl::touchUpInside);
  root.addSubview(button);
  return button;
}

}  // namespace

// The button and count texts are localized once, when the screen is built.
Screen::MultipleScanUniqueMatchListViewController()
    : COUNTED(cycleCountText("ScannedLabel", "Scanned")),
      ITEMS(cycleCountText("ItemsLabel", "items")),
      SUBMITSCAN(cycleCountText("SubmitScan", "SUBMIT SCAN")),
      CLEARSCAN(cycleCountText("ClearScan", "CLEAR ALL")) {}

std::shared_ptr<ui::UIViewController> Screen::instantiate() {
  return instantiateSceneOrPlain<Screen>(kTabBarStoryboard,
                                         "MultipleScanUniqueMatchListViewController",
                                         std::function<void(ui::NibBuilder&, Screen&)>(layout));
}

// Builds the screen in code. The table and count label sit in a container that ends 12 above the
// buttons. The two buttons share the width, 16 from the edges and 12 apart: on a 375 wide screen
// each is (375 − 16 − 16 − 12) / 2 = 165.5 wide and 44 high, 16 above the bottom. If
// sharedController gives no pointer yet, the weak pointer is empty and the buttons do nothing.
void Screen::layout(ui::NibBuilder& nib, Screen& screen) {
  const std::weak_ptr<Screen> weak = screen.self();
  auto root = nib.make<ui::UIView>(ui::UIScreen::main().bounds());
  root->setBackgroundColor(ui::UIColor::withWhite(0.96));
  auto container = placed(nib.make<ui::UIView>(ui::CGRect(0, 0, 375, 540)));
  root->addSubview(container);
  auto count = placed(nib.make<ui::UILabel>(ui::CGRect(16, 14, 343, 20)));
  count->setFont(Utils::font(helveticaBoldFontName, 16));
  count->setTextColor(palette::primaryTextBlack);
  container->addSubview(count);
  auto table = placed(nib.make<ui::UITableView>(ui::CGRect(0, 44, 375, 500)));
  table->setBackgroundColor(ui::UIColor::clear());
  container->addSubview(table);
  auto clear = makeButton(nib, *root, false, weak, &Screen::clearAllButtonTapped);
  auto submit = makeButton(nib, *root, true, weak, &Screen::submitScanButtonTapped);
  layout::pinSides(*container, *root);
  layout::pinSides(*count, *container, 16);
  layout::pinSides(*table, *container);
  ui::NSLayoutConstraint::activate({
      container->topAnchor().constraintEqualTo(root->topAnchor()),
      container->bottomAnchor().constraintEqualTo(submit->topAnchor(), -12),
      count->topAnchor().constraintEqualTo(container->topAnchor(), 14),
      table->topAnchor().constraintEqualTo(count->bottomAnchor(), 8),
      table->bottomAnchor().constraintEqualTo(container->bottomAnchor()),
      clear->leadingAnchor().constraintEqualTo(root->leadingAnchor(), 16),
      clear->trailingAnchor().constraintEqualTo(submit->leadingAnchor(), -12),
      clear->widthAnchor().constraintEqualTo(submit->widthAnchor()),
      submit->trailingAnchor().constraintEqualTo(root->trailingAnchor(), -16),
      clear->heightAnchor().constraintEqualToConstant(44),
      submit->heightAnchor().constraintEqualToConstant(44),
      clear->bottomAnchor().constraintEqualTo(root->bottomAnchor(), -16),
      submit->bottomAnchor().constraintEqualTo(root->bottomAnchor(), -16),
  });
  screen.multipleMatchAlertContainerView = container;
  screen.labelItemCount = count;
  screen.tableViewMultipleMatch = table;
  screen.buttonClearScan = clear;
  screen.buttonSubmitScan = submit;
  screen.setView(root);
}

// static_pointer_cast does no check, so this relies on sharedController pointing at this same
// object.
std::shared_ptr<Screen> Screen::self() {
  return std::static_pointer_cast<Screen>(sharedController());
}

// --- Life cycle ---

void Screen::viewDidLoad() {
  // Sets the count label first, so it shows before the table loads.
  MainViewController::viewDidLoad();
  updateItemCountLabel();
  if (buttonSubmitScan) {
    buttonSubmitScan->setTitle(SUBMITSCAN, ui::UIControl::normal);
    buttonSubmitScan->titleLabel()->setFont(
        Utils::scaled(buttonSubmitScan->titleLabel()->font(), 14));
  }
  if (buttonClearScan) {
    buttonClearScan->setTitle(CLEARSCAN, ui::UIControl::normal);
    buttonClearScan->titleLabel()->setFont(
        Utils::scaled(buttonClearScan->titleLabel()->font(), 14));
  }
  if (labelItemCount) labelItemCount->setFont(Utils::scaled(labelItemCount->font(), 16));
  // The table calls below go through tableView, which is taken from the outlet here.
  tableView = tableViewMultipleMatch.get();
  if (tableView) {
    tableView->setDataSource(self());
    tableView->setDelegate(self());
    tableView->reloadData();
    tableView->registerNib(MultipleScanUniqueMatchListCell::nib(),
                           MultipleScanUniqueMatchListCell::identifier);
    tableView->setSeparatorStyle(ui::UITableView::SeparatorStyle::none);
  }
}

void Screen::viewWillAppear(bool animated) {
  MainViewController::viewWillAppear(animated);
  // Reloads each time the screen appears, so changes made while the details screen was open show
  // up.
  reloadTableView();
}

void Screen::viewDidAppear(bool animated) {
  MainViewController::viewDidAppear(animated);
  analyticsService().logScreenView(kScreenName);
  journey(kScreenName);
}

void Screen::didReceiveMemoryWarning() {
  UIViewController::didReceiveMemoryWarning();
  // Passes className and a fixed tag to logMemoryWarning.
  logMemoryWarning(className(), "96");
}

void Screen::setNavigationBar(const std::string&, bool, bool, bool) {
  // The passed arguments are ignored. The title is always the localized "Scan Summary".
  MainViewController::setNavigationBar(cycleCountText("ScanSummary", "Scan Summary"), true, true,
                                       false);
}

void Screen::reloadTableView() {
  if (tableView) tableView->reloadData();
}

int Screen::rowCount() const {
  // Zero when there is no scan data, so the table and label work before the data is set.
  return multipleCycleCountEquipmentDetails
             ? static_cast<int>(multipleCycleCountEquipmentDetails->equipmentsList.size())
             : 0;
}

void Screen::updateItemCountLabel() {
  if (labelItemCount) {
    // For example, with three units it shows "Scanned (3 items)".
    labelItemCount->setText(COUNTED + " (" + std::to_string(rowCount()) + " " + ITEMS + ")");
  }
}

// --- Table ---

int Screen::numberOfRowsInSection(ui::UITableView&, int) { return rowCount(); }

ui::CGFloat Screen::heightForRowAt(ui::UITableView&, const ui::IndexPath&) {
  return ui::UITableView::automaticDimension;
}

std::shared_ptr<ui::UITableViewCell> Screen::cellForRowAt(ui::UITableView& table,
                                                          const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<MultipleScanUniqueMatchListCell>(
      table.dequeueReusableCell(MultipleScanUniqueMatchListCell::identifier));
  if (!cell) cell = std::make_shared<MultipleScanUniqueMatchListCell>();
  const auto row = static_cast<std::size_t>(indexPath.row);
  // A row past the list gets back an empty, unconfigured cell.
  if (row >= static_cast<std::size_t>(rowCount())) return cell;
  cell->configure(multipleCycleCountEquipmentDetails->equipmentsList[row]);
  // The closure keeps the row index it was built with. The table reloads after each deletion, so
  // the closures are rebuilt with the new indices.
  cell->deleteButtonPressed = [weak = std::weak_ptr(self()), row] {
    if (auto screen = weak.lock()) screen->deleteItem(row);
  };
  return cell;
}

void Screen::didSelectRowAt(ui::UITableView& table, const ui::IndexPath& indexPath) {
  logEvent("CycleCountListItemSelected");
  table.deselectRow(indexPath, true);
  // Opens the details screen for the tapped row.
  openUnitDetails(indexPath.row);
}

void Screen::deleteItem(std::size_t row) {
  // An index past the list is ignored.
  if (row >= static_cast<std::size_t>(rowCount())) return;
  auto& units = multipleCycleCountEquipmentDetails->equipmentsList;
  const auto unitNo = units[row].unitNo;
  journey("Delete item selected " + (unitNo.empty() ? std::string("N/A") : unitNo));
  units.erase(units.begin() + static_cast<std::ptrdiff_t>(row));
  reloadTableView();
  updateItemCountLabel();
  // Removing the last unit leaves the scan straight away, with no confirmation.
  if (units.empty()) leaveScan();
}

void Screen::openUnitDetails(int row) {
  // Does nothing for a row outside the list.
  if (!multipleCycleCountEquipmentDetails || row < 0 || row >= rowCount()) return;
  const auto unit =
      multipleCycleCountEquipmentDetails->equipmentsList[static_cast<std::size_t>(row)];
  auto navigation = navigationController();
  if (!navigation) {
    // Shows the count failure message when there is no navigation controller to push onto.
    showCountFailure(self());
    return;
  }
  auto details = std::dynamic_pointer_cast<ScanUniqueMatchDetailsViewController>(
      ScanUniqueMatchDetailsViewController::instantiate());
  if (!details) {
    // If the details screen cannot be made, the error's completion asks whether to cancel the
    // scan.
    showErrorMessage(
        self(), cycleCountText("EquipmentCouldNotBeCounted", "Equipment could not be counted!"),
        [weak = std::weak_ptr(self())] {
          if (auto screen = weak.lock()) screen->confirmCancelScan();
        });
    return;
  }
  navigation->setNavigationBarHidden(false);
  // The details screen gets the unit, its index and the total, and reports back through
  // multiscanDetailsDelegate, which calls itemCounted.
  details->loadUnitDetails(currentCompany(), unit);
  details->itemIndex = row;
  details->totalItemCount = rowCount();
  details->multiscanDetailsDelegate = self();
  navigation->pushViewController(details, true);
}

void Screen::itemCounted(int index) {
  // Counting the only unit left clears the multiple scan first; the entry is still removed below.
  if (rowCount() == 1) {
    if (multipleScanDelegate) multipleScanDelegate->clearMultipleScan();
    journey("Multiple scan item cleared");
  }
  // An index outside the list leaves the list as it is but still refreshes the view.
  if (index >= 0 && index < rowCount()) {
    auto& units = multipleCycleCountEquipmentDetails->equipmentsList;
    units.erase(units.begin() + index);
  }
  reloadTableView();
  updateItemCountLabel();
}

// --- Submit ---

void Screen::submitScanButtonTapped() {
  journey("Submit scan button selected");
  logEvent("SubmitClick");
  submitScan();
}

void Screen::submitScan() {
  // With no connection, only the no-internet message is shown and nothing is sent.
  if (!AppManager::shared().isConnected()) {
    showCountNoInternet(self());
    return;
  }
  showLoader(*this, true);
  // Cancels whatever is still on the queue, so an earlier submission's answer is not handled after
  // this one starts.
  procedureQueue->cancelAllOperations();
  const auto failedText = cycleCountText("itemSubmissionFailed", "Items Submission failed.");
  const std::weak_ptr<Screen> weak = self();
  if (!multipleCycleCountEquipmentDetails) {
    showLoader(*this, false);
    showErrorMessage(self(), failedText, [weak] {
      if (auto screen = weak.lock()) screen->leaveScan();
    });
    return;
  }
  if (multipleCycleCountEquipmentDetails->equipmentsList.empty()) {
    showLoader(*this, false);
    showErrorMessage(self(), cycleCountText("EquipmentNotFound", "Equipment not found."), [weak] {
      if (auto screen = weak.lock()) screen->confirmCancelScan();
    });
    return;
  }
  // A copy of the list taken at send time, so the answer is matched against exactly what was sent.
  const auto sent = multipleCycleCountEquipmentDetails->equipmentsList;
  auto procedure = std::make_shared<SaveMultipleCycleCountDataAPIProcedure>(
      saveCycleCountRequest(currentCompany(), sent),
      [weak, sent, failedText](const platform::json::Value& answer, int status) {
        if (auto screen = weak.lock()) screen->handleSubmitResult(sent, answer, status, failedText);
      });
  // Passed to the procedure as setHeader before it is queued.
  procedure->setHeader = true;
  procedureQueue->add(procedure);
}

// Reads submittedUnits as one flag per sent unit, by index. For example, if three units are sent
// and only the second is refused, that unit alone stays in the list and the count failure message
// is shown.
void Screen::handleSubmitResult(const std::vector<CycleCountUnit>& sent,
                                const platform::json::Value& answer, int status,
                                const std::string& failedText) {
  const std::weak_ptr<Screen> weak = self();
  if (status == 200 || status == 201) {
    const auto submitted = submittedUnits(answer, sent);
    std::vector<CycleCountUnit> notAccepted;
    for (std::size_t i = 0; i < sent.size(); ++i) {
      if (!submitted[i]) notAccepted.push_back(sent[i]);
    }
    if (notAccepted.empty()) {
      journey("All Scan Items submitted successfully.");
      showSuccessMessage(
          weak.lock(),
          std::to_string(sent.size()) + " " +
              cycleCountText("ItemsSubmittedSuccessfully", "Items submitted successfully."),
          [weak] {
            if (auto screen = weak.lock()) screen->leaveScan();
          });
    } else {
      // Only what the server did not take is sent again: no unit is counted twice.
      platform::dispatch::mainQueue().async([weak, notAccepted] {
        if (auto screen = weak.lock()) screen->keepUnits(notAccepted);
      });
      // The partial failure message is shown while the list update waits on the main queue.
      showCountFailure(weak.lock());
    }
  } else if (!isServiceOutage(answer, status)) {
    showErrorMessage(weak.lock(), failedText);
  }
  // The loader is hidden on the main queue on every path through this method.
  platform::dispatch::mainQueue().async([weak] {
    if (auto screen = weak.lock()) showLoader(*screen, false);
  });
}

// Replaces the list with the given units and refreshes the table and the count.
void Screen::keepUnits(std::vector<CycleCountUnit> units) {
  if (!multipleCycleCountEquipmentDetails) return;
  multipleCycleCountEquipmentDetails->equipmentsList = std::move(units);
  reloadTableView();
  updateItemCountLabel();
}

void Screen::clearAllButtonTapped() {
  logEvent("ClearClick");
  journey("Clear all button selected");
  confirmCancelScan();
}

// Back asks for confirmation, the same as Clear All.
void Screen::goBack() { confirmCancelScan(); }

void Screen::confirmCancelScan() {
  showConfirmationPopup(
      self(), cycleCountText("Confirmation", "Confirmation"),
      cycleCountText("cancelCurrentScan",
                     "This will cancel your current scan.\n Do you wish to conntinue?"),
      cycleCountText("No", "NO"), cycleCountText("Yes", "YES"),
      [weak = std::weak_ptr(self())](std::optional<bool> answer) {
        auto screen = weak.lock();
        // Only a yes leaves. A no, or an answer with no value, keeps the scan.
        if (screen && answer == true) screen->leaveScan();
      });
}

void Screen::leaveScan() {
  // Without a delegate, the scan is not cleared, but the screen is still popped.
  if (multipleScanDelegate) {
    multipleScanDelegate->clearMultipleScan();
    journey("Multiple scan item cleared");
  }
  logEvent("CycleCountScanSummaryBackClick");
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

}  // namespace tallowmere
