/*
 * Builds one side-menu row in code: a 24-point icon and a wrapping title at fixed frames.
 * configure stores the item, so that setSelected can later swap between its active and inactive
 * images and colours.
 */
#include "app/shell/MenuCell.h"

#include "app/core/AppManager.h"
#include "app/ui/Utils.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace tallowmere {

namespace ui = platform::ui;

MenuCell::MenuCell() : UITableViewCell(CellStyle::defaultStyle, reuseIdentifier) {
  iconImageView = std::make_shared<ui::UIImageView>(ui::CGRect{{16, 10}, {24, 24}});
  titleLbl = std::make_shared<ui::UILabel>(ui::CGRect{{56, 0}, {220, 44}});
  titleLbl->setNumberOfLines(0);
  titleLbl->setFont(ui::UIFont::systemFont(16));
  contentView()->addSubview(iconImageView);
  contentView()->addSubview(titleLbl);
}

void MenuCell::configure(const MenuItem& item) {
  menuItem = item;
  titleLbl->setText(item.title);
  iconImageView->setImage(ui::UIImage::named(item.inactiveImage));
  // The label's current font is rescaled from a 16-point base each time a row is configured.
  titleLbl->setFont(Utils::scaled(titleLbl->font(), 16));
}

void MenuCell::setSelected(bool selected, bool animated) {
  UITableViewCell::setSelected(selected, animated);
  if (!titleLbl) return;
  titleLbl->setTextColor(selected ? selectedColor : unselectedColor);
  iconImageView->setImage(
      menuItem ? ui::UIImage::named(selected ? menuItem->activeImage : menuItem->inactiveImage)
               : nullptr);
  // Items of type "1", "2" or "8" count as needing the network. This check runs after the selected
  // colour is set, so while offline such a row stays grey even when it is picked.
  const bool needsNetwork =
      menuItem && (menuItem->type == "1" || menuItem->type == "2" || menuItem->type == "8");
  if (needsNetwork && AppManager::shared().isOfflineMode()) titleLbl->setTextColor(disableColor);
}

}  // namespace tallowmere
