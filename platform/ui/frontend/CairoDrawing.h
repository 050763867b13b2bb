#pragma once

#include <cairo.h>

#include <string_view>

#include "platform/ui/Geometry.h"

namespace platform::ui {
class CGPath;
class UIColor;
class UIFont;
}  // namespace platform::ui

// Small cairo helpers of the front end's snapshots and font metrics; only their sources include
// this.
namespace platform::ui::frontend {

// Makes `font` at `pointSize` the context's font: DejaVu Sans for the system and Helvetica faces,
// bold and oblique by the face's traits.
void useFont(cairo_t* context, const UIFont& font, CGFloat pointSize);
// Width of `text` in the context's font.
CGFloat textAdvance(cairo_t* context, std::string_view text);
// Draws `text` in the context's font and source with its baseline at `baseline`.
void showText(cairo_t* context, std::string_view text, CGFloat x, CGFloat baseline);

// The colour as the source, its alpha multiplied by `alpha`.
void setColor(cairo_t* context, const UIColor& color, CGFloat alpha = 1);
// Adds a rectangle with corners rounded by `radius` (no more than half its shorter side).
void addRoundedRect(cairo_t* context, const CGRect& rect, CGFloat radius);
void addPath(cairo_t* context, const CGPath& path);

}  // namespace platform::ui::frontend
