#pragma once

#include "platform/ui/UIView.h"

namespace tallowmere {

// One dashed line through the middle of the view, along its longer side and as thick as its
// shorter one. Changes show at the next redraw.
class DashedLineView : public platform::ui::UIView {
 public:
  using UIView::UIView;
  std::string_view className() const override { return "DashedLineView"; }

  platform::ui::CGFloat perDashLength = 2;
  platform::ui::CGFloat spaceBetweenDash = 2;
  platform::ui::UIColor dashColor = platform::ui::UIColor::lightGray();

  void draw(platform::ui::CGRect rect) override;
};

}  // namespace tallowmere
