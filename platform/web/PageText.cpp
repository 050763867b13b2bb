/*
 * Works out how to read a fetched answer. pageKind decides, from the content type or from the body
 * when there is no type, whether the answer is HTML, text or unreadable. pageCharset picks the
 * character set from the content type or from an HTML body's first kilobyte. decodedText converts
 * the body to UTF-8 with ICU. WKWebView::read calls them in that order, each feeding the next.
 */
#include "platform/web/PageText.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <memory>

namespace platform::web {

namespace {

constexpr std::size_t kCharsetSniffBytes = 1024;

// Lowercases ASCII letters only; other bytes, UTF-8 included, stay as they are.
std::string lowercase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  });
  return lower;
}

std::string_view trimmed(std::string_view text) {
  // Strips blanks, tabs and both kinds of quote from both ends; a string made only of those gives
  // empty.
  const auto first = text.find_first_not_of(" \t\"'");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\"'");
  return text.substr(first, last - first + 1);
}

// The token after "charset=" in `text` (already lower case), if any.
std::string charsetAfterKey(std::string_view text) {
  const auto key = text.find("charset=");
  if (key == std::string_view::npos) return {};
  // 8 is the length of "charset="; only its first occurrence is looked at.
  auto value = text.substr(key + 8);
  value.remove_prefix(std::min(value.size(), value.find_first_not_of(" \t\"'")));
  // The value stops at a blank, quote, semicolon, angle bracket or slash, so `<meta
  // charset="UTF-8">` lowercased gives utf-8.
  return std::string(value.substr(0, value.find_first_of(" \t\"';>/")));
}

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};

}  // namespace

std::optional<PageKind> pageKind(std::string_view contentType, std::string_view body) {
  // The media type before any parameters, lowercased and trimmed: "Text/HTML; charset=x" gives
  // text/html.
  const auto type = std::string(trimmed(lowercase(contentType.substr(0, contentType.find(';')))));
  const bool saysHTML =
      body.find("<html") != std::string_view::npos || body.find("<HTML") != std::string_view::npos;
  if (type.empty()) {
    // With no type given, a NUL byte marks the body as binary.
    if (body.find('\0') != std::string_view::npos) return std::nullopt;
    return saysHTML ? PageKind::html : PageKind::text;
  }
  // Any type containing html is HTML. This is checked before the +xml rule, so
  // application/xhtml+xml is read as HTML.
  if (type.find("html") != std::string::npos) return PageKind::html;
  static constexpr std::array<std::string_view, 3> kTextLike = {"application/xml",
                                                                "application/json", "+xml"};
  if (type.starts_with("text/")) return PageKind::text;
  for (const auto like : kTextLike) {
    if (type.ends_with(like)) return PageKind::text;
  }
  // Anything else, such as image/png or application/octet-stream, is not shown.
  return std::nullopt;
}

std::string pageCharset(std::string_view contentType, std::string_view body, PageKind kind) {
  auto charset = charsetAfterKey(lowercase(contentType));
  if (charset.empty() && kind == PageKind::html) {
    // Only HTML bodies are searched, and only their first 1024 bytes.
    charset = charsetAfterKey(lowercase(body.substr(0, kCharsetSniffBytes)));
  }
  return charset.empty() ? "utf-8" : charset;
}

std::string decodedText(std::string_view body, const std::string& charset) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(charset.c_str(), &status));
  if (U_FAILURE(status)) {
    status = U_ZERO_ERROR;
    // A name ICU does not know falls back to UTF-8; if even that fails, the result is empty.
    converter.reset(ucnv_open("utf-8", &status));
  }
  if (U_FAILURE(status)) return {};
  const icu::UnicodeString text(body.data(), static_cast<int32_t>(body.size()), converter.get(),
                                status);
  std::string decoded;
  text.toUTF8String(decoded);
  return decoded;
}

}  // namespace platform::web
