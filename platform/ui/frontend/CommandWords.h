#pragma once

#include <string_view>
#include <utility>

namespace platform::ui::frontend {

// The words of a command line. White space of any kind parts them: ASCII's and Unicode's (a
// non-breaking space, an ideographic space, a line separator...), so a text pasted from a page
// splits as the person sees it split.

// The text without the white space at its ends.
std::string_view trimmed(std::string_view text);

// The first word and the rest after the white space that follows it.
std::pair<std::string_view, std::string_view> firstWord(std::string_view text);

}  // namespace platform::ui::frontend
