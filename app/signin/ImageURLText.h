#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

// An image URL as the server sends it, made ready to request: a text without escapes is
// escaped for a query; one that holds escapes (or can't be decoded) is used as it stands.
std::string preparedImageURL(std::string_view text);

}  // namespace tallowmere
