#pragma once

#include <memory>
#include <optional>

#include "app/settings/SettingItem.h"
#include "app/ui/Outlet.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UITableViewCell.h"

namespace platform::ui {
class UIImageView;
class UILabel;
class UINib;
}  // namespace platform::ui

namespace tallowmere {

class Role_Authorization;

// A row of the equipment office list; the list writes the outlets.
class EquipmentOfficeCell : public platform::ui::UITableViewCell {
 public:
  static constexpr const char* identifier = "EquipmentOfficeCell";
  static std::shared_ptr<platform::ui::UINib> nib();
  EquipmentOfficeCell() : UITableViewCell(CellStyle::defaultStyle, identifier) {}
  std::string_view className() const override { return "EquipmentOfficeCell"; }
  void awakeFromNib() override;

  Outlet<platform::ui::UILabel> lblOffice;
  Outlet<platform::ui::UIImageView> tickIcon;
};

// A row of the product picker; the picker writes the outlets.
class ProductCell : public platform::ui::UITableViewCell {
 public:
  static constexpr const char* identifier = "ProductListCell";
  static std::shared_ptr<platform::ui::UINib> nib();
  ProductCell() : UITableViewCell(CellStyle::defaultStyle, identifier) {}
  std::string_view className() const override { return "ProductCell"; }
  void awakeFromNib() override;

  Outlet<platform::ui::UILabel> lblProductName;
  Outlet<platform::ui::UIImageView> tickView;
};

// A row of the settings list.
class SettingItemCell : public platform::ui::UITableViewCell {
 public:
  static constexpr const char* identifier = "SettingItemCell";
  static std::shared_ptr<platform::ui::UINib> nib();
  SettingItemCell() : UITableViewCell(CellStyle::defaultStyle, identifier) {}
  std::string_view className() const override { return "SettingItemCell"; }

  Outlet<platform::ui::UILabel> titleLbl;
  std::optional<SettingItem> settingItem;

  void setupUI();
};

// A troubleshooting row of the help list: its title from the role row, grey while offline.
class HelpItemCell : public platform::ui::UITableViewCell {
 public:
  static constexpr const char* identifier = "HelpItemCell";
  static std::shared_ptr<platform::ui::UINib> nib();
  HelpItemCell() : UITableViewCell(CellStyle::defaultStyle, identifier) {}
  std::string_view className() const override { return "HelpItemCell"; }

  Outlet<platform::ui::UILabel> titleLbl;
  // The title colour of the interface file, kept for the life of the cell.
  std::optional<platform::ui::UIColor> olderColor;

  void configure(const Role_Authorization& row);
  void setupUI();
};

// The header of the help list.
class HelpItemHeaderCell : public platform::ui::UITableViewCell {
 public:
  static constexpr const char* nibName = "HelpItemHeaderCell";
  static std::shared_ptr<platform::ui::UINib> nib();
  HelpItemHeaderCell() : UITableViewCell(CellStyle::defaultStyle, nibName) {}
  std::string_view className() const override { return "HelpItemHeaderCell"; }

  Outlet<platform::ui::UILabel> titleLbl;
};

}  // namespace tallowmere
