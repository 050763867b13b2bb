#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace platform {
class Bundle;
}

namespace tallowmere {

// The bundle's "CFBundleVersion", when it has one.
std::optional<std::string> buildVersionNumber(const platform::Bundle& bundle);

// `date` in `format`, in UTC.
std::string utcString(std::chrono::system_clock::time_point date, const std::string& format);

}  // namespace tallowmere
