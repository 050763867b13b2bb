/*
 * Declares a list row for one scanned unit and the screen that shows every unit a multiple scan
 * gathered. The screen keeps the units in multipleCycleCountEquipmentDetails and draws one
 * MultipleScanUniqueMatchListCell per unit through its table data-source and delegate methods.
 * Each cell reports a tap on its delete button through the closure the screen gives it. As a
 * MultiscanDetailsDelegate, the screen is told through itemCounted which row was counted
 * elsewhere. Submitting runs through procedureQueue; handleSubmitResult receives the sent units
 * with the reply, and keepUnits holds back the ones that were rejected.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/cyclecount/CycleCountDelegates.h"
#include "app/shell/MainViewController.h"
#include "app/ui/Outlet.h"
#include "platform/json/JsonFwd.h"
#include "platform/operations/ProcedureQueue.h"
#include "platform/ui/UITableView.h"

namespace platform::ui {
class NibBuilder;
class UILabel;
class UINib;
}  // namespace platform::ui

namespace tallowmere {

class BorderedButton;

// One unit of a multiple scan's summary, with its delete button.
class MultipleScanUniqueMatchListCell : public platform::ui::UITableViewCell {
 public:
  static constexpr const char* identifier = "MultipleScanUniqueMatchListCell";
  static std::shared_ptr<platform::ui::UINib> nib();
  MultipleScanUniqueMatchListCell();
  std::string_view className() const override { return "MultipleScanUniqueMatchListCell"; }

  Outlet<platform::ui::UILabel> labelUnitNumber, labelModelCodeDescriptionTitle,
      labelModelCodeDescription;
  Outlet<BorderedButton> buttonDelete;
  // A copy of the unit, held by value, so the cell does not depend on the screen's list staying
  // unchanged.
  CycleCountUnit equipmentDetails;
  // Starts as a no-op, so deleteButtonTapped can call it safely before the screen assigns a
  // handler; an empty std::function would throw instead.
  std::function<void()> deleteButtonPressed = [] {};

  void awakeFromNib() override;
  void configure(const CycleCountUnit& unit);
  void deleteButtonTapped() { deleteButtonPressed(); }
  platform::ui::CGSize fittingSize() const override;
};

// The units gathered by a multiple scan: remove one, open one to count it, abandon the scan, or
// submit them all at once. Works on its own copy of the list.
class MultipleScanUniqueMatchListViewController : public MainViewController,
                                                  public platform::ui::UITableViewDataSource,
                                                  public platform::ui::UITableViewDelegate,
                                                  public MultiscanDetailsDelegate {
 public:
  // The scene "MultipleScanUniqueMatchListViewController" of the storyboard "TabBar"; a plain
  // controller when the storyboard gives another class.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  static void layout(platform::ui::NibBuilder& nib,
                     MultipleScanUniqueMatchListViewController& screen);
  std::string_view className() const override {
    return "Tallowmere.MultipleScanUniqueMatchListViewController";
  }

  MultipleScanUniqueMatchListViewController();

  Outlet<platform::ui::UIView> multipleMatchAlertContainerView;
  Outlet<platform::ui::UILabel> labelItemCount;
  Outlet<platform::ui::UITableView> tableViewMultipleMatch;
  Outlet<BorderedButton> buttonSubmitScan;
  Outlet<BorderedButton> buttonClearScan;
  std::shared_ptr<platform::ui::UITableView> tableView;
  // Empty until the units are handed in; the screen works only on this copy.
  std::optional<CycleCountMatches> multipleCycleCountEquipmentDetails;
  std::shared_ptr<MultipleScanDelegate> multipleScanDelegate;
  // Each screen creates its own queue when it is constructed, so its submits never share a queue
  // with another screen.
  std::shared_ptr<platform::operations::ProcedureQueue> procedureQueue =
      std::make_shared<platform::operations::ProcedureQueue>();
  // Const members can only be set at construction, and they also make the class impossible to
  // copy-assign.
  const std::string COUNTED, ITEMS, SUBMITSCAN, CLEARSCAN;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void didReceiveMemoryWarning() override;
  void setNavigationBar(const std::string& title, bool isBack, bool showMenu,
                        bool showTroubleshoot) override;
  void goBack() override;
  void reloadTableView();
  void submitScanButtonTapped();
  void clearAllButtonTapped();
  // Called back by the unit details screen, with the row of the unit that was counted there.
  void itemCounted(int index) override;

  int numberOfRowsInSection(platform::ui::UITableView& table, int section) override;
  std::shared_ptr<platform::ui::UITableViewCell> cellForRowAt(
      platform::ui::UITableView& table, const platform::ui::IndexPath& indexPath) override;
  platform::ui::CGFloat heightForRowAt(platform::ui::UITableView& table,
                                       const platform::ui::IndexPath& indexPath) override;
  void didSelectRowAt(platform::ui::UITableView& table,
                      const platform::ui::IndexPath& indexPath) override;

 private:
  std::shared_ptr<MultipleScanUniqueMatchListViewController> self();
  int rowCount() const;
  void updateItemCountLabel();
  void deleteItem(std::size_t row);
  void openUnitDetails(int row);
  void submitScan();
  // Receives the units that went out, together with the parsed reply, the HTTP status and the text
  // to show if the submit failed.
  void handleSubmitResult(const std::vector<CycleCountUnit>& sent,
                          const platform::json::Value& json, int status,
                          const std::string& failedText);
  // The units the server did not accept stay for another submit.
  void keepUnits(std::vector<CycleCountUnit> units);
  void confirmCancelScan();
  void leaveScan();
};

}  // namespace tallowmere
