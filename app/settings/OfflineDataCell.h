#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/model/EquipmentByUnitDetails.h"
#include "app/ui/Outlet.h"
#include "platform/text/DateFormatter.h"
#include "platform/ui/UITableViewCell.h"

namespace platform::ui {
class DropDown;
class NSLayoutConstraint;
class UIButton;
class UILabel;
class UINib;
}  // namespace platform::ui

namespace tallowmere {

// A unit kept offline: six titled lines (equipment, unit, manufacturer, product category, type
// and serial number, when the list was built) and a menu with Continue and Delete.
class OfflineDataCell : public platform::ui::UITableViewCell {
 public:
  static constexpr const char* identifier = "OfflineDataCell";
  static std::shared_ptr<platform::ui::UINib> nib();
  static std::shared_ptr<OfflineDataCell> make();

  OfflineDataCell();
  std::string_view className() const override { return "OfflineDataCell"; }

  Outlet<platform::ui::UILabel> modelDescTitleLbl;
  Outlet<platform::ui::UILabel> unitNoTitleLbl;
  Outlet<platform::ui::UILabel> manufacturerDescTitleLbl;
  Outlet<platform::ui::UILabel> productCategoryDescTitleLbl;
  Outlet<platform::ui::UILabel> equipmentTypeTitleLbl;
  Outlet<platform::ui::UILabel> downloadedOnTitleLbl;
  Outlet<platform::ui::UILabel> modelDescLbl;
  Outlet<platform::ui::UILabel> unitNoLbl;
  Outlet<platform::ui::UILabel> manufacturerDescLbl;
  Outlet<platform::ui::UILabel> productCategoryDescLbl;
  Outlet<platform::ui::UILabel> equipmentTypeLbl;
  Outlet<platform::ui::UILabel> downloadedOnLbl;
  Outlet<platform::ui::UIButton> buttonDropDown;
  Outlet<platform::ui::UIView> bottomLineView;
  // The heights of the twelve lines, title then value, set from their texts.
  std::vector<std::weak_ptr<platform::ui::NSLayoutConstraint>> lineHeightConstraints;

  std::shared_ptr<platform::ui::DropDown> dropDown;
  std::vector<std::string> dropDownDataSource;
  std::function<void()> continueSelected = [] {};
  std::function<void()> deleteSelected = [] {};
  const std::string continueOption;
  const std::string deleteOption;

  void awakeFromNib() override;
  void configure(const EquipmentByUnitDetails::ConfigurationInfo& row);
  void dropDownButtonTapped();
  // The item the user picked in the menu.
  void menuItemChosen(const std::string& item);

 private:
  void setupTitles();
  void applyFonts();
  void setupMenuList();
  // Each value line as high as its text, and the row as high as its lines.
  void fitHeight();

  std::optional<platform::text::DateFormatter> dateFormatter_;
};

}  // namespace tallowmere
