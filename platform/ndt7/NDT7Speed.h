#pragma once
// Speed figures from ndt7 measurements, as the speed-test screens show and log them.
#include <cstdint>
#include <optional>

#include "platform/ndt7/NDT7Types.h"

namespace platform::ndt7 {

// Megabits per second for `bytes` moved in `elapsedMicroseconds`: 8 × bytes / µs, rounded to one
// decimal place (halves away from zero). Nothing within the first second, where a figure says
// little.
std::optional<double> megabitsPerSecond(std::int64_t elapsedMicroseconds, std::int64_t bytes);

// The figure one measurement gives: the client's own AppInfo bytes, or the server's TCPInfo bytes
// received (upload) or sent (download), over its elapsed time. Nothing when a figure is missing
// or within the first second.
std::optional<double> measuredSpeed(NDT7MeasurementOrigin origin, NDT7TestKind kind,
                                    const NDT7Measurement& measurement);

}  // namespace platform::ndt7
