#pragma once
// What a TCP socket still holds of the bytes written to it.
#include <cstdint>
#include <optional>

namespace platform::ndt7 {

// Bytes written to `socket` that its peer has not acknowledged yet: waiting in this device's
// send queue or still on their way. Nothing when the kernel can't tell.
std::optional<std::int64_t> unacknowledgedBytes(int socket);

}  // namespace platform::ndt7
