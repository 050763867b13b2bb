/*
 * Renders a window's layer tree into a PNG with cairo. writeSnapshot checks the pixel size, makes
 * an ARGB image surface scaled so that drawing is in points, fills it white and hands the window's
 * root layer to LayerPainter. For each layer the painter moves to its frame, then draws shadow,
 * mask clip, background, view content, recorded drawing, sublayers and finally border, inside
 * saved cairo states so clips and transforms don't carry over to siblings. A translucent layer is
 * drawn into a group and composited once at its opacity. The painter's image cache lasts for one
 * snapshot.
 */
#include "platform/ui/frontend/Snapshot.h"

#include <cmath>
#include <memory>

#include "platform/ui/CALayer.h"
#include "platform/ui/CAShapeLayer.h"
#include "platform/ui/CGContext.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/frontend/CairoDrawing.h"
#include "platform/ui/frontend/ViewContent.h"

namespace platform::ui::frontend {
namespace {

// No bigger than a very large tablet's screen at 3x.
constexpr int maximumPixels = 8192;
// Steps that spread a layer's shadow over its radius (cairo has no blur).
constexpr int shadowSteps = 4;

void paintShadow(cairo_t* context, const CALayer& layer, const CGRect& local) {
  if (layer.shadowOpacity() <= 0 || !layer.shadowColor()) return;
  const CGRect shape = local.offsetBy(layer.shadowOffset().width, layer.shadowOffset().height);
  for (int step = 0; step < shadowSteps; ++step) {
    // Each pass fills the shape grown by a shrinking spread at a quarter of the opacity, so
    // overlapping passes build up darker near the shape: radius 8 gives spreads 8, 6, 4 and 2.
    const CGFloat spread = layer.shadowRadius() * (shadowSteps - step) / shadowSteps;
    addRoundedRect(context, shape.insetBy(-spread, -spread), layer.cornerRadius() + spread);
    setColor(context, *layer.shadowColor(), layer.shadowOpacity() / shadowSteps);
    cairo_fill(context);
  }
}

void paintBackground(cairo_t* context, const CALayer& layer, const CGRect& local) {
  if (const auto* gradient = dynamic_cast<const CAGradientLayer*>(&layer);
      gradient != nullptr && !gradient->colors.empty()) {
    // Start and end points are fractions of the layer, scaled here to its local size.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(
        gradient->startPoint.x * local.width(), gradient->startPoint.y * local.height(),
        gradient->endPoint.x * local.width(), gradient->endPoint.y * local.height());
    const std::size_t count = gradient->colors.size();
    for (std::size_t i = 0; i < count; ++i) {
      // Colours beyond the given locations spread evenly: three colours with no locations get 0,
      // 0.5 and 1, and a lone colour sits at 0.
      const CGFloat offset = i < gradient->locations.size() ? gradient->locations[i]
                             : count == 1                   ? 0
                                                            : static_cast<CGFloat>(i) / (count - 1);
      const auto& c = gradient->colors[i].components();
      cairo_pattern_add_color_stop_rgba(pattern, offset, c.red, c.green, c.blue, c.alpha);
    }
    addRoundedRect(context, local, layer.cornerRadius());
    cairo_set_source(context, pattern);
    cairo_fill(context);
    cairo_pattern_destroy(pattern);
  }
  // A background colour is filled after any gradient, so it is painted over it when both are set.
  if (const auto& color = layer.backgroundColor()) {
    addRoundedRect(context, local, layer.cornerRadius());
    setColor(context, *color);
    cairo_fill(context);
  }
}

void paintBorder(cairo_t* context, const CALayer& layer, const CGRect& local) {
  const CGFloat width = layer.borderWidth();
  if (width <= 0) return;
  // A stroke is centred on its path, so insetting by half the width keeps the whole border inside
  // the layer; the corner radius shrinks to match but never below zero.
  addRoundedRect(context, local.insetBy(width / 2, width / 2),
                 std::max<CGFloat>(layer.cornerRadius() - width / 2, 0));
  setColor(context, layer.borderColor().value_or(UIColor::black()));
  cairo_set_line_width(context, width);
  cairo_stroke(context);
}

class LayerPainter {
 public:
  explicit LayerPainter(cairo_t* context) : context_(context) {}

