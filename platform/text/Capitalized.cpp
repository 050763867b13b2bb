/*
 * Title-cases the first character of each run of non-blank characters and lowercases the rest of
 * it, stepping a whole code point at a time.
 */
#include "platform/text/Capitalized.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace platform::text {

std::string capitalized(std::string_view text) {
  const auto source = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  icu::UnicodeString result;
  bool wordStart = true;
  for (int32_t i = 0; i < source.length(); i = source.moveIndex32(i, 1)) {
    const UChar32 c = source.char32At(i);
    // Only Unicode white space starts a new word, so punctuation does not: "o'NEIL" becomes
    // "O'neil".
    if (u_isUWhiteSpace(c)) {
      result.append(c);
      wordStart = true;
      continue;
    }
    result.append(wordStart ? u_totitle(c) : u_tolower(c));
    wordStart = false;
  }
  std::string out;
  result.toUTF8String(out);
  return out;
}

}  // namespace platform::text
