#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <string_view>

#include "platform/ui/TextMetrics.h"
#include "platform/ui/Utf8.h"

namespace platform::ui {
namespace {

constexpr std::string_view ellipsis = "\u2026";

// Pieces longer than this are measured in parts, so a long word costs no more per character
// than a short one.
constexpr std::size_t longestPiece = 32;

// The largest k in [low, high] for which `holds(k)` is true, where it holds at `low` and once
// false stays false.
template <class Predicate>
std::size_t lastTrue(std::size_t low, std::size_t high, Predicate holds) {
  while (low < high) {
    const std::size_t middle = low + (high - low + 1) / 2;
    if (holds(middle)) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

// Measures character ranges of an attributed text. Characters are found through a table of byte
// offsets made once, so reaching one costs the same wherever it is.
class Measure {
 public:
  Measure(const NSAttributedString& text, const UIFont& font)
      : text_(text), font_(font), offsets_(utf8::byteOffsets(text.string())) {}

  std::size_t length() const { return offsets_.size() - 1; }
  bool isSpaceAt(std::size_t index) const { return character(index) == " "; }
  bool isNewlineAt(std::size_t index) const { return character(index) == "\n"; }

  std::string_view character(std::size_t index) const { return view(index, index + 1); }

  std::string_view view(std::size_t from, std::size_t to) const {
    return std::string_view(text_.string()).substr(offsets_[from], offsets_[to] - offsets_[from]);
  }
  std::string slice(std::size_t from, std::size_t to) const { return std::string(view(from, to)); }

  UIFont fontAt(std::size_t index) const {
    const auto* run = runAt(index);
    return run && run->attributes.font ? *run->attributes.font : font_;
  }

  CGFloat width(std::size_t from, std::size_t to) const {
    CGFloat total = 0;
    for (const auto* run = runAt(from); run && from < to; run = runAt(from)) {
      const std::size_t end = std::min(run->range.end(), to);
      total += textMetrics().width(view(from, end), run->attributes.font.value_or(font_));
      from = end;
    }
    return total;
  }

  CGFloat height(std::size_t from, std::size_t to) const {
    CGFloat tallest = textMetrics().lineHeight(from < to ? fontAt(from) : font_);
    for (const auto* run = runAt(from); run && run->range.location < to; ++run) {
      tallest = std::max(tallest, textMetrics().lineHeight(run->attributes.font.value_or(font_)));
      if (run == &text_.runs().back()) break;
    }
    return tallest;
  }

  CGFloat ellipsisWidth(std::size_t near) const {
    return textMetrics().width(ellipsis, near < length() ? fontAt(near) : font_);
  }

  // The end of the next piece after `from`, before `limit`: a run of spaces or of other
  // characters, within one run of attributes and at most `longestPiece` long.
  std::size_t pieceEnd(std::size_t from, std::size_t limit) const {
    const auto* run = runAt(from);
    limit = std::min({limit, run ? run->range.end() : limit, from + longestPiece});
    const bool space = isSpaceAt(from);
    std::size_t end = from + 1;
    while (end < limit && isSpaceAt(end) == space) ++end;
    return end;
  }

  // The start of the piece that ends at `to`, after `floor`.
  std::size_t pieceStart(std::size_t to, std::size_t floor) const {
    const auto* run = runAt(to - 1);
    floor = std::max({floor, run ? run->range.location : floor, to - std::min(to, longestPiece)});
    const bool space = isSpaceAt(to - 1);
    std::size_t start = to - 1;
    while (start > floor && isSpaceAt(start - 1) == space) --start;
    return start;
  }

  // The largest end in [from, limit] whose text from `from` is at most `room` wide, summing
  // pieces as it goes; `used` gets that width.
  std::size_t fitForward(std::size_t from, std::size_t limit, CGFloat room,
                         CGFloat* used = nullptr) const {
    CGFloat total = 0;
    std::size_t at = from;
    while (at < limit) {
      const std::size_t end = pieceEnd(at, limit);
      const CGFloat piece = width(at, end);
      if (total + piece > room) {
        // Inside the piece that overflows: the longest part that fits.
        const std::size_t fit =
            lastTrue(at, end - 1, [&](std::size_t k) { return total + width(at, k) <= room; });
        total += width(at, fit);
        at = fit;
        break;
      }
      total += piece;
      at = end;
    }
    if (used) *used = total;
    return at;
  }

  // The smallest start in [floor, to] whose text up to `to` is at most `room` wide.
  std::size_t fitBackward(std::size_t to, std::size_t floor, CGFloat room) const {
    CGFloat total = 0;
    std::size_t at = to;
    while (at > floor) {
      const std::size_t start = pieceStart(at, floor);
      const CGFloat piece = width(start, at);
      if (total + piece > room) {
        // Counted from the piece's end: how many of its last characters fit.
        const std::size_t kept = lastTrue(
            0, at - start - 1, [&](std::size_t k) { return total + width(at - k, at) <= room; });
        return at - kept;
      }
      total += piece;
      at = start;
    }
    return at;
  }

 private:
  // The run that holds `index`, or none past the end.
  const NSAttributedString::Run* runAt(std::size_t index) const {
    const auto& runs = text_.runs();
    auto after =
        std::upper_bound(runs.begin(), runs.end(), index,
                         [](std::size_t i, const auto& r) { return i < r.range.location; });
    if (after == runs.begin()) return nullptr;
    const auto& run = *std::prev(after);
    return index < run.range.end() ? &run : nullptr;
  }

  const NSAttributedString& text_;
  const UIFont& font_;
  std::vector<std::size_t> offsets_;
};

bool wraps(NSLineBreakMode mode, int numberOfLines) {
  return numberOfLines != 1 || mode == NSLineBreakMode::byWordWrapping ||
         mode == NSLineBreakMode::byCharWrapping;
}

// End of the longest line from `from` within `maxWidth`, before `limit`.
std::size_t breakLine(const Measure& m, std::size_t from, std::size_t limit, CGFloat maxWidth,
                      bool byWords) {
  const std::size_t fit = m.fitForward(from, limit, maxWidth);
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
    const std::size_t start = m.fitBackward(to, from, room);
    line.text = std::string(ellipsis) + m.slice(start, to);
  } else if (mode == NSLineBreakMode::byTruncatingMiddle) {
    // Head and tail take a character in turn while both fit.
    std::size_t head = from, tail = to;
    CGFloat headWidth = 0, tailWidth = 0;
    for (bool grew = true; grew && head < tail;) {
      grew = false;
      if (head < tail && headWidth + m.width(head, head + 1) + tailWidth <= room) {
        headWidth += m.width(head, head + 1), ++head, grew = true;
      }
      if (head < tail && headWidth + tailWidth + m.width(tail - 1, tail) <= room) {
        tailWidth += m.width(tail - 1, tail), --tail, grew = true;
      }
    }
    line.text = m.slice(from, head) + std::string(ellipsis) + m.slice(tail, to);
  } else if (mode == NSLineBreakMode::byTruncatingTail) {
    const std::size_t end = m.fitForward(from, to, room);
    line.text = m.slice(from, trimEnd(m, from, end)) + std::string(ellipsis);
  } else {  // clipping and the wrapping modes cut without a mark
    line.text = m.slice(from, m.fitForward(from, to, maxWidth));
  }
  return line;
}

struct Span {
  std::size_t from, to;
};

// Lines before any limit on their number: paragraphs, wrapped when `maxWidth` allows. Stops
// once `enough` lines are found.
std::vector<Span> splitLines(const Measure& m, CGFloat maxWidth, bool wrap, bool byWords,
                             std::size_t enough) {
  std::vector<Span> spans;
  const std::size_t length = m.length();
  for (std::size_t start = 0; length > 0 && start <= length && spans.size() < enough;) {
    std::size_t end = start;
    while (end < length && !m.isNewlineAt(end)) ++end;
    std::size_t at = start;
    do {
      std::size_t cut = wrap ? breakLine(m, at, end, maxWidth, byWords) : end;
      spans.push_back({at, cut});
      at = cut;
      while (wrap && at < end && m.isSpaceAt(at)) ++at;
    } while (at < end && spans.size() < enough);
    start = end + 1;
  }
  return spans;
}

}  // namespace

TextLayout::TextLayout(const NSAttributedString& text, const UIFont& font, CGFloat maxWidth,
                       int numberOfLines, NSLineBreakMode mode) {
  Measure m(text, font);
  const bool limitWidth = maxWidth > 0;
  // One line more than shows tells whether the text goes on.
  const std::size_t enough = numberOfLines > 0 ? static_cast<std::size_t>(numberOfLines) + 1
                                               : static_cast<std::size_t>(-1);
  std::vector<Span> spans = splitLines(m, maxWidth, limitWidth && wraps(mode, numberOfLines),
                                       mode != NSLineBreakMode::byCharWrapping, enough);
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
