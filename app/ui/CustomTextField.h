#pragma once

#include "platform/ui/UITextField.h"

namespace tallowmere {

// A text field that draws only a thin line of its bottom colour along its bottom edge.
class CustomTextField : public platform::ui::UITextField {
 public:
  using UITextField::UITextField;
  std::string_view className() const override { return "CustomTextField"; }

  const platform::ui::UIColor& bottomColor() const { return bottomColor_; }
  // Clear gives the rounded-rectangle border, any other colour the bezel.
  void setBottomColor(platform::ui::UIColor color);

  void draw(platform::ui::CGRect rect) override;

 private:
  platform::ui::UIColor bottomColor_ = platform::ui::UIColor::clear();
};

}  // namespace tallowmere
