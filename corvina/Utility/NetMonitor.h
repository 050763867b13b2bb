#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "platform/net/NWPathMonitor.h"

namespace corvina {

// The kind of interface a network path goes over.
enum class ConnectionType { wifi, ethernet, cellular, unknown };

// "wifi", "ethernet", "cellular", "unknown".
std::string_view rawValue(ConnectionType type);
// The case of exactly that raw value (case-sensitive).
std::optional<ConnectionType> connectionTypeFromRawValue(std::string_view raw);

// Told each time the network path turns out unsatisfied, on the monitor's thread.
class NetworkChange {
 public:
  virtual ~NetworkChange() = default;
  virtual void networkNotReachable() = 0;
};

// The framework's one watcher of the device's network path: whether it is usable now and over
// what, and a listener told of every loss.
class NetMonitor {
 public:
  static NetMonitor& shared();

  // Installs the path handler (again); the monitor itself runs from the first use of shared().
  void startMonitoring();
  // Stops the platform monitor for good.
  void stopMonitoring();
  static ConnectionType checkConnectionTypeForPath(const platform::net::NWPath& path);

  // Written by the path handler, read anywhere.
  bool netOn() const { return netOn_.load(); }
  void setNetOn(bool on) { netOn_.store(on); }
  ConnectionType connType() const { return connType_.load(); }
  void setConnType(ConnectionType type) { connType_.store(type); }

  // Held strongly until replaced.
  std::shared_ptr<NetworkChange> delegate() const;
  void setDelegate(std::shared_ptr<NetworkChange> delegate);

  // Starts over with a fresh monitor over `source` (the machine's own when empty): net on,
  // Wi-Fi, no listener.
  static void resetForTesting(std::unique_ptr<platform::net::NWPathSource> source);

 private:
  explicit NetMonitor(std::unique_ptr<platform::net::NWPathSource> source);
  void handle(const platform::net::NWPath& path);

  std::unique_ptr<platform::net::NWPathMonitor> monitor_;
  std::atomic<bool> netOn_ = true;
  std::atomic<ConnectionType> connType_ = ConnectionType::wifi;
  mutable std::mutex delegateMutex_;
  std::shared_ptr<NetworkChange> delegate_;
};

}  // namespace corvina
