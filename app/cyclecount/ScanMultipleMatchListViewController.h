#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "app/cyclecount/CycleCountDelegates.h"
#include "app/shell/MainViewController.h"
#include "app/ui/Outlet.h"
#include "platform/json/JsonFwd.h"
#include "platform/operations/ProcedureQueue.h"
#include "platform/ui/UITableView.h"

namespace platform::ui {
class NibBuilder;
class UIButton;
class UILabel;
class UINib;
}  // namespace platform::ui

namespace tallowmere {

class BorderedButton;

// One unit among several with the same code: model, maker, unit, serial, category, a details
// button and "Count".
class MultipleMatchListCell : public platform::ui::UITableViewCell {
 public:
  static constexpr const char* identifier = "MultipleMatchListCell";
  static std::shared_ptr<platform::ui::UINib> nib();
  MultipleMatchListCell();
  std::string_view className() const override { return "MultipleMatchListCell"; }

  Outlet<platform::ui::UILabel> labelModelCodeDescription, labelManufacturerDescTitle,
      labelManufacturerDesc, labelUnitNumberTitle, labelUnitNumber, labelSerialNumberTitle,
      labelSerialNumber, labelProductCategoryTitle, labelProductCategory;
  Outlet<platform::ui::UIButton> btnGoToDetailScreen;
  Outlet<BorderedButton> buttonCycleCount;
  std::optional<CycleCountUnit> equipmentDetails;
  std::function<void()> cycleCountButtonPressed = [] {};

  void awakeFromNib() override;
  void configure(const CycleCountUnit& unit);
  void cycleCountButtonTapped() { cycleCountButtonPressed(); }
  platform::ui::CGSize fittingSize() const override;
};

// The units one scanned code matched: count one at once, open it, or (multiple scan) hand it
// back to the cycle count.
class ScanMultipleMatchListViewController : public MainViewController,
                                            public platform::ui::UITableViewDataSource,
                                            public platform::ui::UITableViewDelegate {
 public:
  // The scene "ScanMultipleMatchListViewController" of the storyboard "TabBar"; a plain
  // controller when the storyboard gives another class.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  static void layout(platform::ui::NibBuilder& nib, ScanMultipleMatchListViewController& screen);
  std::string_view className() const override {
    return "Tallowmere.ScanMultipleMatchListViewController";
  }

  Outlet<platform::ui::UIView> multipleMatchAlertContainerView;
  Outlet<platform::ui::UILabel> labelMultipleMatchTitle;
  Outlet<platform::ui::UILabel> labelMultipleMatch;
  Outlet<platform::ui::UITableView> tableViewMultipleMatch;
  std::optional<CycleCountMatches> multipleCycleCountEquipmentDetails;
  // The count of matches the look-up gave. The units it sent are the list, whatever it says.
  std::int64_t totalCount = 0;
  // The count was one no answer can mean beside its units: the person is told once.
  bool countDamaged = false;
  bool countDamageTold = false;
  std::string barcode;
  std::shared_ptr<platform::ui::UITableView> tableView;
  std::shared_ptr<platform::operations::ProcedureQueue> procedureQueue =
      std::make_shared<platform::operations::ProcedureQueue>();
  std::shared_ptr<MultipleMatchListDelegate> multipleMatchListDelegate;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void didReceiveMemoryWarning() override;
  void setNavigationBar(const std::string& title, bool isBack, bool showMenu,
                        bool showTroubleshoot) override;
  void goBack() override;
  void reloadTableView();
  void goToDetailScreen(platform::ui::UIButton& sender);
  void countButtonTapped(const CycleCountUnit& equipmentDetails);
  void submitCycleCount(const CycleCountUnit& equipmentDetails);

  int numberOfRowsInSection(platform::ui::UITableView& table, int section) override;
  std::shared_ptr<platform::ui::UITableViewCell> cellForRowAt(
      platform::ui::UITableView& table, const platform::ui::IndexPath& indexPath) override;
  platform::ui::CGFloat heightForRowAt(platform::ui::UITableView& table,
                                       const platform::ui::IndexPath& indexPath) override;
  void didSelectRowAt(platform::ui::UITableView& table,
                      const platform::ui::IndexPath& indexPath) override;

 private:
  std::shared_ptr<ScanMultipleMatchListViewController> self();
  // The units the look-up sent, one row each.
  std::span<const CycleCountUnit> units() const;
  const CycleCountUnit* unitAt(int row) const;
  void handleCycleCountResponse(const platform::json::Value& json, int status);
  void leaveAfterCount(const std::string& message);
};

}  // namespace tallowmere
