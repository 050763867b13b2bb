#pragma once

#include <string>
#include <string_view>

namespace tallowmere {

// A text of the app's own string table (not the server's localized texts in the store); the key
// itself when the table has no such entry.
std::string resourceString(std::string_view key);

}  // namespace tallowmere
