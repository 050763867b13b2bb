#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::net {

// The text with every %XX escape decoded; nothing when an escape is malformed or the result is
// not valid UTF-8.
std::optional<std::string> removingPercentEncoding(std::string_view text);

// The text with every byte outside the characters allowed in a URL query escaped as %XX; nothing
// when the text is not valid UTF-8.
std::optional<std::string> addingPercentEncodingForURLQuery(std::string_view text);

// A URL text with the bytes that may not stand in a URL (blanks, controls, non-ASCII, quotes,
// angle and curly brackets, back slash, caret, back quote, bar) percent-encoded; "%" and every
// other character stay, so an encoded URL stays as it is.
std::string percentEncodedURL(std::string_view url);

}  // namespace platform::net
