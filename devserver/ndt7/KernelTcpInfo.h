#pragma once

#include <cstdint>
#include <optional>

#include "platform/ndt7/NDT7Types.h"

namespace tallowmere::devserver {

// The kernel's TCP_INFO of a connected socket in the ndt7 record's terms; `elapsed` (µs since
// the subtest began) fills its ElapsedTime. nullopt when the kernel won't tell.
std::optional<platform::ndt7::NDT7TCPInfo> kernelTcpInfo(int socket, std::int64_t elapsed);

}  // namespace tallowmere::devserver
