#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::web {

enum class PageKind { html, text };

// How an answer is read: HTML, plain text, or nothing a reader can see (an image, a download...).
// Without a content type, a body with no NUL byte is text, HTML when it says so.
std::optional<PageKind> pageKind(std::string_view contentType, std::string_view body);

// The page's character set: the content type's charset, else for HTML a charset its first
// kilobyte declares; UTF-8 when neither says.
std::string pageCharset(std::string_view contentType, std::string_view body, PageKind kind);

// `body` in UTF-8, decoded by `charset` (UTF-8 when ICU doesn't know it); what doesn't decode
// becomes U+FFFD.
std::string decodedText(std::string_view body, const std::string& charset);

}  // namespace platform::web
