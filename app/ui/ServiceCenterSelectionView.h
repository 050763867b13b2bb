#pragma once

#include <memory>

#include "app/model/ServiceCenterDetails.h"
#include "app/ui/Outlet.h"
#include "platform/ui/UIView.h"

namespace platform::ui {
class NibBuilder;
class UILabel;
}  // namespace platform::ui

namespace tallowmere {

// Shows the chosen service center with its code on the company and service-center screen.
// Rounded once woken from its interface file.
class ServiceCenterSelectionView : public platform::ui::UIView {
 public:
  using UIView::UIView;
  std::string_view className() const override { return "ServiceCenterSelectionView"; }

  Outlet<platform::ui::UILabel> serviceCenterDescLbl;
  Outlet<platform::ui::UILabel> serviceCenterCodeLbl;

  void awakeFromNib() override;

  // The description ("N/A" when empty) and the code in round brackets.
  void configure(const ServiceCenterDetails::ServiceCenterInfo& serviceCenter);

  // The view as interface files lay it out, its labels connected.
  static std::shared_ptr<ServiceCenterSelectionView> make(platform::ui::NibBuilder& nib,
                                                          platform::ui::CGRect frame);
};

}  // namespace tallowmere
