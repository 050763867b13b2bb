/*
 * Forwards border width, corner radius and border colour to the button's layer and keeps no copy,
 * so each read returns whatever the layer currently holds.
 */
#include "app/ui/BorderedButton.h"

#include "platform/ui/CALayer.h"

namespace tallowmere {

platform::ui::CGFloat BorderedButton::borderWidth() const { return layer()->borderWidth(); }

void BorderedButton::setBorderWidth(platform::ui::CGFloat width) { layer()->setBorderWidth(width); }

platform::ui::CGFloat BorderedButton::cornerRadius() const { return layer()->cornerRadius(); }

void BorderedButton::setCornerRadius(platform::ui::CGFloat radius) {
  layer()->setCornerRadius(radius);
}

std::optional<platform::ui::UIColor> BorderedButton::borderColor() const {
  return layer()->borderColor();
}

void BorderedButton::setBorderColor(std::optional<platform::ui::UIColor> color) {
  if (color) layer()->setBorderColor(color);
}

}  // namespace tallowmere
