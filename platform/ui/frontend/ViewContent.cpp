/*
 * Paints with cairo what each view shows of its own, dispatching by the view's dynamic type to one
 * painter per kind. Labels and text fields turn their text into Segments (text with a font, a
 * colour and an optional background), measure them with segmentsWidth, place them with alignedX
 * and draw them with paintLine. Images are placed by placeImage for the content mode, take their
 * surface from an ImageCache (bytes decoded, or the PNG variant sharpFile picks), and a named
 * image with no surface becomes a placeholder box. paintRecording replays the fills and strokes a
 * CGContext recorded, each shadow drawn before its shape.
 */
#include "platform/ui/frontend/ViewContent.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/ui/CGContext.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UIPageControl.h"
#include "platform/ui/UIPickerView.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/Utf8.h"
#include "platform/ui/frontend/CairoDrawing.h"
#include "platform/ui/frontend/ImageLabel.h"

namespace platform::ui::frontend {
namespace {

constexpr UIColor barColor = UIColor::withWhite(0.97);
constexpr UIColor hairlineColor = UIColor::withWhite(0.7);
constexpr UIColor placeholderColor{0.78, 0.78, 0.8};
// Height of each picker row and of the highlighted band behind the selected row.
constexpr CGFloat pickerRowHeight = 32;
constexpr CGFloat textFieldPadding = 7;
// Width taken from the right of a text field's text area when the clear button shows; the button
// is centred in that strip.
constexpr CGFloat clearButtonWidth = 22;

// A stretch of a line in one font and colour.
struct Segment {
  std::string text;
  UIFont font;
  UIColor color;
  // When set, filled as a rectangle the full line height behind the segment's text.
  std::optional<UIColor> background;
};

// Adds each segment's advance in its own font at its own point size; the last segment's font stays
// selected on the context afterwards.
CGFloat segmentsWidth(cairo_t* context, const std::vector<Segment>& segments) {
  CGFloat width = 0;
  for (const auto& segment : segments) {
    useFont(context, segment.font, segment.font.pointSize());
    width += textAdvance(context, segment.text);
  }
  return width;
}

// The x where a run of `width` starts between left and right: centred, flush right, or flush left
// for every other alignment. Example: left 0, right 100, width 40 gives 30 centred and 60 right; a
// run wider than the span starts before left when centred or right-aligned.
CGFloat alignedX(NSTextAlignment alignment, CGFloat left, CGFloat right, CGFloat width) {
  if (alignment == NSTextAlignment::center) return left + (right - left - width) / 2;
  if (alignment == NSTextAlignment::right) return right - width;
  return left;
}

// Draws one line of segments with its top at `top`, `height` tall.
void paintLine(cairo_t* context, const std::vector<Segment>& segments, CGFloat x, CGFloat top,
               CGFloat height) {
  if (segments.empty()) return;
  useFont(context, segments.front().font, segments.front().font.pointSize());
  cairo_font_extents_t extents;
  cairo_font_extents(context, &extents);
  // The first segment's ascent plus descent is centred in the line height, and every segment
  // shares this baseline. Example: top 0, height 20, ascent 12, descent 4 gives 0 + (20 - 16) / 2
  // + 12 = 14.
  const CGFloat baseline = top + (height - (extents.ascent + extents.descent)) / 2 + extents.ascent;
  for (const auto& segment : segments) {
    useFont(context, segment.font, segment.font.pointSize());
    const CGFloat width = textAdvance(context, segment.text);
    if (segment.background) {
      setColor(context, *segment.background);
      cairo_rectangle(context, x, top, width, height);
      cairo_fill(context);
      useFont(context, segment.font, segment.font.pointSize());
    }
    setColor(context, segment.color);
    showText(context, segment.text, x, baseline);
    // Each segment starts where the previous one's advance ended.
    x += width;
  }
}

// The segments of a laid-out line: the runs it shows, or the whole shown text in the first
// run's look where truncation changed it.
// Characters `from` to `to` of a text through its byte offsets, clamped to the text.
std::string_view charactersOf(std::string_view text, const std::vector<std::size_t>& offsets,
                              std::size_t from, std::size_t to) {
  // offsets[k] is the byte where character k starts and the last entry is the text's end, so
  // `last` is the character count. Indexes past it are clamped, and `to` never falls below `from`:
  // from 5 and to 9 on a 3-character text both become 3 and give an empty view.
  const std::size_t last = offsets.size() - 1;
  from = std::min(from, last);
  to = std::clamp(to, from, last);
  return text.substr(offsets[from], offsets[to] - offsets[from]);
}

std::vector<Segment> segmentsOf(const NSAttributedString& text,
                                const std::vector<std::size_t>& offsets,
                                const TextLayout::Line& line, const UIFont& font, CGFloat fontScale,
                                const UIColor& color) {
  // Each segment takes its run's font, or the label's, scaled by fontScale so a shrunk label draws
  // at its actual size; a run without a foreground colour takes the label's text colour.
  const auto segmentFor = [&](std::string piece, const TextAttributes& attributes) {
    const UIFont base = attributes.font.value_or(font);
    return Segment{std::move(piece), base.withSize(base.pointSize() * fontScale),
                   attributes.foregroundColor.value_or(color), attributes.backgroundColor};
  };
  const std::string_view source =
      charactersOf(text.string(), offsets, line.range.location, line.range.end());
  if (source != line.text) return {segmentFor(line.text, text.attributes(line.range.location))};
  std::vector<Segment> segments;
  // Each attribute run is cut to the line's character range; a run ending before the line or
  // starting after it gives start >= end and is skipped. Example: run 0 to 10 on a line from 6 to
  // 20 gives characters 6 to 10.
  for (const auto& run : text.runs()) {
    const std::size_t start = std::max(run.range.location, line.range.location);
    const std::size_t end = std::min(run.range.end(), line.range.end());
    if (start >= end) continue;
    segments.push_back(
        segmentFor(std::string(charactersOf(text.string(), offsets, start, end)), run.attributes));
  }
  return segments;
}

void paintLabel(cairo_t* context, const UILabel& label) {
  const auto text = label.attributedText();
  if (!text) return;
  const TextLayout layout = label.currentLayout();
  const CGRect bounds = label.bounds();
  NSTextAlignment alignment = label.textAlignment();
  // The alignment attribute at the first character, when set, overrides the label's alignment for
  // every line.
  if (text->length() > 0) alignment = text->attributes(0).alignment.value_or(alignment);
  // Ratio of the size the label actually draws at to its font size: 12 over 16 gives 0.75 for
  // every run's font.
  const CGFloat fontScale = label.actualFontSize() / label.font().pointSize();
  // The laid-out block is centred vertically in the bounds; a layout taller than the bounds starts
  // above minY.
  CGFloat top = bounds.minY() + (bounds.height() - layout.size().height) / 2;
  // Byte offsets are computed once and shared by every line's slicing.
  const auto offsets = utf8::byteOffsets(text->string());
  // Lines outside what is drawn (a long page scrolled to its top) cost nothing.
  double clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
  cairo_clip_extents(context, &clipLeft, &clipTop, &clipRight, &clipBottom);
  for (const auto& line : layout.lines()) {
    // Lines go downwards in order, so once one starts below the clip no later line can show.
    if (top > clipBottom) break;
    // A line that ends above the clip is not measured or drawn but still moves `top` down.
    if (top + line.height < clipTop) {
      top += line.height;
      continue;
    }
    auto segments = segmentsOf(*text, offsets, line, label.font(), fontScale, label.textColor());
    const CGFloat width = segmentsWidth(context, segments);
    paintLine(context, segments, alignedX(alignment, bounds.minX(), bounds.maxX(), width), top,
              line.height);
    top += line.height;
  }
}

void paintTextFieldBorder(cairo_t* context, const UITextField& field) {
  const CGRect bounds = field.bounds();
  switch (field.borderStyle()) {
    case UITextField::BorderStyle::none:
      return;
    case UITextField::BorderStyle::roundedRect:
      // The half-point inset keeps the 1-point stroke, which is centred on the path, inside the
      // bounds; the rounded style is filled white and keeps its path for the stroke.
      addRoundedRect(context, bounds.insetBy(0.5, 0.5), 5);
      setColor(context, UIColor::white());
      cairo_fill_preserve(context);
      setColor(context, UIColor::withWhite(0.8));
      break;
    case UITextField::BorderStyle::line:
      addRoundedRect(context, bounds.insetBy(0.5, 0.5), 0);
      setColor(context, UIColor::black());
      break;
    case UITextField::BorderStyle::bezel:
      addRoundedRect(context, bounds.insetBy(0.5, 0.5), 0);
      setColor(context, UIColor::gray());
      break;
  }
  // Reached by every style except none, which returns before any path is made.
  cairo_set_line_width(context, 1);
  cairo_stroke(context);
}

// A grey disc of radius 8 with a white cross whose arms reach 3.5 points from the centre on each
// axis; both arms are stroked together.
void paintClearButton(cairo_t* context, CGPoint center) {
  setColor(context, UIColor::withWhite(0.75));
  cairo_arc(context, center.x, center.y, 8, 0, 2 * std::numbers::pi);
  cairo_fill(context);
  setColor(context, UIColor::white());
  cairo_set_line_width(context, 1.5);
  for (const CGFloat side : {-1.0, 1.0}) {
    cairo_move_to(context, center.x - 3.5, center.y - 3.5 * side);
    cairo_line_to(context, center.x + 3.5, center.y + 3.5 * side);
  }
  cairo_stroke(context);
}

// A side view counts only when it is set, is a direct subview of this field and is not hidden;
// otherwise the padded edge is kept.
bool showsSideView(const UITextField& field, const std::shared_ptr<UIView>& view) {
  return view && view->superview().get() == &field && !view->isHidden();
}

void paintTextField(cairo_t* context, const UITextField& field) {
  paintTextFieldBorder(context, field);
  const CGRect bounds = field.bounds();
  const CGFloat padding =
      field.borderStyle() == UITextField::BorderStyle::none ? 0 : textFieldPadding;
  CGFloat left = bounds.minX() + padding, right = bounds.maxX() - padding;
  // A shown side view replaces the padded edge with its own frame edge, so the text area lies
  // between the left view and the right view.
  if (showsSideView(field, field.leftView())) left = field.leftView()->frame().maxX();
  if (showsSideView(field, field.rightView())) right = field.rightView()->frame().minX();
  // Example: right 200 becomes 178, and the button's centre is at x 189, midway in the strip it
  // took.
  if (field.isClearButtonShown()) {
    right -= clearButtonWidth;
    paintClearButton(context, {right + clearButtonWidth / 2, bounds.midY()});
  }

  const UIFont font = field.font().value_or(UIFont::systemFont(UITextField::defaultFontSize));
  Segment segment{field.displayedText().value_or(""), font,
                  field.textColor().value_or(UIColor::black()), std::nullopt};
  // The placeholder shows only when the displayed text is empty; the attributes at its first
  // character give its font and colour, falling back to the field's font and placeholderColor.
  if (segment.text.empty() && field.attributedPlaceholder()) {
    const auto& placeholder = *field.attributedPlaceholder();
    segment.text = placeholder.string();
    const auto attributes = placeholder.attributes(0);
    segment.font = attributes.font.value_or(font);
    segment.color = attributes.foregroundColor.value_or(placeholderColor);
  }
  const CGFloat width = segmentsWidth(context, {segment});
  const CGFloat x = alignedX(field.textAlignment(), left, right, width);
  // Text and caret are clipped to the text area; a negative width from side views or the clear
  // button is clamped to zero, so nothing shows.
  cairo_save(context);
  cairo_rectangle(context, left, bounds.minY(), std::max<CGFloat>(right - left, 0),
                  bounds.height());
  cairo_clip(context);
  paintLine(context, {segment}, x, bounds.minY(), bounds.height());
  if (field.isEditing()) {
    // The caret after the text.
    const CGFloat caretX = field.hasText() ? x + width + 1 : x;
    setColor(context, field.insertionPointColor().value_or(field.tintColor()));
    // The caret is 2 points wide and 1.2 times the font size tall, centred on the field's middle.
    cairo_rectangle(context, caretX, bounds.midY() - font.pointSize() * 0.6, 2,
                    font.pointSize() * 1.2);
    cairo_fill(context);
  }
  cairo_restore(context);
}

// Where an image of `size` goes in `box` by the content mode.
CGRect placeImage(CGSize size, const CGRect& box, UIView::ContentMode mode) {
  using Mode = UIView::ContentMode;
  // An image with no positive size can't be scaled, so it takes the whole box.
  if (size.width <= 0 || size.height <= 0) return box;
  // fit is the larger scale at which the whole image still fits, fill the smaller one at which it
  // covers the box. Example: a 200 by 100 image in a 100 by 100 box has fit 0.5 (100 by 50) and
  // fill 1 (200 by 100), both centred.
  const CGFloat fit = std::min(box.width() / size.width, box.height() / size.height);
  const CGFloat fill = std::max(box.width() / size.width, box.height() / size.height);
  switch (mode) {
    case Mode::scaleToFill:
    case Mode::redraw:
      return box;
    case Mode::scaleAspectFit:
    case Mode::scaleAspectFill: {
      const CGFloat scale = mode == Mode::scaleAspectFit ? fit : fill;
      const CGSize scaled{size.width * scale, size.height * scale};
      return {box.midX() - scaled.width / 2, box.midY() - scaled.height / 2, scaled.width,
              scaled.height};
    }
    default:
      break;
  }
  // The remaining modes keep the size and pin the image to a side, a corner or the middle.
  const bool left = mode == Mode::left || mode == Mode::topLeft || mode == Mode::bottomLeft;
  const bool right = mode == Mode::right || mode == Mode::topRight || mode == Mode::bottomRight;
  const bool top = mode == Mode::top || mode == Mode::topLeft || mode == Mode::topRight;
  const bool bottom = mode == Mode::bottom || mode == Mode::bottomLeft || mode == Mode::bottomRight;
  // An axis with neither flag set centres the image on that axis; the image keeps its own size and
  // may overhang the box.
  const CGFloat x = left    ? box.minX()
                    : right ? box.maxX() - size.width
                            : box.midX() - size.width / 2;
  const CGFloat y = top      ? box.minY()
                    : bottom ? box.maxY() - size.height
                             : box.midY() - size.height / 2;
  return {x, y, size.width, size.height};
}

// A missing asset: a grey box with a cross and the image's name.
void paintPlaceholder(cairo_t* context, const UIImage& image, const CGRect& box) {
  // The clip keeps the cross and the name inside the box, and the rectangle's path is preserved
  // for the grey fill.
  cairo_save(context);
  cairo_rectangle(context, box.minX(), box.minY(), box.width(), box.height());
  cairo_clip_preserve(context);
  setColor(context, UIColor::withWhite(0.9));
  cairo_fill_preserve(context);
  setColor(context, UIColor::withWhite(0.6));
  cairo_set_line_width(context, 1);
  cairo_move_to(context, box.minX(), box.minY());
  cairo_line_to(context, box.maxX(), box.maxY());
  cairo_move_to(context, box.maxX(), box.minY());
  cairo_line_to(context, box.minX(), box.maxY());
  cairo_stroke(context);
  // The name is a third of the box height tall, held between 6 and 12 points: a 24-point box gives
  // 8.
  const UIFont font = UIFont::systemFont(std::clamp(box.height() / 3, 6.0, 12.0));
  useFont(context, font, font.pointSize());
  const CGFloat width = textAdvance(context, image.name());
  setColor(context, UIColor::darkGray());
  // The name is centred horizontally on the box and vertically through paintLine's baseline rule.
  paintLine(context, {{image.name(), font, UIColor::darkGray(), std::nullopt}},
            box.midX() - width / 2, box.minY(), box.height());
  cairo_restore(context);
}

// The asset file with as many pixels as the place has on the device ("name@2x.png" on a 2x screen
// at the image's own size), so that the image is drawn sharp; the image's own file otherwise.
std::filesystem::path sharpFile(cairo_t* context, const UIImage& image, const CGRect& place) {
  const auto& file = image.file();
  // Without a name or a width there is no variant file to look for.
  if (image.name().empty() || image.size().width <= 0) return file;
  // The placed width is mapped to device pixels; hypot keeps the length right under a rotated
  // transform.
  double dx = place.width(), dy = 0;
  cairo_user_to_device_distance(context, &dx, &dy);
  // Example: an image 50 wide placed 50 wide on a 2x device gives dx 100 and wanted 2, so target
  // 2. The 0.01 slack stops 2.004 from rounding up to 3, and the target stays within 1 to 3.
  const double wanted = std::hypot(dx, dy) / image.size().width;
  const int target = std::clamp(static_cast<int>(std::ceil(wanted - 0.01)), 1, 3);
  const auto variant = [&](int scale) {
    return file.parent_path() /
           (image.name() + (scale == 1 ? "" : "@" + std::to_string(scale) + "x") + ".png");
  };
  // Tries the target scale first, then larger ones up to 3, never a smaller one; the error-code
  // form of exists makes an unreadable path count as absent instead of throwing.
  for (int scale = target; scale <= 3; ++scale) {
    if (std::error_code error; std::filesystem::exists(variant(scale), error))
      return variant(scale);
  }
  return file;
}

void paintImage(cairo_t* context, const UIImage& image, const CGRect& box, UIView::ContentMode mode,
                const UIColor& tint, ImageCache& images) {
  const CGRect place = placeImage(image.size(), box, mode);
  // An image with no file comes from its bytes through the cache's decoded surfaces; an image with
  // a file loads the sharpest variant sharpFile finds.
  cairo_surface_t* surface =
      image.file().empty() ? images.decoded(image) : images.image(sharpFile(context, image, place));
  // A missing surface is reported and drawn as a placeholder only for a named image; an unnamed
  // one draws nothing.
  if (surface == nullptr) {
    if (!image.name().empty()) {
      reportMissingImage(image);
      paintPlaceholder(context, image, box);
    }
    return;
  }
  const int pixelWidth = cairo_image_surface_get_width(surface);
  const int pixelHeight = cairo_image_surface_get_height(surface);
  if (pixelWidth == 0 || pixelHeight == 0) return;
  cairo_save(context);
  cairo_rectangle(context, box.minX(), box.minY(), box.width(), box.height());
  cairo_clip(context);
  // The surface's pixels are mapped onto the placed rectangle, so a variant of any scale ends up
  // the same size; the box clip trims aspect-fill and pinned images that overhang.
  cairo_translate(context, place.minX(), place.minY());
  cairo_scale(context, place.width() / pixelWidth, place.height() / pixelHeight);
  if (image.renderingMode() == UIImage::RenderingMode::alwaysTemplate) {
    // A template image is its shape filled with the tint.
    setColor(context, tint);
    cairo_mask_surface(context, surface, 0, 0);
  } else {
    cairo_set_source_surface(context, surface, 0, 0);
    cairo_paint(context);
  }
  cairo_restore(context);
}

void paintSpinner(cairo_t* context, const UIActivityIndicatorView& spinner) {
  if (!spinner.isAnimating()) return;
  using Style = UIActivityIndicatorView::Style;
  const bool white = spinner.style() == Style::white || spinner.style() == Style::whiteLarge;
  const UIColor color = spinner.color().value_or(white ? UIColor::white() : UIColor::gray());
  const CGRect bounds = spinner.bounds();
  // The radius is half the shorter side, and the line width a fifth of it.
  const CGFloat radius = std::min(bounds.width(), bounds.height()) / 2;
  cairo_set_line_width(context, radius * 0.2);
  cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
  constexpr int spokes = 12;
  // Twelve spokes, each 30 degrees on from the last, run from 45% to 90% of the radius; alpha
  // fades from 1 at spoke 0 to 1 - 0.75 * 11 / 12 = 0.3125 at spoke 11.
  for (int i = 0; i < spokes; ++i) {
    const double angle = 2 * std::numbers::pi * i / spokes;
    const double c = std::cos(angle), s = std::sin(angle);
    setColor(context, color, 1 - 0.75 * i / spokes);
    cairo_move_to(context, bounds.midX() + c * radius * 0.45, bounds.midY() + s * radius * 0.45);
    cairo_line_to(context, bounds.midX() + c * radius * 0.9, bounds.midY() + s * radius * 0.9);
    cairo_stroke(context);
  }
}

void paintPicker(cairo_t* context, UIPickerView& picker) {
  const CGRect bounds = picker.bounds();
  // A rounded band one row tall, inset 8 points on each side, marks the selected row's place at
  // the vertical middle.
  addRoundedRect(context,
                 {bounds.minX() + 8, bounds.midY() - pickerRowHeight / 2, bounds.width() - 16,
                  pickerRowHeight},
                 8);
  setColor(context, UIColor::withWhite(0.92));
  cairo_fill(context);
  const int components = picker.numberOfComponents();
  const UIFont font = UIFont::systemFont(20);
  for (int component = 0; component < components; ++component) {
    // Components split the width equally; with no components the loop never runs.
    const CGFloat width = bounds.width() / components;
    const CGFloat left = bounds.minX() + width * component;
    const int selected = picker.selectedRow(component);
    for (const auto& [row, title] : picker.shownTitles(component)) {
      const UIColor color = row == selected ? UIColor::black() : UIColor::gray();
      const Segment segment{title, font, color, std::nullopt};
      const CGFloat textWidth = segmentsWidth(context, {segment});
      // Each shown row sits a whole number of rows off the band by its distance from the selected
      // row: row 5 with row 3 selected starts 64 points below the band's top.
      const CGFloat top = bounds.midY() - pickerRowHeight / 2 + (row - selected) * pickerRowHeight;
      paintLine(context, {segment}, left + (width - textWidth) / 2, top, pickerRowHeight);
    }
  }
}

// A dot per page along the middle, the current one marked.
void paintPageControl(cairo_t* context, const UIPageControl& control) {
  // Nothing is drawn with no pages, or with one page when the control hides for a single page.
  if (control.numberOfPages() < 1 ||
      (control.hidesForSinglePage() && control.numberOfPages() == 1)) {
    return;
  }
  constexpr CGFloat diameter = 7, pitch = 16;
  const CGRect bounds = control.bounds();
  // The dots are centred as a group: with 3 pages and a 16-point pitch the first is 16 points left
  // of the middle.
  const CGFloat first = bounds.midX() - pitch * (control.numberOfPages() - 1) / 2;
  for (int page = 0; page < control.numberOfPages(); ++page) {
    const bool current = page == control.currentPage();
    // Without tint colours the current dot is white and the others white at 35% alpha.
    const UIColor color =
        current
            ? control.currentPageIndicatorTintColor().value_or(UIColor::white())
            : control.pageIndicatorTintColor().value_or(UIColor::white().withAlphaComponent(0.35));
    setColor(context, color);
    cairo_arc(context, first + pitch * page, bounds.midY(), diameter / 2, 0, 2 * std::numbers::pi);
    cairo_fill(context);
  }
}

// A bar with no background of its own: light grey with a hairline at the edge to the content.
void paintBar(cairo_t* context, const UIView& bar, const std::optional<UIColor>& tint,
              bool hairlineBelow) {
  // A bar with its own background colour is left to the background painting.
  if (bar.backgroundColor()) return;
  const CGRect bounds = bar.bounds();
  setColor(context, tint.value_or(barColor));
  cairo_rectangle(context, bounds.minX(), bounds.minY(), bounds.width(), bounds.height());
  cairo_fill(context);
  setColor(context, hairlineColor);
  // The hairline is half a point thick, along the bottom edge when hairlineBelow is set
  // (navigation bars) and along the top otherwise (tab bars).
  cairo_rectangle(context, bounds.minX(), hairlineBelow ? bounds.maxY() - 0.5 : bounds.minY(),
                  bounds.width(), 0.5);
  cairo_fill(context);
}

}  // namespace

// Destroys each cached surface; failures are stored as null and skipped.
ImageCache::~ImageCache() {
  for (auto& [file, surface] : loaded_) {
    if (surface != nullptr) cairo_surface_destroy(surface);
  }
  for (auto& [image, surface] : decoded_) {
    if (surface != nullptr) cairo_surface_destroy(surface);
  }
}

// Keyed by the image's address, so an image is converted once per cache, and any image at an
// address already seen gets the earlier surface.
cairo_surface_t* ImageCache::decoded(const UIImage& image) {
  if (auto found = decoded_.find(&image); found != decoded_.end()) return found->second;
  const auto& pixels = image.pixels();
  const CGSize size = image.pixelSize();
  const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
  // Needs at least 4 bytes per pixel; an empty or short buffer is cached as null, so later calls
  // return null at once.
  if (pixels.empty() || width <= 0 || height <= 0 ||
      pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    return decoded_[&image] = nullptr;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  // Direct writes to a cairo image surface go between a flush and mark_dirty, so cairo neither
  // loses nor ignores them.
  cairo_surface_flush(surface);
  unsigned char* rows = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  // Straight RGBA bytes to cairo's premultiplied native-endian ARGB words.
  for (int y = 0; y < height; ++y) {
    // Rows start stride bytes apart, and the stride can be more than 4 times the width.
    auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint8_t* rgba = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
      const std::uint32_t alpha = rgba[3];
      // Premultiplies with rounding: channel 255 at alpha 128 gives (32640 + 127) / 255 = 128.
      const auto premultiplied = [alpha](std::uint32_t channel) {
        return (channel * alpha + 127) / 255;
      };
      // Written as whole 32-bit words, so the ARGB order holds on either byte order.
      row[x] = alpha << 24 | premultiplied(rgba[0]) << 16 | premultiplied(rgba[1]) << 8 |
               premultiplied(rgba[2]);
    }
  }
  cairo_surface_mark_dirty(surface);
  return decoded_[&image] = surface;
}

// Cached by path; a file that won't load as a PNG is cached as null and not read again while this
// cache lives.
cairo_surface_t* ImageCache::image(const std::filesystem::path& file) {
  if (auto found = loaded_.find(file); found != loaded_.end()) return found->second;
  cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    // cairo returns an error surface rather than null on failure, so it is destroyed here and null
    // is stored.
    cairo_surface_destroy(surface);
    surface = nullptr;
  }
  return loaded_[file] = surface;
}

