/*
 * Holds UTF-8 text with its attributes as runs over character ranges, counted as
 * utf8::characterCount counts them. The runs follow one another without gaps from 0 to the text's
 * length, and empty text has none. Each edit rebuilds the run list by cutting runs at the edited
 * range, and coalesce then joins touching neighbours that have equal attributes.
 */
#include "platform/ui/NSAttributedString.h"

#include <algorithm>

#include "platform/ui/Utf8.h"

namespace platform::ui {

TextAttributes TextAttributes::mergedWith(const TextAttributes& other) const {
  TextAttributes merged = *this;
  // Only the attributes set in other replace these; unset ones keep this value.
  if (other.foregroundColor) merged.foregroundColor = other.foregroundColor;
  if (other.backgroundColor) merged.backgroundColor = other.backgroundColor;
  if (other.font) merged.font = other.font;
  if (other.alignment) merged.alignment = other.alignment;
  return merged;
}

NSAttributedString::NSAttributedString(std::string text, TextAttributes attributes)
    : text_(std::move(text)) {
  // Empty text gets no run, so its length is 0.
  if (std::size_t count = utf8::characterCount(text_); count > 0) runs_.push_back({{0, count}, std::move(attributes)});
}

// The runs cover the whole text.
std::size_t NSAttributedString::length() const {
  return runs_.empty() ? 0 : runs_.back().range.end();
}

TextAttributes NSAttributedString::attributes(std::size_t index) const {
  for (const auto& run : runs_) {
    // An index at or past the end gives default attributes.
    if (index >= run.range.location && index < run.range.end()) return run.attributes;
  }
  return {};
}

template <class Change>
void NSAttributedString::changeAttributes(NSRange range, Change change) {
  // The range is clamped to the text, so an empty range or one wholly past the end changes
  // nothing. Example: a run [0,10) and range {3,4} become [0,3), a changed [3,7) and [7,10).
  std::size_t from = std::min(range.location, length());
  std::size_t to = std::min(range.end(), length());
  if (from >= to) return;
  std::vector<Run> updated;
  for (const auto& run : runs_) {
    std::size_t start = run.range.location, end = run.range.end();
    if (end <= from || start >= to) {
      updated.push_back(run);
      continue;
    }
    if (start < from) updated.push_back({{start, from - start}, run.attributes});
    std::size_t innerStart = std::max(start, from), innerEnd = std::min(end, to);
    updated.push_back({{innerStart, innerEnd - innerStart}, change(run.attributes)});
    if (end > to) updated.push_back({{to, end - to}, run.attributes});
  }
  runs_ = std::move(updated);
  coalesce();
}

void NSAttributedString::addAttributes(const TextAttributes& attributes, NSRange range) {
  changeAttributes(range, [&](const TextAttributes& old) { return old.mergedWith(attributes); });
}

void NSAttributedString::setAttributes(const TextAttributes& attributes, NSRange range) {
  changeAttributes(range, [&](const TextAttributes&) { return attributes; });
}

void NSAttributedString::append(const NSAttributedString& other) {
  // The other's runs move by this text's length: appending to 5 characters moves a run {0,3} to
  // {5,3}.
  std::size_t offset = length();
  text_ += other.text_;
  for (auto run : other.runs_) {
    run.range.location += offset;
    runs_.push_back(std::move(run));
  }
  coalesce();
}

NSAttributedString NSAttributedString::attributedSubstring(NSRange range) const {
  std::size_t from = std::min(range.location, length());
  std::size_t to = std::min(range.end(), length());
  NSAttributedString part;
  part.text_ = std::string(utf8::slice(text_, from, to - from));
  for (const auto& run : runs_) {
    std::size_t start = std::max(run.range.location, from);
    std::size_t end = std::min(run.range.end(), to);
    // Each run is cut to the range and shifted so the part starts at 0.
    if (start < end) part.runs_.push_back({{start - from, end - start}, run.attributes});
  }
  return part;
}

NSRange NSAttributedString::rangeOf(std::string_view text) const {
  // Searches bytes, then turns the offset and length into characters; empty text or no match gives
  // notFound with length 0.
  std::size_t at = text.empty() ? std::string::npos : text_.find(text);
  if (at == std::string::npos) return {NSRange::notFound, 0};
  return {utf8::characterCount(std::string_view(text_).substr(0, at)), utf8::characterCount(text)};
}

void NSAttributedString::coalesce() {
  std::vector<Run> merged;
  for (auto& run : runs_) {
    // A run joins the previous one when their attributes match and they touch.
    if (!merged.empty() && merged.back().attributes == run.attributes &&
        merged.back().range.end() == run.range.location) {
      merged.back().range.length += run.range.length;
    } else {
      merged.push_back(std::move(run));
    }
  }
  runs_ = std::move(merged);
}

}  // namespace platform::ui
