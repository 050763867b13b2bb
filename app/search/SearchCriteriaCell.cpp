#include "app/search/SearchCriteriaCell.h"

#include "app/core/AppManager.h"
#include "app/ui/AutoLayout.h"
#include "app/ui/Palette.h"
#include "app/ui/Utils.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"

namespace tallowmere {

namespace ui = platform::ui;

SearchCriteriaCell::SearchCriteriaCell()
    : UITableViewCell(CellStyle::defaultStyle, reuseIdentifier) {
  symbolView = std::make_shared<ui::UIView>(ui::CGRect{{16, 5}, {34, 34}});
  symbolLabel = std::make_shared<ui::UILabel>(ui::CGRect{{0, 0}, {34, 34}});
  symbolLabel->setTextAlignment(ui::NSTextAlignment::center);
  symbolView->addSubview(symbolLabel);
  titleLbl = std::make_shared<ui::UILabel>(ui::CGRect{{62, 0}, {260, 44}});
  tickImageView = std::make_shared<ui::UIImageView>(ui::UIImage::named("tick"));
  tickImageView->setFrame(ui::CGRect{{335, 12}, {20, 20}});
  bottomLineView = std::make_shared<ui::UIView>(ui::CGRect{{16, 43}, {340, 1}});
  bottomLineView->setBackgroundColor(ui::UIColor::lightGray());
  contentView()->addSubview(symbolView);
  contentView()->addSubview(titleLbl);
  contentView()->addSubview(tickImageView);
  contentView()->addSubview(bottomLineView);
  // The title, the tick (hidden on these rows) and the line follow the row's width.
  auto& content = *contentView();
  layout::placed(titleLbl);
  layout::placed(tickImageView);
  layout::placed(bottomLineView);
  layout::pinSize(*tickImageView, {20, 20});
  ui::NSLayoutConstraint::activate(
      {titleLbl->leadingAnchor().constraintEqualTo(content.leadingAnchor(), 62),
       titleLbl->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -16),
       titleLbl->topAnchor().constraintEqualTo(content.topAnchor()),
       titleLbl->bottomAnchor().constraintEqualTo(content.bottomAnchor()),
       tickImageView->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -20),
       tickImageView->centerYAnchor().constraintEqualTo(content.centerYAnchor())});
  layout::pinBottomLine(*bottomLineView, content, 16, 19);
}

void SearchCriteriaCell::configure(const SearchCriteriaItem& item) {
  searchCriteriaItem = item;
  titleLbl->setText(title(item.title));
  symbolLabel->setText(std::string(symbolText(item.title)));
  symbolLabel->setTextColor(item.symbolLabelColor);
  symbolView->setBackgroundColor(item.symbolBackgroundColor);
  symbolView->layer()->setCornerRadius(Utils::isPad() ? 32 : 17);
  tickImageView->setHidden(true);
  titleLbl->setFont(Utils::scaled(titleLbl->font(), 16));
}

void SearchCriteriaCell::setSelected(bool selected, bool animated) {
  UITableViewCell::setSelected(selected, animated);
  titleLbl->setTextColor(ui::UIColor::black());
  if (AppManager::shared().isOfflineMode() && searchCriteriaItem &&
      rawValue(searchCriteriaItem->title) == "Barcode") {
    titleLbl->setTextColor(palette::disabledGrey);
  }
}

}  // namespace tallowmere
