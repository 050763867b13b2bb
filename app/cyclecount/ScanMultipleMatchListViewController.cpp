/*
 * Builds and runs the screen that lists the units one scanned code matched, and lets the user
 * count one of them. layout creates the views in code and fills the outlets, and viewDidLoad makes
 * the screen its own table data source and delegate. Rows come from units(), a view over the
 * optional matches, and unitAt is the checked way to reach one row. A row tap either hands the
 * unit back through multipleMatchListDelegate or submits a one-unit count, as the Count button
 * does. Counts go through procedureQueue, and handleCycleCountResponse shows the outcome, then
 * leaveAfterCount pops the screen.
 */
#include "app/cyclecount/ScanMultipleMatchListViewController.h"

#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/core/URLSessionProcedure.h"
#include "app/cyclecount/CycleCountRequests.h"
#include "app/cyclecount/ScanUniqueMatchDetailsViewController.h"
#include "app/model/AnswerCount.h"
#include "app/procedures/SaveMultipleCycleCountDataAPIProcedure.h"
#include "app/shell/ScreenLogging.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/AutoLayout.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/Palette.h"
#include "app/ui/StoryboardScene.h"
#include "app/ui/UnitCountDamagedPopup.h"
#include "app/ui/Utils.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINib.h"
#include "platform/ui/UIScreen.h"

