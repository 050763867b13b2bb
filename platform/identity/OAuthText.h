#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::identity {

// Percent-encodes everything but the unreserved characters, for query strings and form bodies.
std::string percentEncode(std::string_view text);
// "a=1&b=2" with both sides encoded.
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);
// The decoded parameters of a URL's query (after '?', before '#'); the first value of a name wins.
std::map<std::string, std::string> queryParameters(std::string_view url);

std::string base64UrlEncode(std::span<const std::uint8_t> bytes);
// Without padding; nullopt on a character outside the URL-safe alphabet.
std::optional<std::string> base64UrlDecode(std::string_view text);

}  // namespace platform::identity
