#pragma once

#include <chrono>
#include <cstdint>

namespace corvina {

// Milliseconds since 1970, rounded half away from zero.
int64_t millisecondsSince1970(std::chrono::system_clock::time_point date);
std::chrono::system_clock::time_point dateFromMilliseconds(int64_t milliseconds);

}  // namespace corvina
