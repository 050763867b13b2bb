/*
 * Builds one "Search by" row in code: a round symbol holding the criterion's letters, the title
 * and a bottom line. Constraints stretch the title and line to the row, and configure sets the
 * texts and colours for one criterion.
 */
#include "app/search/SearchCriteriaCell.h"

#include "app/shell/DashboardViewInteractor.h"
#include "app/ui/AutoLayout.h"
#include "app/ui/Utils.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UILabel.h"

namespace tallowmere {

namespace ui = platform::ui;

SearchCriteriaCell::SearchCriteriaCell()
    : UITableViewCell(CellStyle::defaultStyle, reuseIdentifier) {
  // The 34-point symbol sits 5 points down in the 44-point row, which centres it vertically; the
  // letter label fills it.
  symbolView = std::make_shared<ui::UIView>(ui::CGRect{{16, 5}, {34, 34}});
  symbolLbl = std::make_shared<ui::UILabel>(ui::CGRect{{0, 0}, {34, 34}});
  symbolLbl->setTextAlignment(ui::NSTextAlignment::center);
  symbolView->addSubview(symbolLbl);
  titleLbl = std::make_shared<ui::UILabel>(ui::CGRect{{62, 0}, {260, 44}});
  bottomLineView = std::make_shared<ui::UIView>(ui::CGRect{{16, 43}, {340, 1}});
  bottomLineView->setBackgroundColor(ui::UIColor::lightGray());
  contentView()->addSubview(symbolView);
  contentView()->addSubview(titleLbl);
  contentView()->addSubview(bottomLineView);
  // The title and the line follow the row's width (a pad's is wider than the design's).
  auto& content = *contentView();
  layout::placed(titleLbl);
  layout::placed(bottomLineView);
  ui::NSLayoutConstraint::activate(
      {titleLbl->leadingAnchor().constraintEqualTo(content.leadingAnchor(), 62),
       titleLbl->trailingAnchor().constraintEqualTo(content.trailingAnchor(), -16),
       titleLbl->topAnchor().constraintEqualTo(content.topAnchor()),
       titleLbl->bottomAnchor().constraintEqualTo(content.bottomAnchor())});
  layout::pinBottomLine(*bottomLineView, content, 16, 19);
}

// Letters for each criterion; scanSerialNo and barcodeScan both show "B". The empty text is
// reached only for a value outside the enumerators.
std::string SearchCriteriaCell::symbol(SearchCriteriaOptions criterion) {
  switch (criterion) {
    case SearchCriteriaOptions::unitNo:
      return "U";
    case SearchCriteriaOptions::serialNo:
      return "S";
    case SearchCriteriaOptions::scanSerialNo:
      return "B";
    case SearchCriteriaOptions::customerName:
      return "C";
    case SearchCriteriaOptions::ProductCategories:
      return "PC";
    case SearchCriteriaOptions::Manufacturer:
      return "MF";
    case SearchCriteriaOptions::Model:
      return "M";
    case SearchCriteriaOptions::ProductLine:
      return "PL";
    case SearchCriteriaOptions::barcodeScan:
      return "B";
  }
  return "";
}

void SearchCriteriaCell::configure(SearchCriteriaOptions criterion, ui::UIColor background,
                                   ui::UIColor letters) {
  titleLbl->setText(title(criterion));
  // The font is rebuilt from Utils::scaledSize(16) on each call rather than derived from the
  // label's current font.
  titleLbl->setFont(ui::UIFont::systemFont(Utils::scaledSize(16)));
  symbolLbl->setText(symbol(criterion));
  symbolLbl->setTextColor(letters);
  symbolView->setBackgroundColor(background);
  // On a phone, 17 is half the 34-point symbol, which makes it a circle; a pad uses 32.
  symbolView->layer()->setCornerRadius(Utils::isPad() ? 32 : 17);
}

}  // namespace tallowmere
