#pragma once

#include <string_view>

namespace platform::text {

// Whether the whole of `text` matches the ICU regular expression `pattern` (case-sensitive), as a
// "SELF MATCHES" predicate tests it. A pattern that does not compile matches nothing.
bool matchesWhole(std::string_view text, std::string_view pattern);

}  // namespace platform::text
