/*
 * Builds and fills the card showing the chosen service center: a bold description line above a
 * code line, both inset 16 points from the sides. make lays out the two labels and connects them
 * as outlets, awakeFromNib rounds the corners, and configure writes the center's text into the
 * labels, so it needs the outlets connected first.
 */
#include "app/ui/ServiceCenterSelectionView.h"

#include "app/ui/AppWideValues.h"
#include "app/ui/AutoLayout.h"
#include "app/ui/Utils.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINib.h"

namespace tallowmere {

void ServiceCenterSelectionView::awakeFromNib() {
  UIView::awakeFromNib();
  layer()->setCornerRadius(20);
}

void ServiceCenterSelectionView::configure(
    const ServiceCenterDetails::ServiceCenterInfo& serviceCenter) {
  serviceCenterDescLbl->setText(
      serviceCenter.serviceCenterDesc.empty() ? "N/A" : serviceCenter.serviceCenterDesc);
  serviceCenterCodeLbl->setText("(" + serviceCenter.serviceCenter + ")");
}

std::shared_ptr<ServiceCenterSelectionView> ServiceCenterSelectionView::make(
    platform::ui::NibBuilder& nib, platform::ui::CGRect frame) {
  using platform::ui::NSLayoutConstraint;
  constexpr platform::ui::CGFloat inset = 16;
  auto view = nib.make<ServiceCenterSelectionView>(frame);
  view->setBackgroundColor(platform::ui::UIColor::white());
  const auto width = frame.width() - 2 * inset;
  // The starting frames split the height in half; the constraints below then fix each label at 22
  // points, the code directly under the description.
  const auto half = frame.height() / 2;
  auto description =
      layout::placed(nib.make<platform::ui::UILabel>(platform::ui::CGRect(inset, 0, width, half)));
  description->setFont(Utils::font(helveticaBoldFontName, 16));
  auto code = layout::placed(
      nib.make<platform::ui::UILabel>(platform::ui::CGRect(inset, half, width, half)));
  code->setFont(Utils::font(helveticaFontName, 14));
  view->addSubview(description);
  view->addSubview(code);
  // Two lines as wide as the header; they keep their height while the header closes over them.
  layout::pinSides(*description, *view, inset);
  layout::pinSides(*code, *view, inset);
  NSLayoutConstraint::activate({description->topAnchor().constraintEqualTo(view->topAnchor()),
                                description->heightAnchor().constraintEqualToConstant(22),
                                code->topAnchor().constraintEqualTo(description->bottomAnchor()),
                                code->heightAnchor().constraintEqualToConstant(22)});
  view->serviceCenterDescLbl = description;
  view->serviceCenterCodeLbl = code;
  return view;
}

}  // namespace tallowmere
