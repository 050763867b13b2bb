#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <string_view>

#include "platform/ui/TextMetrics.h"
#include "platform/ui/Utf8.h"

namespace platform::ui {
namespace {

constexpr std::string_view ellipsis = "\u2026";

// Measures character ranges of an attributed text.
class Measure {
 public:
  Measure(const NSAttributedString& text, const UIFont& font) : text_(text), font_(font) {}

  std::size_t length() const { return text_.length(); }
  bool isSpaceAt(std::size_t index) const { return character(index) == " "; }
  bool isNewlineAt(std::size_t index) const { return character(index) == "\n"; }

  std::string_view character(std::size_t index) const {
    return utf8::slice(text_.string(), index, 1);
  }

  std::string slice(std::size_t from, std::size_t to) const {
    return std::string(utf8::slice(text_.string(), from, to - from));
  }

  UIFont fontAt(std::size_t index) const {
    auto font = text_.attributes(index).font;
    return font ? *font : font_;
  }

  CGFloat width(std::size_t from, std::size_t to) const {
    CGFloat total = 0;
    for (const auto& run : text_.runs()) {
      std::size_t start = std::max(run.range.location, from);
      std::size_t end = std::min(run.range.end(), to);
      if (start >= end) continue;
      total += textMetrics().width(slice(start, end), run.attributes.font.value_or(font_));
    }
    return total;
  }

  CGFloat height(std::size_t from, std::size_t to) const {
    CGFloat tallest = textMetrics().lineHeight(from < to ? fontAt(from) : font_);
    for (const auto& run : text_.runs()) {
      if (run.range.end() <= from || run.range.location >= to) continue;
      tallest = std::max(tallest, textMetrics().lineHeight(run.attributes.font.value_or(font_)));
    }
    return tallest;
  }

  CGFloat ellipsisWidth(std::size_t near) const {
    return textMetrics().width(ellipsis, near < length() ? fontAt(near) : font_);
  }

 private:
  const NSAttributedString& text_;
  const UIFont& font_;
};

bool wraps(NSLineBreakMode mode, int numberOfLines) {
  return numberOfLines != 1 || mode == NSLineBreakMode::byWordWrapping ||
         mode == NSLineBreakMode::byCharWrapping;
}

// End of the longest line from `from` within `maxWidth`, before `limit`.
std::size_t breakLine(const Measure& m, std::size_t from, std::size_t limit, CGFloat maxWidth,
                      bool byWords) {
  std::size_t fit = from;
  while (fit < limit && m.width(from, fit + 1) <= maxWidth) ++fit;
  if (fit == limit) return limit;
  if (fit == from) return from + 1;  // one character always goes on a line
  if (byWords) {
    for (std::size_t at = fit; at > from; --at) {
      if (m.isSpaceAt(at)) return at;  // break at the space; it is dropped below
      if (m.isSpaceAt(at - 1)) return at;
    }
  }
  return fit;
}

// The end of `from`..`to` without trailing spaces.
std::size_t trimEnd(const Measure& m, std::size_t from, std::size_t to) {
  while (to > from && m.isSpaceAt(to - 1)) --to;
  return to;
}

TextLayout::Line truncate(const Measure& m, std::size_t from, std::size_t to, CGFloat maxWidth,
                          NSLineBreakMode mode) {
  CGFloat room = maxWidth - m.ellipsisWidth(to > from ? to - 1 : from);
  TextLayout::Line line;
  line.range = {from, to - from};
  if (mode == NSLineBreakMode::byTruncatingHead) {
    std::size_t start = to;
    while (start > from && m.width(start - 1, to) <= room) --start;
    line.text = std::string(ellipsis) + m.slice(start, to);
  } else if (mode == NSLineBreakMode::byTruncatingMiddle) {
    std::size_t head = from, tail = to;
    for (bool grew = true; grew && head < tail;) {
      grew = false;
      if (head < tail && m.width(from, head + 1) + m.width(tail, to) <= room) ++head, grew = true;
      if (head < tail && m.width(from, head) + m.width(tail - 1, to) <= room) --tail, grew = true;
    }
    line.text = m.slice(from, head) + std::string(ellipsis) + m.slice(tail, to);
  } else if (mode == NSLineBreakMode::byTruncatingTail) {
    std::size_t end = from;
    while (end < to && m.width(from, end + 1) <= room) ++end;
    line.text = m.slice(from, trimEnd(m, from, end)) + std::string(ellipsis);
  } else {  // clipping and the wrapping modes cut without a mark
    std::size_t end = from;
    while (end < to && m.width(from, end + 1) <= maxWidth) ++end;
    line.text = m.slice(from, end);
  }
  return line;
}

struct Span {
  std::size_t from, to;
};

// Lines before any limit on their number: paragraphs, wrapped when `maxWidth` allows.
std::vector<Span> splitLines(const Measure& m, CGFloat maxWidth, bool wrap, bool byWords) {
  std::vector<Span> spans;
  const std::size_t length = m.length();
  for (std::size_t start = 0; length > 0 && start <= length;) {
    std::size_t end = start;
    while (end < length && !m.isNewlineAt(end)) ++end;
    std::size_t at = start;
    do {
      std::size_t cut = wrap ? breakLine(m, at, end, maxWidth, byWords) : end;
      spans.push_back({at, cut});
      at = cut;
      while (wrap && at < end && m.isSpaceAt(at)) ++at;
    } while (at < end);
    start = end + 1;
  }
  return spans;
}

}  // namespace

TextLayout::TextLayout(const NSAttributedString& text, const UIFont& font, CGFloat maxWidth,
                       int numberOfLines, NSLineBreakMode mode) {
  Measure m(text, font);
  const bool limitWidth = maxWidth > 0;
  std::vector<Span> spans = splitLines(m, maxWidth, limitWidth && wraps(mode, numberOfLines),
                                       mode != NSLineBreakMode::byCharWrapping);
  std::size_t shown = spans.size();
  if (numberOfLines > 0 && shown > static_cast<std::size_t>(numberOfLines)) {
    shown = static_cast<std::size_t>(numberOfLines);
    truncated_ = true;
  }
  for (std::size_t i = 0; i < shown; ++i) {
    Span span = spans[i];
    std::size_t end = trimEnd(m, span.from, span.to);
    Line line{m.slice(span.from, end), {span.from, span.to - span.from}, m.width(span.from, end)};
    bool last = i + 1 == shown;
    if (last && (truncated_ || (limitWidth && line.width > maxWidth))) {
      // The last line shows the rest of its paragraph, cut to the width.
      std::size_t to = span.to;
      if (truncated_) {
        while (to < m.length() && !m.isNewlineAt(to)) ++to;
      }
      line = truncate(m, span.from, to, limitWidth ? maxWidth : line.width, mode);
      line.width = textMetrics().width(line.text, m.fontAt(span.from));
      truncated_ = true;
    }
    line.height = m.height(span.from, std::max(span.to, span.from + 1));
    lines_.push_back(std::move(line));
  }
}

CGSize TextLayout::size() const {
  CGSize total;
  for (const auto& line : lines_) {
    total.width = std::max(total.width, line.width);
    total.height += line.height;
  }
  return total;
}

}  // namespace platform::ui
