/*
 * Looks a unit up on the server or in the offline store and feeds the result to a table of cards.
 * loadEquipmentByUnit records the unit, company, serial number and criterion. It then either reads
 * stored rows through loadFromStore or sends a request whose answer reaches handleAnswer on the
 * main queue, which fills either the configuration rows (through applyRows) or the rental
 * contract. The table callbacks read those two fields, isRentalUnit choosing between them, with
 * row 0 as the header card. Card actions start the forms engine or a rent-ready change, and
 * storeForOffline writes online rows to the store in place of any earlier copy.
 */
#include "app/equipment/UnitConfigurationViewInteractor.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "app/core/AppManager.h"
#include "app/core/LogManager.h"
#include "app/core/URLSessionProcedure.h"
#include "app/equipment/ConfigurationValue.h"
#include "app/equipment/EquipmentByUnitCell.h"
#include "app/equipment/EquipmentHeaderCells.h"
#include "app/equipment/UnitConfigurationViewController.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Customer_Unit_Details.h"
#include "app/model/LoginDetails.h"
#include "app/model/Unit_Configuration_Details.h"
#include "app/model/Unit_Details.h"
#include "app/procedures/ChangeRentReadyStatusAPIProcedure.h"
#include "app/procedures/EquipmentByUnitAPIProcedure.h"
#include "app/shell/DashboardViewController.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/TableBackgroundState.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/json/Json.h"
#include "platform/operations/ProcedureQueue.h"
#include "platform/text/CaseMapping.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"

