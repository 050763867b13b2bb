#pragma once

#include <string>
#include <vector>

namespace platform::text {

// A list of texts in the standard text form the logs use: ["a", "b\"c"]. Quotes, backslashes
// and control characters inside the texts are escaped.
std::string listText(const std::vector<std::string>& items);

}  // namespace platform::text
