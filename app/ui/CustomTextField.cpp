/*
 * Stores the bottom colour, sets the matching border and redraws; draw paints only the bottom line
 * in that colour through the shared helpers.
 */
#include "app/ui/CustomTextField.h"

#include "app/ui/TextFieldBottomLine.h"

namespace tallowmere {

void CustomTextField::setBottomColor(platform::ui::UIColor color) {
  bottomColor_ = color;
  applyBottomColorBorder(*this, color);
  setNeedsDisplay();
}

void CustomTextField::draw(platform::ui::CGRect) { drawBottomColorLine(*this, bottomColor_); }

}  // namespace tallowmere
