/*
 * Turns the UI layer's fonts, colours, rectangles and paths into cairo calls on a context the
 * caller owns. useFont sets the face and size that textAdvance and showText then measure or draw
 * with, so it must come first. addRoundedRect builds its shape from four quarter arcs. addPath
 * walks a CGPath's elements in order and adds each to the context's current path, without filling
 * or stroking it.
 */
#include "platform/ui/frontend/CairoDrawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/ui/CGPath.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIFont.h"

namespace platform::ui::frontend {

void useFont(cairo_t* context, const UIFont& font, CGFloat pointSize) {
  // Every face becomes DejaVu Sans; only the italic and bold traits carry over, as oblique slant
  // and bold weight.
  cairo_select_font_face(context, "DejaVu Sans",
                         font.isItalic() ? CAIRO_FONT_SLANT_OBLIQUE : CAIRO_FONT_SLANT_NORMAL,
                         font.isBold() ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(context, pointSize);
}

CGFloat textAdvance(cairo_t* context, std::string_view text) {
  // cairo takes NUL-terminated strings and a string_view need not end in one, so the text is
  // copied first.
  const std::string terminated(text);
  cairo_text_extents_t extents;
  cairo_text_extents(context, terminated.c_str(), &extents);
  // x_advance is where the next text would start, so trailing spaces count toward the width.
  return extents.x_advance;
}

void showText(cairo_t* context, std::string_view text, CGFloat x, CGFloat baseline) {
  const std::string terminated(text);
  cairo_move_to(context, x, baseline);
  cairo_show_text(context, terminated.c_str());
}

void setColor(cairo_t* context, const UIColor& color, CGFloat alpha) {
  const auto& c = color.components();
  // The colour's own alpha times `alpha`: a colour at 0.5 drawn with alpha 0.4 gives a source at
  // 0.2.
  cairo_set_source_rgba(context, c.red, c.green, c.blue, c.alpha * alpha);
}

void addRoundedRect(cairo_t* context, const CGRect& rect, CGFloat radius) {
  const CGRect r = rect.standardized();
  // A 40 x 10 rect asked for radius 8 gets radius 5, so the arcs of each short side meet at its
  // middle.
  radius = std::min(radius, std::min(r.width(), r.height()) / 2);
  // A zero or negative radius, or an empty rect, gives a plain rectangle.
  if (radius <= 0) {
    cairo_rectangle(context, r.minX(), r.minY(), r.width(), r.height());
    return;
  }
  constexpr double quarter = std::numbers::pi / 2;
  // Starts a new sub-path so no line is drawn from the current point to the first arc.
  cairo_new_sub_path(context);
  // Corners go clockwise in y-down coordinates from the top right, a quarter turn each; cairo
  // joins consecutive arcs with the straight sides.
  cairo_arc(context, r.maxX() - radius, r.minY() + radius, radius, -quarter, 0);
  cairo_arc(context, r.maxX() - radius, r.maxY() - radius, radius, 0, quarter);
  cairo_arc(context, r.minX() + radius, r.maxY() - radius, radius, quarter, 2 * quarter);
  cairo_arc(context, r.minX() + radius, r.minY() + radius, radius, 2 * quarter, 3 * quarter);
  cairo_close_path(context);
}

void addPath(cairo_t* context, const CGPath& path) {
  using Kind = CGPath::Element::Kind;
  for (const auto& element : path.elements()) {
    switch (element.kind) {
      case Kind::moveTo:
        cairo_move_to(context, element.point.x, element.point.y);
        break;
      case Kind::lineTo:
        cairo_line_to(context, element.point.x, element.point.y);
        break;
      case Kind::rect:
        addRoundedRect(context, element.rect, 0);
        break;
      case Kind::roundedRect:
        addRoundedRect(context, element.rect, element.cornerRadius);
        break;
      case Kind::ellipse: {
        const CGRect r = element.rect.standardized();
        // An empty ellipse adds nothing, which also keeps cairo_scale from a zero factor.
        if (r.width() <= 0 || r.height() <= 0) break;
        cairo_matrix_t saved;
        // The ellipse is a unit circle under a translated and scaled matrix. The matrix is put
        // back right after the arc, so the path keeps the shape while later elements and strokes
        // use the old transform.
        cairo_get_matrix(context, &saved);
        cairo_new_sub_path(context);
        cairo_translate(context, r.midX(), r.midY());
        cairo_scale(context, r.width() / 2, r.height() / 2);
        cairo_arc(context, 0, 0, 1, 0, 2 * std::numbers::pi);
        cairo_set_matrix(context, &saved);
        cairo_close_path(context);
        break;
      }
      case Kind::closeSubpath:
        cairo_close_path(context);
        break;
    }
  }
}

}  // namespace platform::ui::frontend
