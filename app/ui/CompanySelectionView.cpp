/*
 * Builds the company view in code for its interface file: a white view holding one bold 16-point
 * label, connected to companyLbl. Waking from the file rounds its corners to 20.
 */
#include "app/ui/CompanySelectionView.h"

#include "app/ui/AppWideValues.h"
#include "app/ui/Utils.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"

namespace tallowmere {

void CompanySelectionView::awakeFromNib() {
  UIView::awakeFromNib();
  layer()->setCornerRadius(20);
}

std::shared_ptr<CompanySelectionView> CompanySelectionView::make(platform::ui::NibBuilder& nib,
                                                                 platform::ui::CGRect frame) {
  constexpr platform::ui::CGFloat inset = 16;
  auto view = nib.make<CompanySelectionView>(frame);
  view->setBackgroundColor(platform::ui::UIColor::white());
  auto label = nib.make<platform::ui::UILabel>(
      platform::ui::CGRect(inset, 0, frame.width() - 2 * inset, frame.height()));
  label->setFont(Utils::font(helveticaBoldFontName, 16));
  view->addSubview(label);
  view->companyLbl = label;
  return view;
}

}  // namespace tallowmere
