#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/cyclecount/CycleCountDelegates.h"
#include "app/model/EquipmentByUnitDetails.h"
#include "app/shell/MainViewController.h"
#include "app/ui/Outlet.h"
#include "platform/json/JsonFwd.h"
#include "platform/operations/ProcedureQueue.h"
#include "platform/ui/UITableView.h"

namespace platform::ui {
class NibBuilder;
class UIImageView;
class UILabel;
class UINib;
}  // namespace platform::ui

namespace tallowmere {

class BorderedButton;
struct RentalInfoList;

// The customer of a counted unit: name, BP ID, contact and a phone icon that calls the contact.
class SingleScanDetailsHeaderCell : public platform::ui::UITableViewCell {
 public:
  static constexpr const char* identifier = "SingleScanDetailsHeaderCell";
  static std::shared_ptr<platform::ui::UINib> nib();
  SingleScanDetailsHeaderCell();
  std::string_view className() const override { return "SingleScanDetailsHeaderCell"; }

  Outlet<platform::ui::UILabel> custNameTitleLbl, custNameLbl, custIdTitleLbl, custIdLbl,
      contactNameLbl, contactNoTitleLbl, contactNoLbl;
  Outlet<platform::ui::UIImageView> phoneIconView;

  void awakeFromNib() override;
  void configure(const EquipmentByUnitDetails::ConfigurationInfo& info);
  void phoneIconAction();
  platform::ui::CGSize fittingSize() const override;
};

// One unit of a cycle count: its customer and equipment details as the server has them, and
// "Submit Count", which counts the unit the opener handed over.
class ScanUniqueMatchDetailsViewController : public MainViewController,
                                             public platform::ui::UITableViewDataSource,
                                             public platform::ui::UITableViewDelegate {
 public:
  using ConfigurationInfo = EquipmentByUnitDetails::ConfigurationInfo;

  // The scene "ScanUniqueMatchDetailsViewController" of the storyboard "TabBar"; a plain
  // controller when the storyboard gives another class.
  static std::shared_ptr<platform::ui::UIViewController> instantiate();
  static void layout(platform::ui::NibBuilder& nib, ScanUniqueMatchDetailsViewController& screen);
  std::string_view className() const override {
    return "Tallowmere.ScanUniqueMatchDetailsViewController";
  }

  Outlet<platform::ui::UIView> containerView;
  Outlet<platform::ui::UITableView> tableViewCycleCountDetails;
  Outlet<BorderedButton> buttonCycleCount;
  Outlet<platform::ui::UILabel> labelLoadFailed;
  std::shared_ptr<platform::operations::ProcedureQueue> procedureQueue =
      std::make_shared<platform::operations::ProcedureQueue>();
  std::shared_ptr<platform::ui::UITableView> tableView;
  bool showConfirmationAlert = true;
  std::shared_ptr<MultiscanDetailsDelegate> multiscanDetailsDelegate;
  std::optional<int> itemIndex;
  std::optional<int> totalItemCount;
  std::optional<std::string> companyId;
  CycleCountUnit multipleEquipmentDetails;
  std::optional<ConfigurationInfo> equipmentByUnitConfigurationInfo;
  // A failed look-up (no answer, an outage, offline) leaves no cards to count from: the button
  // then loads the details again instead of counting.
  enum class DetailsLoad { loading, loaded, failed };
  DetailsLoad detailsLoad = DetailsLoad::loading;

  // Stores the unit and starts the look-up of its details at once.
  void loadUnitDetails(const std::string& company, const CycleCountUnit& equipmentDetails);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void didReceiveMemoryWarning() override;
  void setNavigationBar(const std::string& title, bool isBack, bool showMenu,
                        bool showTroubleshoot) override;
  void goBack() override;
  void submitCycleCountButtonTapped();
  void reloadTableView();

  int numberOfRowsInSection(platform::ui::UITableView& table, int section) override;
  std::shared_ptr<platform::ui::UITableViewCell> cellForRowAt(
      platform::ui::UITableView& table, const platform::ui::IndexPath& indexPath) override;
  platform::ui::CGFloat heightForRowAt(platform::ui::UITableView& table,
                                       const platform::ui::IndexPath& indexPath) override;
  void didSelectRowAt(platform::ui::UITableView& table,
                      const platform::ui::IndexPath& indexPath) override;

  // The record of a rented unit, from its contract line and header.
  static ConfigurationInfo configurationInfo(const RentalInfoList& rental,
                                             const std::string& unitNo, bool* found);

 private:
  std::shared_ptr<ScanUniqueMatchDetailsViewController> self();
  void setDetailsLoad(DetailsLoad load);
  // The button's title and the cards or the failure text, as `detailsLoad` says.
  void showDetailsLoad();
  void checkIntegratorError(const platform::json::Value& json, int status);
  void handleEquipmentByUnitResponse(const platform::json::Value& json, int status);
  void showBackEndErrorAlert();
  void handleCycleCountResponse(const platform::json::Value& json, int status);
  void countSucceeded(const std::string& message);
  void countFailed(const std::string& message);
  void popToCycleCountScanner();
};

}  // namespace tallowmere
