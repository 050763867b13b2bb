/*
 * Converts between system-clock times and whole milliseconds since 1970, going through seconds
 * held as a double.
 */
#include "corvina/LogUtility/DateExtensions.h"

#include <cmath>

namespace corvina {

int64_t millisecondsSince1970(std::chrono::system_clock::time_point date) {
  const std::chrono::duration<double> seconds = date.time_since_epoch();
  // std::round rounds halves away from zero, so times before 1970 round the same way as times
  // after it.
  return static_cast<int64_t>(std::round(seconds.count() * 1000.0));
}

std::chrono::system_clock::time_point dateFromMilliseconds(int64_t milliseconds) {
  const std::chrono::duration<double> seconds(static_cast<double>(milliseconds) / 1000.0);
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(seconds));
}

}  // namespace corvina
