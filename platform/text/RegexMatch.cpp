/*
 * Compiles an ICU pattern on every call and tests it against the whole subject; any failure along
 * the way gives false.
 */
#include "platform/text/RegexMatch.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <memory>

namespace platform::text {

namespace {

icu::UnicodeString unicodeOf(std::string_view text) {
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

}  // namespace

bool matchesWhole(std::string_view text, std::string_view pattern) {
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::RegexPattern> compiled(
      icu::RegexPattern::compile(unicodeOf(pattern), 0, status));
  if (U_FAILURE(status) || !compiled) return false;
  const icu::UnicodeString subject = unicodeOf(text);
  // The matcher refers to `subject`, which is declared before it and so outlives it.
  const std::unique_ptr<icu::RegexMatcher> matcher(compiled->matcher(subject, status));
  if (U_FAILURE(status) || !matcher) return false;
  // matches() must cover the entire input, unlike find(), so "ab" does not match the pattern "a".
  const bool matched = matcher->matches(status);
  return U_SUCCESS(status) && matched;
}

}  // namespace platform::text
