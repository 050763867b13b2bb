#pragma once

#include <string_view>

namespace tallowmere {

// A memory warning of the screen to the error log (line "N/A") and to the system log with the
// screen's own line.
void logMemoryWarning(std::string_view screenClass, std::string_view systemLine);

}  // namespace tallowmere