namespace tallowmere {

namespace ui = platform::ui;
using layout::placed;

namespace {

// One name serves the screen-view log, the analytics events and the user journey log.
constexpr const char* kScreenName = "CycleCountMultipleScan";

void journey(const std::string& line) { LogManager::shared().logUserEvent(line); }
void logEvent(const char* event) { analyticsService().logEvent(event, kScreenName); }

}  // namespace

std::shared_ptr<ui::UIViewController> ScanMultipleMatchListViewController::instantiate() {
  // layout is passed in as a std::function, so the helper can build this screen's views in code.
  return instantiateSceneOrPlain<ScanMultipleMatchListViewController>(
      kTabBarStoryboard, "ScanMultipleMatchListViewController",
      std::function<void(ui::NibBuilder&, ScanMultipleMatchListViewController&)>(layout));
}

void ScanMultipleMatchListViewController::layout(ui::NibBuilder& nib,
                                                 ScanMultipleMatchListViewController& screen) {
  // The root fills the main screen. The container's 375×600 frame is only a starting size, because
  // pinEdges constraints override it.
  auto root = nib.make<ui::UIView>(ui::UIScreen::main().bounds());
  root->setBackgroundColor(ui::UIColor::withWhite(0.96));
  auto container = placed(nib.make<ui::UIView>(ui::CGRect(0, 0, 375, 600)));
  root->addSubview(container);
  layout::pinEdges(*container, *root);
  // Each heading is centred, wraps over as many lines as needed because the line count is 0, and
  // sits 16 points in from each side of the container.
  const auto heading = [&](const char* font) {
    auto label = placed(nib.make<ui::UILabel>(ui::CGRect(16, 0, 343, 20)));
    label->setFont(Utils::font(font, 16));
    label->setTextColor(palette::primaryTextBlack);
    label->setTextAlignment(ui::NSTextAlignment::center);
    label->setNumberOfLines(0);
    container->addSubview(label);
    layout::pinSides(*label, *container, 16);
    return label;
  };
  auto title = heading(helveticaBoldFontName);
  auto subtitle = heading(helveticaFontName);
  auto table = placed(nib.make<ui::UITableView>(ui::CGRect(0, 60, 375, 540)));
  table->setSeparatorStyle(ui::UITableView::SeparatorStyle::none);
  table->setBackgroundColor(ui::UIColor::clear());
  container->addSubview(table);
  layout::pinSides(*table, *container);
  // The vertical chain runs title 14 points below the top, subtitle 4 below the title, then the
  // table 10 below the subtitle down to the bottom. Together with the pinned sides, this fixes
  // every frame.
  ui::NSLayoutConstraint::activate(
      {title->topAnchor().constraintEqualTo(container->topAnchor(), 14),
       subtitle->topAnchor().constraintEqualTo(title->bottomAnchor(), 4),
       table->topAnchor().constraintEqualTo(subtitle->bottomAnchor(), 10),
       table->bottomAnchor().constraintEqualTo(container->bottomAnchor())});
  // Outlets are filled only after every view is built, and the view is set last.
  screen.multipleMatchAlertContainerView = container;
  screen.labelMultipleMatchTitle = title;
  screen.labelMultipleMatch = subtitle;
  screen.tableViewMultipleMatch = table;
  screen.setView(root);
}

std::shared_ptr<ScanMultipleMatchListViewController> ScanMultipleMatchListViewController::self() {
  // The cast is unchecked, so it relies on the shared controller really being this class. It
  // supplies the shared and weak pointers that the table, callbacks and popups need.
  return std::static_pointer_cast<ScanMultipleMatchListViewController>(sharedController());
}

void ScanMultipleMatchListViewController::viewDidLoad() {
  MainViewController::viewDidLoad();
  // Compared before any label is set; viewDidAppear uses the result to decide whether to show the
  // popup.
  countDamaged = isDamagedRowCount(totalCount, units().size());
  if (labelMultipleMatchTitle) {
    // With three units and the fallback text, this reads "3 items with same serial # found!".
    labelMultipleMatchTitle->setText(
        std::to_string(units().size()) + " " +
        cycleCountText("ItemsWithSameSerialNumber", "items with same serial # found!"));
    labelMultipleMatchTitle->setFont(Utils::scaled(labelMultipleMatchTitle->font(), 16));
  }
  if (labelMultipleMatch) {
    labelMultipleMatch->setText(
        cycleCountText("SelectAnyOneToBeCounted", "Select any one to be counted."));
    labelMultipleMatch->setFont(Utils::scaled(labelMultipleMatch->font(), 16));
  }
  tableView = tableViewMultipleMatch.get();
  if (tableView) {
    tableView->setDataSource(self());
    tableView->setDelegate(self());
    tableView->reloadData();
    tableView->registerNib(MultipleMatchListCell::nib(), MultipleMatchListCell::identifier);
  }
}

void ScanMultipleMatchListViewController::viewWillAppear(bool animated) {
  MainViewController::viewWillAppear(animated);
  // Reloads on every appearance, so the rows follow the current list after returning from the
  // details screen.
  reloadTableView();
}

void ScanMultipleMatchListViewController::viewDidAppear(bool animated) {
  MainViewController::viewDidAppear(animated);
  analyticsService().logScreenView(kScreenName);
  journey(kScreenName);
  // The flag is set before the popup is shown, so it appears at most once per screen instance.
  if (countDamaged && !countDamageTold) {
    countDamageTold = true;
    showUnitCountDamagedPopup(self());
  }
}

void ScanMultipleMatchListViewController::didReceiveMemoryWarning() {
  UIViewController::didReceiveMemoryWarning();
  logMemoryWarning(className(), "78");
}

void ScanMultipleMatchListViewController::setNavigationBar(const std::string&, bool, bool, bool) {
  // Ignores its arguments. The bar always shows "Cycle Count" with back and menu, and never the
  // troubleshoot item.
  MainViewController::setNavigationBar(cycleCountText("CycleCount", "Cycle Count"), true, true,
                                       false);
}

void ScanMultipleMatchListViewController::reloadTableView() {
  if (tableView) tableView->reloadData();
}

std::span<const CycleCountUnit> ScanMultipleMatchListViewController::units() const {
  // With no matches the span is empty, so the table has zero rows.
  if (!multipleCycleCountEquipmentDetails) return {};
  return multipleCycleCountEquipmentDetails->equipmentsList;
}

const CycleCountUnit* ScanMultipleMatchListViewController::unitAt(int row) const {
  const auto list = units();
  // A negative row or one past the end gives nullptr, and every caller checks for that before
  // using the unit.
  if (row < 0 || static_cast<std::size_t>(row) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(row)];
}

// --- Table ---

int ScanMultipleMatchListViewController::numberOfRowsInSection(ui::UITableView&, int) {
  return static_cast<int>(units().size());
}

ui::CGFloat ScanMultipleMatchListViewController::heightForRowAt(ui::UITableView&,
                                                                const ui::IndexPath&) {
  // The height comes from the cell's own constraints and fittingSize.
  return ui::UITableView::automaticDimension;
}

std::shared_ptr<ui::UITableViewCell> ScanMultipleMatchListViewController::cellForRowAt(
    ui::UITableView& table, const ui::IndexPath& indexPath) {
  auto cell = std::dynamic_pointer_cast<MultipleMatchListCell>(
      table.dequeueReusableCell(MultipleMatchListCell::identifier));
  const auto* unit = unitAt(indexPath.row);
  // The cast fails if nothing came off the queue or the cell is another type. A missing unit also
  // falls back to a blank cell.
  if (!cell || !unit) {
    // Made in code, without outlets: never to come back from the reuse queue.
    auto empty = std::make_shared<MultipleMatchListCell>();
    empty->setReuseIdentifier("");
    return empty;
  }
  cell->configure(*unit);
  const std::weak_ptr<ScanMultipleMatchListViewController> weak = self();
  // The closure captures a copy of the unit and a weak screen pointer. It stays valid if the list
  // changes and does not keep the screen alive.
  cell->cycleCountButtonPressed = [weak, unit = *unit] {
    if (auto screen = weak.lock()) screen->countButtonTapped(unit);
  };
  if (auto details = cell->btnGoToDetailScreen.get()) {
    // The tag carries the row; goToDetailScreen reads it back through unitAt.
    details->setTag(indexPath.row);
    // Recycled cells keep their old targets, so removing them first leaves exactly one handler per
    // button.
    details->removeTarget(weak, ui::UIControl::touchUpInside);
    details->addTarget(
        weak,
        [weak](ui::UIControl& sender) {
          auto screen = weak.lock();
          auto* button = dynamic_cast<ui::UIButton*>(&sender);
          if (screen && button) screen->goToDetailScreen(*button);
        },
        ui::UIControl::touchUpInside);
  }
  return cell;
}

void ScanMultipleMatchListViewController::didSelectRowAt(ui::UITableView& table,
                                                         const ui::IndexPath& indexPath) {
  logEvent("EquipmentListItemSelected");
  table.deselectRow(indexPath, true);
  const auto* unit = unitAt(indexPath.row);
  if (!unit) return;
  // When selectedScanIndex is 1, the unit and the barcode go to the delegate and no server call is
  // made; any other index counts the unit at once.
  if (AppManager::shared().selectedScanIndex == 1) {
    if (multipleMatchListDelegate) multipleMatchListDelegate->itemSelected(barcode, *unit);
    const auto text = cycleCountText("ScannedItemSelected", "Item scanned successfully!");
    showSuccessMessage(self(), text, [weak = std::weak_ptr(self()), text] {
      if (auto screen = weak.lock()) screen->leaveAfterCount(text);
    });
    return;
  }
  submitCycleCount(*unit);
}

// --- Count ---

void ScanMultipleMatchListViewController::countButtonTapped(
    const CycleCountUnit& equipmentDetails) {
  // An empty unit number is logged as "N/A".
  journey("Count button tapped for " +
          (equipmentDetails.unitNo.empty() ? std::string("N/A") : equipmentDetails.unitNo));
  submitCycleCount(equipmentDetails);
}

void ScanMultipleMatchListViewController::submitCycleCount(const CycleCountUnit& equipmentDetails) {
  // Offline, the user gets a message and no request is queued; the loader never shows.
  if (!AppManager::shared().isConnected()) {
    showCountNoInternet(self());
    return;
  }
  showLoader(*this, true);
  // Clears any earlier submit still waiting before this one is added.
  procedureQueue->cancelAllOperations();
  auto procedure = std::make_shared<SaveMultipleCycleCountDataAPIProcedure>(
      saveCycleCountRequest(currentCompany(), {equipmentDetails}),
      [weak = std::weak_ptr(self())](const platform::json::Value& answer, int status) {
        if (auto screen = weak.lock()) screen->handleCycleCountResponse(answer, status);
      });
  procedure->setHeader = true;
  procedureQueue->add(procedure);
}

void ScanMultipleMatchListViewController::handleCycleCountResponse(
    const platform::json::Value& answer, int status) {
  const auto success = cycleCountText("ScannedItemSelected", "Item scanned successfully!");
  const auto failure = cycleCountText("ItemCouldNotBeCounted", "Item could not be counted!");
  const std::weak_ptr<ScanMultipleMatchListViewController> weak = self();
  const auto leave = [weak](const std::string& text) {
    return [weak, text] {
      if (auto screen = weak.lock()) screen->leaveAfterCount(text);
    };
  };
  // 200 and 201 count as a reply, but firstRecordSubmitted still decides between success and
  // failure. On other statuses a service outage shows nothing here and stays on screen, while
  // anything else shows the failure and leaves.
  if (status == 200 || status == 201) {
    if (firstRecordSubmitted(answer)) {
      showSuccessMessage(weak.lock(), success, leave(success));
    } else {
      showErrorMessage(weak.lock(), failure, leave(failure));
    }
  } else if (!isServiceOutage(answer, status)) {
    showErrorMessage(weak.lock(), failure, leave(failure));
  }
  // The loader is hidden on every path, the silent outage one included, and the hiding is posted
  // to the main queue.
  platform::dispatch::mainQueue().async([weak] {
    if (auto screen = weak.lock()) showLoader(*screen, false);
  });
}

void ScanMultipleMatchListViewController::leaveAfterCount(const std::string& message) {
  journey(message);
  logEvent("CycleCountMultipleScanBackClick");
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

void ScanMultipleMatchListViewController::goToDetailScreen(ui::UIButton& sender) {
  // An out-of-range tag, or a screen with no navigation controller, does nothing.
  const auto* unit = unitAt(static_cast<int>(sender.tag()));
  auto navigation = navigationController();
  if (!unit || !navigation) return;
  auto details = std::dynamic_pointer_cast<ScanUniqueMatchDetailsViewController>(
      ScanUniqueMatchDetailsViewController::instantiate());
  // If instantiate gives back another class, the user sees the failure text and the screen pops.
  if (!details) {
    showErrorMessage(self(), cycleCountText("ItemCouldNotBeCounted", "Item could not be counted!"),
                     [weak = std::weak_ptr(self())] {
                       logEvent("CycleCountMultipleScanBackClick");
                       auto screen = weak.lock();
                       if (screen && screen->navigationController())
                         screen->navigationController()->popViewController(true);
                     });
    return;
  }
  // The bar is shown again before the push, so the details screen gets a navigation bar.
  navigation->setNavigationBarHidden(false);
  details->loadUnitDetails(currentCompany(), *unit);
  details->showConfirmationAlert = false;
  navigation->pushViewController(details, true);
}

void ScanMultipleMatchListViewController::goBack() {
  logEvent("CycleCountMultipleScanBackClick");
  if (auto navigation = navigationController()) navigation->popViewController(true);
}

}  // namespace tallowmere
