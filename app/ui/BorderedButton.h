#pragma once

#include <optional>

#include "platform/ui/UIButton.h"

namespace tallowmere {

// A button whose border is set from its layout; the values live on its layer.
class BorderedButton : public platform::ui::UIButton {
 public:
  using UIButton::UIButton;
  std::string_view className() const override { return "BorderedButton"; }

  platform::ui::CGFloat borderWidth() const;
  void setBorderWidth(platform::ui::CGFloat width);
  platform::ui::CGFloat cornerRadius() const;
  void setCornerRadius(platform::ui::CGFloat radius);
  // Nothing when the layer has no border colour; setting nothing keeps the layer's colour.
  std::optional<platform::ui::UIColor> borderColor() const;
  void setBorderColor(std::optional<platform::ui::UIColor> color);
};

}  // namespace tallowmere
