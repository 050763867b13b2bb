#include "devserver/ndt7/KernelTcpInfo.h"

// Only the kernel's header has the byte counters (glibc's struct tcp_info stops before them).
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace tallowmere::devserver {

std::optional<platform::ndt7::NDT7TCPInfo> kernelTcpInfo(int socket, std::int64_t elapsed) {
  tcp_info info{};
  socklen_t size = sizeof info;
  if (getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return std::nullopt;
  platform::ndt7::NDT7TCPInfo record;
  record.elapsedTime = elapsed;
  record.rtt = info.tcpi_rtt;
  record.rttVar = info.tcpi_rttvar;
  record.minRTT = info.tcpi_min_rtt;
  record.bytesAcked = static_cast<std::int64_t>(info.tcpi_bytes_acked);
  record.bytesReceived = static_cast<std::int64_t>(info.tcpi_bytes_received);
  record.busyTime = static_cast<std::int64_t>(info.tcpi_busy_time);
  record.rWndLimited = static_cast<std::int64_t>(info.tcpi_rwnd_limited);
  record.sndBufLimited = static_cast<std::int64_t>(info.tcpi_sndbuf_limited);
  // Older kernels fill less of the structure; their counters stay absent.
  if (size >= offsetof(tcp_info, tcpi_bytes_sent) + sizeof info.tcpi_bytes_sent) {
    record.bytesSent = static_cast<std::int64_t>(info.tcpi_bytes_sent);
    record.bytesRetrans = static_cast<std::int64_t>(info.tcpi_bytes_retrans);
  }
  return record;
}

}  // namespace tallowmere::devserver
