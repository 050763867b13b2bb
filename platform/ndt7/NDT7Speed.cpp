/*
 * Turns ndt7 measurement counters into megabits per second, using the client's AppInfo or the
 * server's TCPInfo, depending on which side measured.
 */
#include "platform/ndt7/NDT7Speed.h"

#include "platform/text/NumberText.h"

namespace platform::ndt7 {
namespace {

constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;

}  // namespace

std::optional<double> megabitsPerSecond(std::int64_t elapsedMicroseconds, std::int64_t bytes) {
  // Example: 12,500,000 bytes over 2,000,000 µs gives 8 × 12.5e6 / 2e6 = 50.0, while 999,999 µs or
  // negative bytes gives nothing.
  if (elapsedMicroseconds < kMicrosecondsPerSecond || bytes < 0) return std::nullopt;
  // Bits per microsecond equal megabits per second, so the figure needs no further scaling.
  const double speed = 8.0 * static_cast<double>(bytes) / static_cast<double>(elapsedMicroseconds);
  return text::rounded(speed, 1);
}

std::optional<double> measuredSpeed(NDT7MeasurementOrigin origin, NDT7TestKind kind,
                                    const NDT7Measurement& measurement) {
  if (origin == NDT7MeasurementOrigin::client) {
    const auto& app = measurement.appInfo;
    if (!app || !app->elapsedTime || !app->numBytes) return std::nullopt;
    return megabitsPerSecond(*app->elapsedTime, *app->numBytes);
  }
  const auto& tcp = measurement.tcpInfo;
  if (!tcp || !tcp->elapsedTime) return std::nullopt;
  // In an upload the server receives the client's bytes, and in a download it sends them.
  const auto& bytes = kind == NDT7TestKind::upload ? tcp->bytesReceived : tcp->bytesSent;
  if (!bytes) return std::nullopt;
  return megabitsPerSecond(*tcp->elapsedTime, *bytes);
}

}  // namespace platform::ndt7
