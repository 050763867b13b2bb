#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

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
  // Titles above their values, each as high as its text wrapped at the row's width.
  void layoutSubviews() override;
  platform::ui::CGSize fittingSize() const override;

 private:
  // The labels' frames at a row width, top to bottom; `height` takes what the cell needs.
  std::vector<std::pair<platform::ui::UILabel*, platform::ui::CGRect>> placement(
      platform::ui::CGFloat rowWidth, platform::ui::CGFloat* height) const;
  void showProductLine(const std::string& title, const std::string& value, bool shown);
};

}  // namespace tallowmere
