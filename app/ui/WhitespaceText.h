#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

// Every run of whitespace (line breaks and the Unicode spaces included) as one space.
std::string collapsingWhitespace(std::string_view text);
// Without whitespace at either end.
std::string trimmingWhitespace(std::string_view text);

}  // namespace tallowmere
