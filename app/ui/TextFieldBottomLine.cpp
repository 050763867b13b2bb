/*
 * Gives text fields a bottom line in one of two ways. addBottomLine lays a tagged strip as a
 * subview, and removeBottomLine finds strips by that tag. applyBottomColorBorder and
 * drawBottomColorLine serve fields that draw their own line: one picks the border style, the other
 * strokes a half-point line.
 */
#include "app/ui/TextFieldBottomLine.h"

#include "app/ui/CustomTextField.h"
#include "platform/ui/UIBezierPath.h"
#include "platform/ui/UITextField.h"

namespace tallowmere {

using platform::ui::UITextField;

void addBottomLine(UITextField& field, CustomTextField* customField, platform::ui::UIColor color,
                   platform::ui::CGFloat height) {
  // Removing first keeps repeated calls from stacking lines. With height 2 on a field 40 tall, the
  // strip spans y 38 to 40.
  removeBottomLine(field);
  const auto frame = field.frame();
  auto line = std::make_shared<platform::ui::UIView>(
      platform::ui::CGRect(0, frame.height() - height, frame.width(), height));
  line->setTag(bottomLineViewTag);
  line->setBackgroundColor(color);
  field.setBorderStyle(UITextField::BorderStyle::none);
  field.addSubview(line);
  // For a custom field this sets the border style again from its bottom colour, overriding the
  // none just set.
  if (customField) {
    applyBottomColorBorder(*customField, customField->bottomColor());
    customField->setNeedsDisplay();
  }
}

void removeBottomLine(UITextField& field) {
  // The loop runs over a copy of the subviews, so removing a view from its superview does not
  // disturb the iteration.
  const auto subviews = field.subviews();
  for (const auto& subview : subviews) {
    if (subview->tag() == bottomLineViewTag) subview->removeFromSuperview();
  }
}

void applyBottomColorBorder(UITextField& field, const platform::ui::UIColor& color) {
  field.setBorderStyle(color == platform::ui::UIColor::clear()
                           ? UITextField::BorderStyle::roundedRect
                           : UITextField::BorderStyle::bezel);
}

void drawBottomColorLine(const UITextField& field, const platform::ui::UIColor& color) {
  const auto area = field.bounds();
  platform::ui::UIBezierPath line;
  // The stroke is centred half a point above the bottom edge. On a field 44 tall it runs along y
  // 43.5, from the left edge out to the width.
  line.move({area.minX(), area.height() - 0.5});
  line.addLine({area.width(), area.height() - 0.5});
  line.lineWidth = 0.5;
  color.setStroke();
  line.stroke();
}

}  // namespace tallowmere
