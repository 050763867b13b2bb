#pragma once

#include <cstdint>

#include "platform/ui/UIColor.h"

namespace platform::ui {
class UITextField;
}

namespace tallowmere {

class CustomTextField;

// Marks the line addBottomLine lays under a field.
inline constexpr std::int64_t bottomLineViewTag = 9000;

// Lays a line of `color` and `height` along the bottom of `field` (replacing one laid before) and
// takes the field's border away; a `customField` gets its border style back from its bottom colour
// and redraws.
void addBottomLine(platform::ui::UITextField& field, CustomTextField* customField,
                   platform::ui::UIColor color, platform::ui::CGFloat height);
// Takes the field's own lines away (its direct subviews with the tag).
void removeBottomLine(platform::ui::UITextField& field);

// The bordered look a bottom colour gives a field: a rounded rectangle for clear, else a bezel.
void applyBottomColorBorder(platform::ui::UITextField& field, const platform::ui::UIColor& color);
// The thin line the image and custom fields draw along their bottom edge, in the current context.
void drawBottomColorLine(const platform::ui::UITextField& field,
                         const platform::ui::UIColor& color);

}  // namespace tallowmere
