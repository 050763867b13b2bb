#include "app/ui/WhitespaceText.h"

#include <array>

namespace tallowmere {
namespace {

// The length in bytes of the whitespace character at `at`, or 0 when there is none there.
std::size_t whitespaceLength(std::string_view text, std::size_t at) {
  static constexpr std::string_view ascii = " \t\n\r\f\v";
  if (ascii.find(text[at]) != std::string_view::npos) return 1;
  // UTF-8 forms of U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
  static constexpr std::array<std::string_view, 19> wide = {
      "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81",
      "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86",
      "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8",
      "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80"};
  for (const auto form : wide) {
    if (text.substr(at, form.size()) == form) return form.size();
  }
  return 0;
}

}  // namespace

std::string collapsingWhitespace(std::string_view text) {
  std::string collapsed;
  bool inRun = false;
  for (std::size_t at = 0; at < text.size();) {
    if (const auto length = whitespaceLength(text, at)) {
      if (!inRun) collapsed += ' ';
      inRun = true;
      at += length;
    } else {
      collapsed += text[at++];
      inRun = false;
    }
  }
  return collapsed;
}

std::string trimmingWhitespace(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    const auto length = whitespaceLength(text, start);
    if (length == 0) break;
    start += length;
  }
  // From the start, remember where the last non-space character ends.
  std::size_t end = start;
  for (std::size_t at = start; at < text.size();) {
    if (const auto length = whitespaceLength(text, at)) {
      at += length;
    } else {
      ++at;
      end = at;
    }
  }
  return std::string(text.substr(start, end - start));
}

}  // namespace tallowmere