namespace tallowmere {
namespace {

namespace json = platform::json;
namespace ui = platform::ui;
using ConfigurationInfo = EquipmentByUnitDetails::ConfigurationInfo;

// Screens to the forms engine: 4 for the actions of a card.
constexpr int kCardFormsLaunch = 4;

// Runs a procedure on a queue of its own, which nothing cancels.
void runAlone(std::shared_ptr<platform::operations::Procedure> procedure) {
  platform::operations::ProcedureQueue queue;
  queue.add(std::move(procedure));
}

// An online row as the screen keeps it: the texts it never shows emptied, stamped now.
ConfigurationInfo receivedRow(ConfigurationInfo row) {
  // These texts are cleared on every row the server sends, so storeForOffline later writes them as
  // empty.
  row.description.clear();
  row.status.clear();
  row.parentUnit.clear();
  row.isTradeUnit.clear();
  row.oldUnitNo.clear();
  row.productLineDesc.clear();
  // The stamp is taken when the answer is applied, so a row stored later still carries the time of
  // the look-up.
  row.downloadedOn = platform::Clock::now();
  return row;
}

// Gives the unit number of the first row whose equipment type is "model" in any letter case (for
// example "Model" or "MODEL"). With no such row, or no rows at all, it gives nullopt, and callers
// then keep their earlier modelUnitNo.
std::optional<std::string> firstModelUnit(const std::vector<ConfigurationInfo>& rows) {
  const auto model = std::find_if(rows.begin(), rows.end(), [](const ConfigurationInfo& row) {
    return platform::text::lowercased(row.equipmentType) == "model";
  });
  if (model == rows.end()) return std::nullopt;
  return model->unitNo;
}

// A card cell takes the table's width before it is filled, so that its card spans the row and the
// height it reports is the one its texts need at that width.
template <class Cell>
std::shared_ptr<Cell> dequeueCard(ui::UITableView& table) {
  // The cast yields null when the dequeued cell is of another class; callers then build a bare
  // cell of their own.
  auto cell = std::dynamic_pointer_cast<Cell>(table.dequeueReusableCell(Cell::identifier));
  // A zero width means the table has not been laid out yet, and the cell keeps its own frame.
  if (cell && table.bounds().width() > 0) {
    auto frame = cell->frame();
    frame.size.width = table.bounds().width();
    cell->setFrame(frame);
  }
  return cell;
}

}  // namespace

ProcedureRequest UnitConfigurationViewInteractor::lookUpRequest(const std::string& unit,
                                                                const std::string& company) {
  // Read from the saved user on each call: a missing employee code or user name goes out as an
  // empty string.
  const auto user = AppManager::shared().loadSavedUser();
  ProcedureRequest request;
  request.requestParameters = {
      {"TenantCode", tenantCode()}, {"UnitNo", unit},
      {"Company", company},         {"EmployeeCode", user.employeeCode.value_or("")},
      {"CustomerCode", ""},         {"UserName", user.userName.value_or("")},
  };
  return request;
}

ProcedureRequest UnitConfigurationViewInteractor::rentReadyRequest(
    const std::optional<ConfigurationInfo>& row, bool isRentReady,
    const std::string& activityType) {
  const auto user = AppManager::shared().loadSavedUser();
  ProcedureRequest request;
  // Without a row, the unit and company are sent empty. The switch state is sent as "1" when on
  // and "2" when off.
  request.requestParameters = {
      {"TenantCode", tenantCode()},           {"UnitNo", row ? row->unitNo : ""},
      {"Company", row ? row->company : ""},   {"EmployeeCode", user.employeeCode.value_or("")},
      {"RentReady", isRentReady ? "1" : "2"}, {"ActivityType", activityType},
  };
  return request;
}

void UnitConfigurationViewInteractor::loadEquipmentByUnit(const std::optional<std::string>& company,
                                                          const std::optional<std::string>& unit,
                                                          const std::optional<std::string>& serial,
                                                          SearchCriteriaOptions criterion,
                                                          bool showLoader) {
  // Kept first, because loadFromStore and the later server answer both read these fields rather
  // than the arguments.
  companyId = company;
  unitNo = unit;
  serialNo = serial;
  searchCriteriaOption = criterion;
  auto request = lookUpRequest(unit.value_or(""), company.value_or(""));
  if (configurationSwitchOn("ShowRentReady")) isRentReady = true;

  // Offline, no request is made and the loader never shows; the stored rows are read at once.
  if (AppManager::shared().isOfflineMode()) {
    loadFromStore();
    return;
  }
  if (showLoader && output) output->presentLoader();
  // Rental mode is left before the request, so until an answer says otherwise the table shows
  // configuration rows or nothing.
  isRentalUnit = false;
  if (output) output->setRentalUnit(false);
  // While this is set, numberOfSections keeps the "no data" background away; handleAnswer and
  // finishRentReadyChange clear it.
  requestToServer = true;
  auto procedure = std::make_shared<EquipmentByUnitAPIProcedure>(
      std::move(request), [weakSelf = weak_from_this()](const json::Value& answer, int status) {
        platform::dispatch::mainQueue().async([weakSelf, answer, status] {
          if (const auto self = weakSelf.lock()) self->handleAnswer(answer, status);
        });
      });
  procedure->setHeader = true;
  runAlone(procedure);
}

void UnitConfigurationViewInteractor::loadFromStore() {
  // Marks the shown rows as the kept copy, so storeForOffline will not write them back.
  rowsFromStore = true;
  std::vector<ConfigurationInfo> rows;
  // Stored rows are read only for unit-number and customer-name searches; any other criterion, or
  // none, shows an empty list.
  if (searchCriteriaOption == SearchCriteriaOptions::unitNo ||
      searchCriteriaOption == SearchCriteriaOptions::customerName) {
    for (const auto& stored : Unit_Configuration_Details::fetchConfiguration(
             unitNo.value_or(""), CoreDataManager::shared().mainContext())) {
      rows.push_back(stored.configurationInfo());
    }
  }
  // An earlier modelUnitNo survives when the stored rows have no model row.
  if (const auto model = firstModelUnit(rows)) modelUnitNo = model;
  equipmentByUnitResults = std::move(rows);
  reloadTableView();
}

void UnitConfigurationViewInteractor::handleAnswer(const json::Value& answer, int statusCode) {
  // Cleared first, because any answer, even an error, ends the wait.
  requestToServer = false;
  const auto rentalInfo = json::object(answer, "rentalInfoLists");
  // The integrator error is checked before the status code. It shows an alert that leaves the
  // screen and changes no data, and the return also skips the hideLoader call at the end.
  if (json::holdsObject(answer, "rentalInfoLists") &&
      json::holdsBool(rentalInfo, "isIntegratorError") &&
      json::boolean(rentalInfo, "isIntegratorError") &&
      json::holdsString(rentalInfo, "integratorError") &&
      json::string(rentalInfo, "integratorError") == "GenericBDEerror") {
    if (output) output->showIntegratorError();
    return;
  }
  // Both 200 and 201 count as success.
  if (statusCode == 200 || statusCode == 201) {
    // For a rental unit the flag goes to the screen at once, and the contract is read only when
    // the answer carries one. Without a contract the table stays in rental mode with whatever
    // contract was already held.
    if (json::holdsBool(answer, "isRentalUnit") && json::boolean(answer, "isRentalUnit")) {
      isRentalUnit = true;
      if (output) output->setRentalUnit(true);
      if (json::holdsObject(answer, "rentalInfoLists")) {
        equipmentByRentalContract = RentalInfoList(rentalInfo, unitNo.value_or(""));
        reloadTableView();
      }
    } else if (json::holdsObject(answer, "equipmentConfigurationList")) {
      applyRows(EquipmentByUnitDetails(json::object(answer, "equipmentConfigurationList"),
                                       unitNo.value_or(""))
                    .equipmentConfigurations);
    }
  } else if (!isServiceOutage(answer, statusCode)) {
    if (output) output->showLookupFailure(true);
  }
  // Queued after any reload requested above, so the loader goes away only on a later turn than the
  // table's refresh request.
  platform::dispatch::mainQueue().async([weakSelf = weak_from_this()] {
    const auto self = weakSelf.lock();
    if (self && self->output) self->output->hideLoader();
  });
}

void UnitConfigurationViewInteractor::applyRows(std::vector<ConfigurationInfo> rows) {
  // These rows come from the server, so storeForOffline may keep them.
  rowsFromStore = false;
  equipmentByUnitResults.clear();
  // An empty list still clears the table, but modelUnitNo, the customer fields and the app-wide
  // unit info stay as they were.
  if (!rows.empty()) {
    for (auto& row : rows) equipmentByUnitResults.push_back(receivedRow(std::move(row)));
    if (const auto model = firstModelUnit(equipmentByUnitResults)) modelUnitNo = model;
    // The row of the looked-up unit itself becomes the app-wide unit info; an answer without that
    // row leaves the previous info in place.
    const auto own = std::find_if(
        equipmentByUnitResults.begin(), equipmentByUnitResults.end(),
        [this](const ConfigurationInfo& row) { return row.unitNo == unitNo.value_or(""); });
    if (own != equipmentByUnitResults.end()) AppManager::shared().unitConfigInfo.set(*own);
    // Customer fields come from the first row only. For example, rows for unit A (customer X) and
    // unit B (customer Y) give X.
    customerName = equipmentByUnitResults.front().customerName;
    customerCode = equipmentByUnitResults.front().customerCode;
  }
  reloadTableView();
}

void UnitConfigurationViewInteractor::reloadTableView() {
  // The table is held weakly, and one that is gone when the turn comes is skipped. Because the
  // reload waits for a later turn, any state set later on this turn is already in place when the
  // table asks for data.
  platform::dispatch::mainQueue().async([table = tableView] {
    if (const auto view = table.lock()) view->reloadData();
  });
}

// Unlike a new look-up, this keeps the unit, company, customer and model fields.
void UnitConfigurationViewInteractor::clearResults() {
  equipmentByUnitResults.clear();
  equipmentByRentalContract.reset();
  isRentalUnit = false;
  if (output) output->setRentalUnit(false);
  reloadTableView();
}

std::vector<std::string> UnitConfigurationViewInteractor::unitNumbersForForms() const {
  std::vector<std::string> units;
  for (const auto& row : equipmentByUnitResults) units.push_back(row.unitNo);
  const auto tradeIn = firstConfigurationValue("IsTradeIn");
  // The trade-in unit is left out when the setting is missing, has no value, or is exactly
  // "false". Any other value, for example "true" or "False", adds it.
  if (!tradeIn || !*tradeIn || **tradeIn == "false") return units;
  // The old parent unit is taken from the first row only, and it is added even when it already
  // appears among the rows.
  if (!equipmentByUnitResults.empty() && !equipmentByUnitResults.front().oldParentUnit.empty()) {
    units.push_back(equipmentByUnitResults.front().oldParentUnit);
  }
  return units;
}

void UnitConfigurationViewInteractor::storeForOffline() {
  // Rows read back from the store are the kept copy itself, poorer than what the server gave:
  // they never replace it.
  if (rowsFromStore) return;
  auto& context = CoreDataManager::shared().mainContext();
  // Keeping again replaces the user's kept rows of these units rather than adding copies.
  std::set<std::string> units;
  for (const auto& row : equipmentByUnitResults) units.insert(row.unitNo);
  for (const auto& unit : units) {
    // deleteRowOfUser is called until it returns false, so every kept row of the unit goes, not
    // just one.
    while (Unit_Configuration_Details::deleteRowOfUser(unit, context)) {
    }
  }
  std::vector<std::string> codes;
  for (const auto& row : equipmentByUnitResults) {
    context.setMergePolicy(platform::store::MergePolicy::MergeByPropertyObjectTrump);
    Unit_Configuration_Details::add(row, context);
    // The codes keep row order, duplicates included.
    codes.push_back(row.configurationCode);
  }
  const auto unit = unitNo.value_or("");
  // However the unit was reached, it is found offline by its number and serial number: it
  // needs a unit row of its own.
  if (!Unit_Details::updateConfigurationCodes(unit, codes, context)) {
    addUnitRow(context);
    Unit_Details::updateConfigurationCodes(unit, codes, context);
  }
  // Customer searches also update the customer's unit record; other searches stop at the unit row.
  if (searchCriteriaOption == SearchCriteriaOptions::customerName) {
    Customer_Unit_Details::updateConfigurationCodes(unit, codes, context);
  }
}

void UnitConfigurationViewInteractor::addUnitRow(platform::store::ManagedObjectContext& context) {
  // The serial number from the look-up is used only when the results hold no row for the unit
  // itself. A matching row replaces it and fills in the other fields.
  const auto own = std::find_if(
      equipmentByUnitResults.begin(), equipmentByUnitResults.end(),
      [this](const ConfigurationInfo& row) { return row.unitNo == unitNo.value_or(""); });
  AutoUnitNoDetails::EquipmentInfo unit;
  unit.unitNo = unitNo.value_or("");
  unit.serialNo = serialNo.value_or("");
  if (own != equipmentByUnitResults.end()) {
    unit.serialNo = own->serialNo;
    unit.barcodeNo = own->barcodeNo;
    unit.manufacturer = own->manufacturer;
    unit.manufacturerDesc = own->manufacturerDesc;
    unit.modelCode = own->modelCode;
    unit.modelDesc = own->modelDesc;
    unit.physicalStatus = own->physicalStatus;
    unit.status = own->status;
  }
  Unit_Details::add(unit, context);
}

void UnitConfigurationViewInteractor::rebuildNavigationStack(ui::UIViewController& viewController) {
  const auto navigation = viewController.navigationController();
  // Without a navigation controller nothing changes.
  if (!navigation) return;
  std::vector<std::shared_ptr<ui::UIViewController>> kept;
  // Kept screens stay in their order and every other screen is dropped. For example, dashboard,
  // search, list, this screen becomes dashboard, this screen.
  for (const auto& screen : navigation->viewControllers()) {
    if (std::dynamic_pointer_cast<DashboardViewController>(screen) ||
        std::dynamic_pointer_cast<UnitConfigurationViewController>(screen)) {
      kept.push_back(screen);
    }
  }
  navigation->setViewControllers(kept, false);
}

void UnitConfigurationViewInteractor::performUnitAction(
    const std::optional<ConfigurationInfo>& row) {
  // Runs on a later main-queue turn. The loader shows only when online, and the forms engine is
  // given the screen as its host.
  platform::dispatch::mainQueue().async([weakSelf = weak_from_this(), row] {
    const auto self = weakSelf.lock();
    if (!self || !self->output) return;
    auto& manager = AppManager::shared();
    if (!manager.isOfflineMode()) self->output->presentLoader();
    manager.launchFormsForUnit(row, self->output->hostViewController(), kCardFormsLaunch);
  });
}

void UnitConfigurationViewInteractor::changeRentReadyStatus(
    const std::optional<ConfigurationInfo>& row, bool isOn) {
  std::string activityType;
  // Without the setting or its value, the activity type is sent empty and nothing is logged.
  if (const auto activity = firstConfigurationValue("RentReadyUpdateActivity");
      activity && *activity) {
    activityType = **activity;
    LogManager::shared().logUserEvent("Rent Ready Update Activity : " + activityType);
  }
  auto request = rentReadyRequest(row, isOn, activityType);
  if (output) output->presentLoader();
  requestToServer = true;
  auto procedure = std::make_shared<ChangeRentReadyStatusAPIProcedure>(
      std::move(request), [weakSelf = weak_from_this(), row, isOn](const json::Value&, int status) {
        platform::dispatch::mainQueue().async([weakSelf, row, isOn, status] {
          if (const auto self = weakSelf.lock()) self->finishRentReadyChange(row, isOn, status);
        });
      });
  procedure->setHeader = true;
  runAlone(procedure);
}

void UnitConfigurationViewInteractor::finishRentReadyChange(
    const std::optional<ConfigurationInfo>& changed, bool isOn, int statusCode) {
  requestToServer = false;
  if (output) output->hideLoader();
  const bool accepted = statusCode == 200 || statusCode == 201;
  // The card follows what the server holds: the new code once accepted, else the old one.
  if (accepted && changed) {
    for (auto& row : equipmentByUnitResults) {
      // Every row that matches both unit number and company takes the new code, not only the
      // first.
      if (row.unitNo == changed->unitNo && row.company == changed->company) {
        row.rentReady = isOn ? "1" : "2";
      }
    }
  }
  // Also reloads on refusal, so a switch the user flipped is drawn again from the unchanged code.
  reloadTableView();
  // A 503 has had its own alert.
  if (!accepted && statusCode != 503 && output) output->showLookupFailure(false);
}

// --- Table ---

bool UnitConfigurationViewInteractor::hasData() const {
  // In rental mode only the contract header counts: a contract with lines but no header counts as
  // no data.
  if (!isRentalUnit) return !equipmentByUnitResults.empty();
  return equipmentByRentalContract && !equipmentByRentalContract->rentalOrderHeader.empty();
}

int UnitConfigurationViewInteractor::numberOfSections(ui::UITableView& table) {
  const bool data = hasData();
  // Asking for sections also sets the background. It shows "no data" only when there is no data
  // and no request is outstanding.
  setBackgroundState(
      std::static_pointer_cast<ui::UITableView>(table.sharedView()),
      data || requestToServer ? TableBackgroundState::none : TableBackgroundState::noData);
  return data ? 1 : 0;
}

int UnitConfigurationViewInteractor::numberOfRowsInSection(ui::UITableView&, int) {
  // One extra row for the header card, so three configuration rows give four table rows. With no
  // rows this still gives one, but numberOfSections then reports zero sections.
  if (!isRentalUnit) return static_cast<int>(equipmentByUnitResults.size()) + 1;
  if (!equipmentByRentalContract) return 0;
  return static_cast<int>(equipmentByRentalContract->rentalOrderLines.size()) + 1;
}

std::shared_ptr<ui::UITableViewCell> UnitConfigurationViewInteractor::cellForRowAt(
    ui::UITableView& table, const ui::IndexPath& indexPath) {
  if (indexPath.row == 0) return headerCell(table);
  // Table row n shows data index n - 1.
  return unitCell(table, indexPath.row - 1);
}

std::shared_ptr<ui::UITableViewCell> UnitConfigurationViewInteractor::headerCell(
    ui::UITableView& table) {
  if (isRentalUnit) {
    auto cell = dequeueCard<EquipmentByRentalContractHeaderCell>(table);
    // An unconfigured cell is used when dequeueing gives no cell of this class.
    if (!cell) return std::make_shared<EquipmentByRentalContractHeaderCell>();
    if (equipmentByRentalContract && !equipmentByRentalContract->rentalOrderHeader.empty()) {
      // The header card shows the first contract header, or in the other mode the first
      // configuration row.
      cell->configure(equipmentByRentalContract->rentalOrderHeader.front());
    }
    return cell;
  }
  auto cell = dequeueCard<EquipmentByUnitHeaderCell>(table);
  if (!cell) return std::make_shared<EquipmentByUnitHeaderCell>();
  if (!equipmentByUnitResults.empty()) cell->configure(equipmentByUnitResults.front());
  return cell;
}

bool UnitConfigurationViewInteractor::isKeptOffline() const {
  const auto unit = unitNo.value_or("");
  // True when the unit list or the customer-unit list holds an entry marked offline for the unit
  // number. The store is queried again for each cell.
  return !Unit_Details::fetchOfflineList("true", unit, CoreDataManager::shared().mainContext())
              .empty() ||
         !Customer_Unit_Details::fetchOfflineUnit(unit, "true",
                                                  CoreDataManager::shared().mainContext())
              .empty();
}

std::shared_ptr<ui::UITableViewCell> UnitConfigurationViewInteractor::unitCell(
    ui::UITableView& table, int index) {
  auto cell = dequeueCard<EquipmentByUnitCell>(table);
  if (!cell) return std::make_shared<EquipmentByUnitCell>();
  const bool keptOffline = isKeptOffline();
  const std::weak_ptr<UnitConfigurationViewInteractor> weakSelf = weak_from_this();
  // Captures the cell by reference and is used only while this call runs.
  const auto setRentReadyAlpha = [&](double alpha) {
    if (cell->rentReadyLbl) cell->rentReadyLbl->setAlpha(alpha);
    if (cell->rentReadyStatusSwitch) cell->rentReadyStatusSwitch->setAlpha(alpha);
  };
  if (isRentalUnit) {
    // An index past the data gives an unconfigured cell instead of reading out of range.
    if (!equipmentByRentalContract ||
        index >= static_cast<int>(equipmentByRentalContract->rentalOrderLines.size())) {
      return cell;
    }
    std::optional<RentalOrderHeader> header;
    if (!equipmentByRentalContract->rentalOrderHeader.empty()) {
      header = equipmentByRentalContract->rentalOrderHeader.front();
    }
    cell->configureRentalLine(
        equipmentByRentalContract->rentalOrderLines[static_cast<std::size_t>(index)],
        unitNo.value_or(""), keptOffline,
        [weakSelf, header](const std::optional<RentalOrderLines>& line) {
          platform::dispatch::mainQueue().async([weakSelf, header, line] {
            const auto self = weakSelf.lock();
            if (self && self->output && line) self->output->openRentalLine(*line, header);
          });
        });
    // Contract lines hide the rent-ready controls.
    setRentReadyAlpha(0);
  } else {
    if (index >= static_cast<int>(equipmentByUnitResults.size())) return cell;
    cell->configure(
        equipmentByUnitResults[static_cast<std::size_t>(index)], keptOffline,
        [weakSelf](const std::optional<ConfigurationInfo>& row) {
          if (const auto self = weakSelf.lock()) self->performUnitAction(row);
        },
        [weakSelf](const std::optional<ConfigurationInfo>& row, bool isOn) {
          if (const auto self = weakSelf.lock()) self->changeRentReadyStatus(row, isOn);
        });
    // The permission check runs after the setting, so it can only hide the controls, never show
    // them.
    setRentReadyAlpha(isRentReady ? 1 : 0);
    if (!AppManager::shared().isActivityAuthorized("RentReady")) setRentReadyAlpha(0);
  }
  // Laid out after the alpha of the rent-ready controls is settled.
  cell->layoutCard();
  return cell;
}

}  // namespace tallowmere
