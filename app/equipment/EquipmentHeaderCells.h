#pragma once

#include <memory>

#include "app/model/EquipmentByUnitDetails.h"
#include "app/model/RentalInfoList.h"
#include "app/ui/Outlet.h"
#include "platform/ui/UITableViewCell.h"

namespace platform::ui {
class UIImageView;
class UILabel;
class UINib;
}  // namespace platform::ui

namespace tallowmere {

// Row 0 of a unit's configuration: whom the unit belongs to, with a call button for the
// customer's number. The button shows only for a number that can be dialled.
class EquipmentByUnitHeaderCell : public platform::ui::UITableViewCell {
 public:
  using Label = Outlet<platform::ui::UILabel>;
  static constexpr const char* identifier = "EquipmentByUnitHeaderCell";
  static std::shared_ptr<platform::ui::UINib> nib();

  EquipmentByUnitHeaderCell();
  std::string_view className() const override { return "EquipmentByUnitHeaderCell"; }

  Label custNameTitleLbl, custNameLbl;
  Label custIdTitleLbl, custIdLbl;
  Label contactNameTitleLbl, contactNameLbl;
  Label contactNoTitleLbl, contactNoLbl;
  Outlet<platform::ui::UIImageView> phoneIconView;

  void awakeFromNib() override;
  void configure(const EquipmentByUnitDetails::ConfigurationInfo& row);
  // Offers a call to the number shown.
  void phoneIconAction();

 private:
  bool tapInstalled_ = false;
};

// Row 0 of a rental contract: customer, contract number, planned dates and status. The contract
// carries no telephone number, so its phone icon stays hidden.
class EquipmentByRentalContractHeaderCell : public platform::ui::UITableViewCell {
 public:
  using Label = Outlet<platform::ui::UILabel>;
  static constexpr const char* identifier = "EquipmentByRentalContractHeaderCell";
  static std::shared_ptr<platform::ui::UINib> nib();

  EquipmentByRentalContractHeaderCell();
  std::string_view className() const override { return "EquipmentByRentalContractHeaderCell"; }

  Label custNameTitleLbl, custNameLbl;
  Label custIdTitleLbl, custIdLbl;
  Label contractNo;
  Label lblStartDate, lblStartDateValue;
  Label lblEndDate, lblEndDateValue;
  Label contactNoLbl;
  Outlet<platform::ui::UIImageView> phoneIconView;
  Label lblStatus, lblStatusValue;

  void awakeFromNib() override;
  void configure(const RentalOrderHeader& header);
};

}  // namespace tallowmere
