/*
 * Measures text with cairo on a private one-pixel A8 surface, so widths and line heights match
 * what the snapshot renderer draws. Each call first selects the font on the one shared scratch
 * context and then queries it. The mutex keeps those two steps together across threads.
 */
#include "platform/ui/frontend/CairoTextMetrics.h"

#include "platform/ui/UIFont.h"
#include "platform/ui/frontend/CairoDrawing.h"

namespace platform::ui::frontend {

// A one-pixel surface to measure with.
struct CairoTextMetrics::Scratch {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* context = cairo_create(surface);
  ~Scratch() {
    cairo_destroy(context);
    cairo_surface_destroy(surface);
  }
};

CairoTextMetrics::CairoTextMetrics() : scratch_(std::make_unique<Scratch>()) {}

CairoTextMetrics::~CairoTextMetrics() = default;

CGFloat CairoTextMetrics::width(std::string_view text, const UIFont& font) const {
  std::lock_guard lock(mutex_);
  useFont(scratch_->context, font, font.pointSize());
  return textAdvance(scratch_->context, text);
}

CGFloat CairoTextMetrics::lineHeight(const UIFont& font) const {
  std::lock_guard lock(mutex_);
  useFont(scratch_->context, font, font.pointSize());
  cairo_font_extents_t extents;
  cairo_font_extents(scratch_->context, &extents);
  // cairo's height is the font's recommended distance between baselines, not the height of the
  // glyphs.
  return extents.height;
}

}  // namespace platform::ui::frontend