  // Only what lies under the mask shows: its path when it is a shape, else its frame.
  void clipToMask(const CALayer& mask, const CGRect& bounds) {
    // Shifting by the bounds origin brings the mask's frame into the local space the background is
    // drawn in.
    const CGRect frame = mask.frame().offsetBy(-bounds.minX(), -bounds.minY());
    const auto* shape = dynamic_cast<const CAShapeLayer*>(&mask);
    if (shape && !shape->path().isEmpty()) {
      cairo_save(context_);
      // The save and restore confine the translation to building the path, leaving the context's
      // transform as before for the clip and later drawing.
      cairo_translate(context_, frame.minX(), frame.minY());
      addPath(context_, shape->path());
      cairo_restore(context_);
      cairo_set_fill_rule(context_, shape->fillRule() == CAShapeLayer::FillRule::evenOdd
                                        ? CAIRO_FILL_RULE_EVEN_ODD
                                        : CAIRO_FILL_RULE_WINDING);
    } else {
      addRoundedRect(context_, frame, mask.cornerRadius());
    }
    cairo_clip(context_);
    // Winding is set back so that an even-odd rule chosen for the mask does not affect later
    // fills.
    cairo_set_fill_rule(context_, CAIRO_FILL_RULE_WINDING);
  }

  void paint(const CALayer& layer) {
    // A layer below 0.01 opacity is skipped together with all its sublayers.
    if (layer.isHidden() || layer.opacity() < 0.01) return;
    const CGRect frame = layer.frame(), bounds = layer.bounds();
    const CGRect local{0, 0, bounds.width(), bounds.height()};
    cairo_save(context_);
    cairo_translate(context_, frame.minX(), frame.minY());
    const bool translucent = layer.opacity() < 1;
    // Drawing into a group and painting it once at the layer's opacity fades the layer and its
    // sublayers together, so their overlaps don't show through one another.
    if (translucent) cairo_push_group(context_);
    // The shadow is drawn before the mask clip, so the mask does not cut it.
    paintShadow(context_, layer, local);
    if (const auto& mask = layer.mask()) clipToMask(*mask, bounds);
    paintBackground(context_, layer, local);

    cairo_save(context_);
    // Content and sublayers are drawn in bounds coordinates, so a non-zero bounds origin shifts
    // them the opposite way.
    cairo_translate(context_, -bounds.minX(), -bounds.minY());
    // Masking to the bounds cuts the layer's own content (an image) as well as its sublayers.
    if (layer.masksToBounds()) {
      addRoundedRect(context_, bounds, layer.cornerRadius());
      cairo_clip(context_);
    }
    if (UIView* view = layer.view()) paintViewContent(context_, *view, images_);
    if (const auto& drawing = layer.drawing()) paintRecording(context_, *drawing);
    for (const auto& sublayer : layer.sublayersInDrawingOrder()) paint(*sublayer);
    cairo_restore(context_);

    // After the inner restore neither the masksToBounds clip nor the bounds shift applies, and the
    // border lies over the content.
    paintBorder(context_, layer, local);
    if (translucent) {
      cairo_pop_group_to_source(context_);
      cairo_paint_with_alpha(context_, layer.opacity());
    }
    cairo_restore(context_);
  }

 private:
  cairo_t* context_;
  ImageCache images_;
};

}  // namespace

SnapshotResult writeSnapshot(const UIWindow& window, const std::filesystem::path& file) {
  SnapshotResult result;
  const CGFloat scale = DeviceProfile::current().scale;
  const CGRect bounds = window.bounds();
  result.pixelWidth = static_cast<int>(std::ceil(bounds.width() * scale));
  result.pixelHeight = static_cast<int>(std::ceil(bounds.height() * scale));
  // A size of zero or less, or over 8192 on either side, is refused before anything is allocated,
  // and the sizes are still reported.
  if (result.pixelWidth <= 0 || result.pixelHeight <= 0 || result.pixelWidth > maximumPixels ||
      result.pixelHeight > maximumPixels) {
    result.error = "the window is " + std::to_string(result.pixelWidth) + " x " +
                   std::to_string(result.pixelHeight) + " pixels";
    return result;
  }

  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, result.pixelWidth, result.pixelHeight),
      cairo_surface_destroy);
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(surface.get()),
                                                             cairo_destroy);
  // Scaling by the device scale lets every later call work in points: a 375-point width at scale 2
  // gives 750 pixels.
  cairo_scale(context.get(), scale, scale);
  setColor(context.get(), UIColor::white());
  // The white fill makes areas no layer covers opaque rather than transparent in the PNG.
  cairo_paint(context.get());
  LayerPainter(context.get()).paint(*window.layer());
  // Flushing makes all pending drawing reach the surface's pixels before they are written out.
  cairo_surface_flush(surface.get());

  const cairo_status_t status = cairo_surface_write_to_png(surface.get(), file.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    result.error =
        std::string("can't write ") + file.string() + ": " + cairo_status_to_string(status);
    return result;
  }
  result.saved = true;
  return result;
}

}  // namespace platform::ui::frontend
