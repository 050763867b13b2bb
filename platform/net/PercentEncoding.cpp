/*
 * Converts text to and from percent-encoding. Decoding rejects truncated or non-hex escapes, and
 * then rejects a result that is not valid UTF-8. Query encoding checks UTF-8 first and escapes
 * every byte outside the query set. Whole-URL encoding never fails and escapes only bytes that
 * cannot stand in a URL. Every escape is written with uppercase hex digits.
 */
#include "platform/net/PercentEncoding.h"

#include <cctype>

#include "platform/net/Utf8.h"

namespace platform::net {
namespace {

// The text is valid exactly when repairing it changes nothing.
bool isValidUtf8(std::string_view text) { return repairedUtf8(text) == text; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Letters, digits and the query's punctuation: "-._~!$&'()*+,;=:@/?".
bool allowedInQuery(unsigned char c) {
  // The c < 0x80 test keeps bytes that a locale might count as letters escaped.
  if (std::isalnum(c) != 0 && c < 0x80) return true;
  static constexpr std::string_view punctuation = "-._~!$&'()*+,;=:@/?";
  return punctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

bool mayStandInURL(unsigned char c) {
  constexpr std::string_view kRefused = " \"<>\\^`{|}";
  // "%" is printable and not refused, so "%20" stays "%20" instead of becoming "%2520".
  return c > 0x20 && c < 0x7F && kRefused.find(static_cast<char>(c)) == std::string_view::npos;
}

// Every byte the predicate refuses written as %XX.
template <class Allowed>
std::string escaped(std::string_view text, Allowed allowed) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (allowed(byte)) {
      encoded += c;
    } else {
      // High nibble, then low nibble: byte 0xC3 becomes "%C3".
      encoded += {'%', digits[byte >> 4], digits[byte & 0x0F]};
    }
  }
  return encoded;
}

}  // namespace

std::optional<std::string> removingPercentEncoding(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    // Both hex digits must exist. For "%4" (size 2), 0+2 >= 2 fails it; for "%41" (size 3), 2 < 3
    // lets it through.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hexValue(text[i + 1]);
    const int low = hexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // "%4a" gives 4*16+10 = 74, the byte 'J'.
    decoded += static_cast<char>(high * 16 + low);
    // This skips both digits; the loop's ++i then moves past the escape.
    i += 2;
  }
  if (!isValidUtf8(decoded)) return std::nullopt;
  return decoded;
}

std::optional<std::string> addingPercentEncodingForURLQuery(std::string_view text) {
  if (!isValidUtf8(text)) return std::nullopt;
  return escaped(text, allowedInQuery);
}

std::string percentEncodedURL(std::string_view url) { return escaped(url, mayStandInURL); }

}  // namespace platform::net
