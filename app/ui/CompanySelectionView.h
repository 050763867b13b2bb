#pragma once

#include <memory>

#include "app/ui/Outlet.h"
#include "platform/ui/UIView.h"

namespace platform::ui {
class NibBuilder;
class UILabel;
}  // namespace platform::ui

namespace tallowmere {

// Shows the chosen company on the company and service-center screen, which sets `companyLbl`'s
// text to the company's id. Rounded once woken from its interface file.
class CompanySelectionView : public platform::ui::UIView {
 public:
  using UIView::UIView;
  std::string_view className() const override { return "CompanySelectionView"; }

  Outlet<platform::ui::UILabel> companyLbl;

  void awakeFromNib() override;

  // The view as interface files lay it out, its label connected.
  static std::shared_ptr<CompanySelectionView> make(platform::ui::NibBuilder& nib,
                                                    platform::ui::CGRect frame);
};

}  // namespace tallowmere
