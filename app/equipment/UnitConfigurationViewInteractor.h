#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/equipment/UnitConfigurationViewProtocols.h"
#include "app/model/EquipmentByUnitDetails.h"
#include "app/model/RentalInfoList.h"
#include "app/procedures/ProcedureRequest.h"
#include "app/search/SearchCriteriaOptions.h"
#include "platform/json/JsonFwd.h"
#include "platform/ui/UITableView.h"

namespace platform::store {
class ManagedObjectContext;
}

namespace tallowmere {

class EquipmentByUnitCell;

// The data behind the unit configuration screen: a unit's configuration (the unit with its
// attachments and components) or its rental contract, looked up on the server or read from the
// rows kept offline; the table's data source (row 0 the header card, then one card per row or
// contract line); the cards' actions; keeping the configuration for offline use. Everything runs
// on the main queue; server answers are applied there.
class UnitConfigurationViewInteractor final
    : public platform::ui::UITableViewDataSource,
      public std::enable_shared_from_this<UnitConfigurationViewInteractor> {
 public:
  using ConfigurationInfo = EquipmentByUnitDetails::ConfigurationInfo;

  std::shared_ptr<UnitConfigurationViewInteractorOutput> output;
  std::optional<std::string> companyId;
  std::optional<std::string> unitNo;
  // Of the first row of an online answer.
  std::optional<std::string> customerCode;
  std::optional<std::string> customerName;
  // The unit number of the first row of kind "model".
  std::optional<std::string> modelUnitNo;
  std::optional<std::string> serialNo;
  // How the caller found the unit: decides which rows are read and marked offline.
  std::optional<SearchCriteriaOptions> searchCriteriaOption;
  std::weak_ptr<platform::ui::UITableView> tableView;
  // The rent-ready controls show ("ShowRentReady"); never turns false again.
  bool isRentReady = false;
  bool isRentalUnit = false;
  // A request of this interactor is outstanding: no "No data available" behind the table.
  bool requestToServer = false;
  std::vector<ConfigurationInfo> equipmentByUnitResults;
  // Whether the rows shown were read from the kept copy (offline) rather than the server.
  bool rowsFromStore = false;
  std::optional<RentalInfoList> equipmentByRentalContract;

  // Looks the unit up: from the kept rows in offline mode, else on the server (with the screen's
  // loader when asked).
  void loadEquipmentByUnit(const std::optional<std::string>& company,
                           const std::optional<std::string>& unit,
                           const std::optional<std::string>& serial,
                           SearchCriteriaOptions criterion, bool showLoader);
  // Reloads the table on a later main-queue turn.
  void reloadTableView();
  // Forgets both kinds of data and leaves rental mode.
  void clearResults();
  // Every row's unit number, then (with "IsTradeIn" not "false") row 0's old parent unit.
  std::vector<std::string> unitNumbersForForms() const;
  // Writes the rows to the store and records their codes on the unit (by unit number or for
  // the customer, by the criterion).
  void storeForOffline();
  // Leaves only the dashboard and the unit configuration screens in the navigation stack.
  static void rebuildNavigationStack(platform::ui::UIViewController& viewController);

  // A card's rent-ready switch changed: the server is asked to follow. A refused change puts the
  // switch back and says so.
  void changeRentReadyStatus(const std::optional<ConfigurationInfo>& row, bool isRentReady);
  // A unit card's action: the forms engine for the row.
  void performUnitAction(const std::optional<ConfigurationInfo>& row);

  // --- The table ---
  int numberOfSections(platform::ui::UITableView& tableView) override;
  int numberOfRowsInSection(platform::ui::UITableView& tableView, int section) override;
  std::shared_ptr<platform::ui::UITableViewCell> cellForRowAt(
      platform::ui::UITableView& tableView, const platform::ui::IndexPath& indexPath) override;

  // The look-up body for the unit and company.
  static ProcedureRequest lookUpRequest(const std::string& unit, const std::string& company);
  // The rent-ready body for the row and switch state, with the activity type.
  static ProcedureRequest rentReadyRequest(const std::optional<ConfigurationInfo>& row,
                                           bool isRentReady, const std::string& activityType);

 private:
  bool hasData() const;
  void loadFromStore();
  // A unit row for a unit that has none, from its own configuration row.
  void addUnitRow(platform::store::ManagedObjectContext& context);
  void handleAnswer(const platform::json::Value& json, int statusCode);
  void applyRows(std::vector<ConfigurationInfo> rows);
  void finishRentReadyChange(const std::optional<ConfigurationInfo>& row, bool isRentReady,
                             int statusCode);
  bool isKeptOffline() const;
  std::shared_ptr<platform::ui::UITableViewCell> headerCell(platform::ui::UITableView& tableView);
  std::shared_ptr<platform::ui::UITableViewCell> unitCell(platform::ui::UITableView& tableView,
                                                          int index);
};

}  // namespace tallowmere