void paintViewContent(cairo_t* context, UIView& view, ImageCache& images) {
  // The view kinds are tried in order and only the first match paints; other views paint nothing
  // here.
  if (auto* label = dynamic_cast<UILabel*>(&view)) {
    paintLabel(context, *label);
  } else if (auto* field = dynamic_cast<UITextField*>(&view)) {
    paintTextField(context, *field);
  } else if (auto* imageView = dynamic_cast<UIImageView*>(&view)) {
    if (imageView->image()) {
      paintImage(context, *imageView->image(), imageView->bounds(), imageView->contentMode(),
                 imageView->tintColor(), images);
    }
  } else if (auto* spinner = dynamic_cast<UIActivityIndicatorView*>(&view)) {
    paintSpinner(context, *spinner);
  } else if (auto* picker = dynamic_cast<UIPickerView*>(&view)) {
    paintPicker(context, *picker);
  } else if (auto* navigationBar = dynamic_cast<UINavigationBar*>(&view)) {
    paintBar(context, *navigationBar, navigationBar->barTintColor(), true);
    // The navigation bar's background image is stretched over the bar, on top of the bar colour
    // and hairline.
    if (const auto& background = navigationBar->backgroundImage()) {
      paintImage(context, *background, navigationBar->bounds(), UIView::ContentMode::scaleToFill,
                 navigationBar->tintColor(), images);
    }
  } else if (auto* pageControl = dynamic_cast<UIPageControl*>(&view)) {
    paintPageControl(context, *pageControl);
  } else if (dynamic_cast<UITabBar*>(&view) != nullptr) {
    paintBar(context, view, std::nullopt, false);
  }
}

