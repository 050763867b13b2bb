#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/model/EquipmentByUnitDetails.h"
#include "app/model/RentalInfoList.h"
#include "app/ui/LabelSwitch.h"
#include "app/ui/Outlet.h"
#include "platform/ui/UITableViewCell.h"

namespace platform::ui {
class NSLayoutConstraint;
class UILabel;
class UINib;
class UIStackView;
class UIGestureRecognizer;
}  // namespace platform::ui

namespace tallowmere {

// The equipment card: one configuration row of a unit (with the rent-ready switch) or one line of
// a rental contract, the "Action" button and the "Available offline" mark. Taps go to the
// closures its owner handed it.
class EquipmentByUnitCell : public platform::ui::UITableViewCell, public LabelSwitchDelegate {
 public:
  using ConfigurationInfo = EquipmentByUnitDetails::ConfigurationInfo;
  using Label = Outlet<platform::ui::UILabel>;
  using Constraint = std::shared_ptr<platform::ui::NSLayoutConstraint>;
  using ActionHandler = std::function<void(const std::optional<ConfigurationInfo>&)>;
  using RentReadyHandler = std::function<void(const std::optional<ConfigurationInfo>&, bool)>;
  using RentalActionHandler = std::function<void(const std::optional<RentalOrderLines>&)>;

  static constexpr const char* identifier = "EquipmentByUnitCell";
  static std::shared_ptr<platform::ui::UINib> nib();

  EquipmentByUnitCell();
  std::string_view className() const override { return "EquipmentByUnitCell"; }

  Label equipmentTypeTitleLbl, equipmentTypeLbl;
  Label modelDescTitleLbl, modelDescLbl;
  Label manufacturerDescTitleLbl, manufacturerDescLbl;
  Label productCategoryDescTitleLbl, productCategoryDescLbl;
  Label unitNoTitleLbl, unitNoLbl;
  Label serialNoTitleLbl, serialNoLbl;
  Label ownershipStatusTitleLbl, ownershipStatusLbl;
  Label physicalStatusTitleLbl, physicalStatusLbl;
  Label productLineTitleLbl, productLineLbl;
  Label rentReadyLbl;
  Outlet<LabelSwitch> rentReadyStatusSwitch;
  Label actionLbl;
  Outlet<platform::ui::UIView> actionView;
  Outlet<platform::ui::UIStackView> barcodeStackView;
  std::optional<ConfigurationInfo> configurationInfo;
  ActionHandler actionHandler;
  RentReadyHandler changeRentReadyStatusHandler;
  Constraint actionButtonHeightLayoutConstraint, actionButtonWidthLayoutConstraint;
  Constraint productLineTitleTopLayoutConstraint, productLineDescTopLayoutConstraint;
  Label availableOffline;
  Constraint ownershipStackViewBottomLayoutConstraint;
  Label barcodeNoTitleLbl, barcodeNoLbl;
  Constraint unitBottomConstraints;
  std::optional<RentalOrderLines> rentalConfigurationInfo;
  RentalActionHandler rentalActionHandler;
  // The white card the rows lie on.
  Outlet<platform::ui::UIView> containerView;

  void awakeFromNib() override;
  void configure(const ConfigurationInfo& info, bool isAvailableOffline, ActionHandler action,
                 RentReadyHandler changeRentReadyStatus);
  void configureRentalLine(const RentalOrderLines& line, const std::string& unitNo,
                           bool isAvailableOffline, RentalActionHandler rentalAction);
  void actionViewTapAction();
  void switchStateChanged(LabelSwitch& sender) override;
  // Places the rows that show, top to bottom, and takes the card's height.
  void layoutCard();

 private:
  void styleActionView();
  void showOfflineMark(bool isAvailableOffline);
  void sizeActionView();
  void applyFonts();
  // The product line texts by "ShowProductLine"; true when it shows.
  bool fillProductLine(const std::string& productLine);
};

}  // namespace tallowmere
