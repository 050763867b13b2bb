#pragma once

#include <string>
#include <string_view>

namespace platform::text {

// Every word with its first character in upper case and the rest in lower case; words are runs
// between blanks and line breaks ("OK" -> "Ok", "no DATA" -> "No Data").
std::string capitalized(std::string_view text);

}  // namespace platform::text
