#pragma once

#include <memory>
#include <optional>

#include "app/model/MenuItem.h"
#include "app/ui/Palette.h"
#include "platform/ui/UITableViewCell.h"

namespace platform::ui {
class UIImageView;
class UILabel;
}  // namespace platform::ui

namespace tallowmere {

// One side-menu row: its icon and title, in the picked or plain look; while offline the rows
// that need the network have grey titles.
class MenuCell : public platform::ui::UITableViewCell {
 public:
  static constexpr const char* reuseIdentifier = "MenuCell";
  static constexpr platform::ui::UIColor selectedColor = palette::themeBlue;
  static constexpr platform::ui::UIColor unselectedColor = platform::ui::UIColor(0, 0, 0, 0.77);
  static constexpr platform::ui::UIColor disableColor = palette::disabledGrey;

  MenuCell();
  std::string_view className() const override { return "Tallowmere.MenuCell"; }

  std::shared_ptr<platform::ui::UILabel> titleLbl;
  std::shared_ptr<platform::ui::UIImageView> iconImageView;
  std::optional<MenuItem> menuItem;

  void configure(const MenuItem& item);
  void setSelected(bool selected, bool animated) override;
};

}  // namespace tallowmere
