#pragma once

#include <memory>
#include <optional>

#include "app/model/EquipmentByUnitDetails.h"
#include "app/ui/Outlet.h"
#include "platform/ui/UITableViewCell.h"

namespace platform::ui {
class NSLayoutConstraint;
class UILabel;
class UINib;
}  // namespace platform::ui

namespace tallowmere {

// The details of one scanned unit, in title and value pairs; the product line pair shows only
// when the server configuration asks for it and the unit has one.
class SingleScanDetailsCell : public platform::ui::UITableViewCell {
 public:
  static constexpr const char* identifier = "SingleScanDetailsCell";
  static std::shared_ptr<platform::ui::UINib> nib();

  SingleScanDetailsCell();
  std::string_view className() const override { return "SingleScanDetailsCell"; }

  using Label = Outlet<platform::ui::UILabel>;
  Label equipmentTypeTitleLbl, equipmentTypeLbl;
  Label modelDescTitleLbl, modelDescLbl;
  Label manufacturerDescTitleLbl, manufacturerDescLbl;
  Label productCategoryDescTitleLbl, productCategoryDescLbl;
  Label unitNoTitleLbl, unitNoLbl;
  Label serialNoTitleLbl, serialNoLbl;
  Label ownershipStatusTitleLbl, ownershipStatusLbl;
  Label physicalStatusTitleLbl, physicalStatusLbl;
  Label productLineTitleLbl, productLineLbl;
  std::weak_ptr<platform::ui::NSLayoutConstraint> productLineTitleTopLayoutConstraint;
  std::weak_ptr<platform::ui::NSLayoutConstraint> productLineDescTopLayoutConstraint;

  std::optional<EquipmentByUnitDetails::ConfigurationInfo> configurationInfo;

  void awakeFromNib() override;
  void setTitles();
  void configure(const EquipmentByUnitDetails::ConfigurationInfo& info);
  void scaleFonts();

 private:
  void showProductLine(const std::string& title, const std::string& value, bool shown);
};

}  // namespace tallowmere
