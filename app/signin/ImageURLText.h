#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallowmere {

// The text with every %XX escape decoded; nothing when an escape is malformed or the result is
// not UTF-8.
std::optional<std::string> removingPercentEncoding(std::string_view text);

// Every byte outside the characters a URL query allows written as %XX.
std::string addingQueryPercentEncoding(std::string_view text);

// An image URL as the server sends it, made ready to request: a text without escapes is
// escaped for a query; one that holds escapes (or can't be decoded) is used as it stands.
std::string preparedImageURL(std::string_view text);

}  // namespace tallowmere
