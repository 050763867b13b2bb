/*
 * Asks the Linux kernel, through the SIOCOUTQ ioctl, how many written bytes a TCP socket still
 * holds.
 */
#include "platform/ndt7/NDT7SendQueue.h"

#include <linux/sockios.h>
#include <sys/ioctl.h>

namespace platform::ndt7 {

std::optional<std::int64_t> unacknowledgedBytes(int socket) {
  int queued = 0;
  if (::ioctl(socket, SIOCOUTQ, &queued) != 0 || queued < 0) return std::nullopt;
  return queued;
}

}  // namespace platform::ndt7
