#include "platform/store/TextFolding.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace platform::store {
namespace {

bool isAscii(std::string_view text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

// ASCII has no combining marks and folds case by itself; most stored texts take this road.
std::string foldAscii(std::string_view text, FoldOptions options) {
  std::string folded(text);
  if (options.caseInsensitive) {
    for (char& c : folded) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return folded;
}

}  // namespace

std::string foldText(std::string_view text, FoldOptions options) {
  if (!options.any()) return std::string(text);
  if (isAscii(text)) return foldAscii(text, options);

  // Without [d] the text is composed, so a plain "e" is no part of "é"; with it, decomposed
  // and stripped of its combining marks.
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* normalizer = options.diacriticInsensitive
                                           ? icu::Normalizer2::getNFDInstance(status)
                                           : icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return std::string(text);

  icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  if (options.caseInsensitive) unicode.foldCase(U_FOLD_CASE_DEFAULT);
  icu::UnicodeString normalized = normalizer->normalize(unicode, status);
  if (U_FAILURE(status)) return std::string(text);

  if (options.diacriticInsensitive) {
    icu::UnicodeString bare;
    for (int32_t i = 0; i < normalized.length();) {
      UChar32 c = normalized.char32At(i);
      if (u_charType(c) != U_NON_SPACING_MARK) bare.append(c);
      i += U16_LENGTH(c);
    }
    normalized = bare;
  }
  std::string folded;
  normalized.toUTF8String(folded);
  return folded;
}

}  // namespace platform::store