void paintRecording(cairo_t* context, const CGContext& recording) {
  for (const auto& operation : recording.operations()) {
    const auto& state = operation.state;
    const bool fill = operation.kind == CGContext::Operation::Kind::fill;
    const auto draw = [&](const UIColor& color) {
      // A fresh path each time, since the shadow and the shape each replay the operation's path.
      cairo_new_path(context);
      addPath(context, operation.path);
      setColor(context, color, state.alpha);
      if (fill) {
        cairo_fill(context);
        return;
      }
      cairo_set_line_width(context, state.lineWidth);
      cairo_set_line_cap(context, state.lineCap == CGLineCap::round    ? CAIRO_LINE_CAP_ROUND
                                  : state.lineCap == CGLineCap::square ? CAIRO_LINE_CAP_SQUARE
                                                                       : CAIRO_LINE_CAP_BUTT);
      // The dash pattern is set on every stroke, so an operation without dashes draws solid.
      cairo_set_dash(context, state.dashLengths.data(), static_cast<int>(state.dashLengths.size()),
                     state.dashPhase);
      cairo_stroke(context);
    };
    // A shadow with a colour is drawn first as the same path, moved by the shadow offset and in
    // the shadow's colour, so the shape covers it; no blur is applied.
    if (state.shadow && state.shadow->color) {
      cairo_save(context);
      cairo_translate(context, state.shadow->offset.width, state.shadow->offset.height);
      draw(*state.shadow->color);
      cairo_restore(context);
    }
    draw(fill ? state.fillColor : state.strokeColor);
  }
  // Clears the dash so strokes painted after the replay are solid.
  cairo_set_dash(context, nullptr, 0, 0);
}

}  // namespace platform::ui::frontend
