/*
 * Case-maps and case-folds UTF-8 text through ICU. Whole strings go through the root locale's
 * upper or lower mapping. Searching folds both texts into code point sequences and compares them
 * element by element.
 */
#include "platform/text/CaseMapping.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <vector>

namespace platform::text {
namespace {

enum class CaseChange { upper, lower };

std::string changeCase(std::string_view text, CaseChange change) {
  auto unicode = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  if (change == CaseChange::upper) {
    // The root locale keeps language rules out, so "i" maps to "I" whatever the process locale is.
    unicode.toUpper(icu::Locale::getRoot());
  } else {
    unicode.toLower(icu::Locale::getRoot());
  }
  std::string result;
  return unicode.toUTF8String(result);
}

// One folded code point per character; a byte that starts no valid sequence is a character of
// its own, as the UI toolkit counts them.
std::vector<UChar32> foldedCharacters(std::string_view text) {
  std::vector<UChar32> folded;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < length;) {
    const int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    // Resetting to start + 1 makes each byte of a bad sequence count as one U+FFFD character,
    // whatever U8_NEXT advanced by.
    if (c < 0) {
      i = start + 1;
      c = 0xFFFD;
    }
    folded.push_back(u_foldCase(c, U_FOLD_CASE_DEFAULT));
  }
  return folded;
}

}  // namespace

std::string lowercased(std::string_view text) { return changeCase(text, CaseChange::lower); }

std::string uppercased(std::string_view text) { return changeCase(text, CaseChange::upper); }

std::optional<CharacterRange> caseInsensitiveRange(std::string_view text, std::string_view needle) {
  const auto wanted = foldedCharacters(needle);
  if (wanted.empty()) return std::nullopt;
  const auto haystack = foldedCharacters(text);
  // Positions are code points, not bytes: "Héllo" searched for "LLO" matches at index 2 with
  // length 3, though "é" takes two bytes.
  const auto found = std::search(haystack.begin(), haystack.end(), wanted.begin(), wanted.end());
  if (found == haystack.end()) return std::nullopt;
  return CharacterRange{static_cast<std::size_t>(found - haystack.begin()), wanted.size()};
}

}  // namespace platform::text
