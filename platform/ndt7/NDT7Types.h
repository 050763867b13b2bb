#pragma once
// What an ndt7 speed test reports: the two subtests, who measured, and the measurement records as
// the ndt7 protocol (version 0.11) defines them. Every field of a record may be missing.
#include <cstdint>
#include <optional>
#include <string>

namespace platform::ndt7 {

enum class NDT7TestKind { download, upload };
enum class NDT7MeasurementOrigin { client, server };

// Application-level figures: microseconds since the subtest began and bytes moved by then.
struct NDT7AppInfo {
  std::optional<std::int64_t> elapsedTime;
  std::optional<std::int64_t> numBytes;
  bool operator==(const NDT7AppInfo&) const = default;
};

// The server's kernel TCP_INFO figures (times in microseconds, counts in bytes).
struct NDT7TCPInfo {
  std::optional<std::int64_t> busyTime;
  std::optional<std::int64_t> bytesAcked;
  std::optional<std::int64_t> bytesReceived;
  std::optional<std::int64_t> bytesSent;
  std::optional<std::int64_t> bytesRetrans;
  std::optional<std::int64_t> elapsedTime;
  std::optional<std::int64_t> minRTT;
  std::optional<std::int64_t> rtt;
  std::optional<std::int64_t> rttVar;
  std::optional<std::int64_t> rWndLimited;
  std::optional<std::int64_t> sndBufLimited;
  bool operator==(const NDT7TCPInfo&) const = default;
};

// TCP BBR's figures, where the server's kernel has them.
struct NDT7BBRInfo {
  std::optional<std::int64_t> bw;  // bits per second
  std::optional<std::int64_t> minRTT;
  std::optional<std::int64_t> pacingGain;
  std::optional<std::int64_t> cwndGain;
  std::optional<std::int64_t> elapsedTime;
  bool operator==(const NDT7BBRInfo&) const = default;
};

struct NDT7ConnectionInfo {
  std::optional<std::string> client;  // "address:port"
  std::optional<std::string> server;
  std::optional<std::string> uuid;
  bool operator==(const NDT7ConnectionInfo&) const = default;
};

struct NDT7Measurement {
  std::optional<NDT7AppInfo> appInfo;
  std::optional<NDT7BBRInfo> bbrInfo;
  std::optional<NDT7ConnectionInfo> connectionInfo;
  std::optional<NDT7MeasurementOrigin> origin;
  std::optional<NDT7TestKind> test;
  std::optional<NDT7TCPInfo> tcpInfo;
  bool operator==(const NDT7Measurement&) const = default;

  // Reads a measurement message leniently: a member that is missing or of the wrong type is
  // absent; text that is not a JSON object gives nullopt.
  static std::optional<NDT7Measurement> fromJSON(const std::string& text);
  // The message form ("AppInfo", "TCPInfo", ... with the protocol's member names), without the
  // members that are absent.
  std::string toJSON() const;
};

// "download" / "upload"; "client" / "server".
const char* name(NDT7TestKind kind);
const char* name(NDT7MeasurementOrigin origin);

}  // namespace platform::ndt7
