/*
 * Stores plain or attributed text and turns it into a TextLayout on demand: currentLayout picks a
 * font size through actualFontSize, then lays the text out at the current bounds width. Setters
 * that can change the text's size go through textChanged, which also invalidates layout; the rest
 * only mark the label for redraw.
 */
#include "platform/ui/UILabel.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/LayoutEngine.h"
#include "platform/ui/TextMetrics.h"

namespace platform::ui {
namespace {

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

UILabel::UILabel(CGRect frame) : UIView(frame) { setUserInteractionEnabled(false); }

void UILabel::textChanged() {
  setNeedsDisplay();
  LayoutEngine::contentChanged(*this);
  // A stack view arranges by intrinsic sizes.
  if (auto parent = superview()) parent->setNeedsLayout();
}

void UILabel::setText(std::optional<std::string> text) {
  text_ = std::move(text);
  // Plain text drops any attributed text, so attributedText() then rebuilds it from the label's
  // font, colour and alignment.
  attributedText_.reset();
  textChanged();
}

std::optional<NSAttributedString> UILabel::attributedText() const {
  if (attributedText_) return attributedText_;
  if (!text_) return std::nullopt;
  return NSAttributedString(
      *text_, {.foregroundColor = textColor_, .font = font_, .alignment = textAlignment_});
}

void UILabel::setAttributedText(std::optional<NSAttributedString> text) {
  // Keeps text() in step with the attributed string; clearing attributed text clears both.
  text_ = text ? std::optional<std::string>(text->string()) : std::nullopt;
  attributedText_ = std::move(text);
  textChanged();
}

void UILabel::setFont(UIFont font) {
  font_ = std::move(font);
  textChanged();
}

void UILabel::setTextColor(UIColor color) {
  textColor_ = color;
  setNeedsDisplay();
}

void UILabel::setTextAlignment(NSTextAlignment alignment) {
  textAlignment_ = alignment;
  setNeedsDisplay();
}

void UILabel::setNumberOfLines(int lines) {
  // Negative counts become 0, meaning as many lines as needed.
  numberOfLines_ = std::max(lines, 0);
  textChanged();
}

void UILabel::setLineBreakMode(NSLineBreakMode mode) {
  lineBreakMode_ = mode;
  textChanged();
}

void UILabel::setAdjustsFontSizeToFitWidth(bool adjusts) {
  adjustsFontSize_ = adjusts;
  setNeedsDisplay();
}

void UILabel::setMinimumScaleFactor(CGFloat factor) {
  // Clamped to 0…1; at 0 actualFontSize never shrinks.
  minimumScaleFactor_ = std::clamp(factor, 0.0, 1.0);
  setNeedsDisplay();
}

void UILabel::setEnabled(bool enabled) {
  enabled_ = enabled;
  setNeedsDisplay();
}

NSAttributedString UILabel::shownText() const {
  // Plain text gets no attributes here; layoutAt passes the label's font to TextLayout as the
  // base.
  return attributedText_ ? *attributedText_ : NSAttributedString(text_.value_or(""));
}

TextLayout UILabel::layoutAt(CGFloat size, CGFloat maxWidth, int lines) const {
  const NSAttributedString original = shownText();
  if (size == font_.pointSize())
    return TextLayout(original, font_, maxWidth, lines, lineBreakMode_);
  // Shrinking scales every run's font alike.
  NSAttributedString text = original;
  // Runs with their own font keep their proportion: laying out a 16-point label at 12, a 20-point
  // run becomes 15.
  const CGFloat scale = size / font_.pointSize();
  for (const auto& run : original.runs()) {
    if (run.attributes.font) {
      text.addAttributes(
          {.font = run.attributes.font->withSize(run.attributes.font->pointSize() * scale)},
          run.range);
    }
  }
  return TextLayout(text, font_.withSize(size), maxWidth, lines, lineBreakMode_);
}

CGFloat UILabel::actualFontSize() const {
  // Shrinking happens only with adjusting on, a positive minimum factor and exactly one line.
  if (!adjustsFontSize_ || minimumScaleFactor_ <= 0 || numberOfLines_ != 1) {
    return font_.pointSize();
  }
  // Width 0 on one line lays the text out unwrapped, giving its full natural width.
  const auto widthAt = [this](CGFloat size) { return layoutAt(size, 0, 1).size().width; };
  const CGFloat fullWidth = widthAt(font_.pointSize());
  const CGFloat width = bounds().size.width;
  if (fullWidth <= width || fullWidth <= 0) return font_.pointSize();
  // Glyph widths don't scale exactly with the size: step down from the proportional guess
  // until the text fits.
  const CGFloat least = font_.pointSize() * minimumScaleFactor_;
  // Example: 17-point text 200 wide in a 150-wide label starts at 12.75 and steps down by 0.25
  // until it fits or reaches the least size.
  CGFloat size = std::max(font_.pointSize() * width / fullWidth, least);
  while (size > least && widthAt(size) > width) size = std::max(size - 0.25, least);
  return size;
}

TextLayout UILabel::currentLayout() const {
  return layoutAt(actualFontSize(), bounds().size.width, numberOfLines_);
}

std::vector<std::string> UILabel::displayedLines() const {
  std::vector<std::string> lines;
  const TextLayout layout = currentLayout();
  for (const auto& line : layout.lines()) lines.push_back(line.text);
  return lines;
}

CGSize UILabel::sizeThatFits(CGSize size) const {
  // One-line labels ignore the offered width and measure their unwrapped text; sizes are rounded
  // up to whole points.
  CGFloat maxWidth = numberOfLines_ == 1 ? 0 : size.width;
  CGSize fitting = TextLayout(shownText(), font_, maxWidth, numberOfLines_, lineBreakMode_).size();
  return {std::ceil(fitting.width), std::ceil(fitting.height)};
}

CGSize UILabel::intrinsicContentSize() const {
  // Multi-line labels wrap at their current width, so their height follows their bounds.
  return sizeThatFits({numberOfLines_ == 1 ? 0 : bounds().size.width, 0});
}

std::string UILabel::debugDetails() const {
  if (!text_) return {};
  auto lines = displayedLines();
  std::string shown;
  for (const auto& line : lines) shown += (shown.empty() ? "" : "\\n") + line;
  // Both strings appear only when the shown lines differ from the text, as when it is truncated or
  // wrapped; lines are joined with a literal \n.
  return shown == *text_ ? inQuotes(*text_) : inQuotes(*text_) + " shows " + inQuotes(shown);
}

}  // namespace platform::ui
