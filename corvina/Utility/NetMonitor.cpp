/*
 * Keeps one process-wide NetMonitor behind a mutex-guarded pointer, wraps the platform path
 * monitor, and maps connection types to and from their text names. The platform monitor starts
 * when a NetMonitor is built, but path updates reach handle() only after startMonitoring()
 * installs the handler. handle() stores reachability and interface kind in atomics, then calls the
 * delegate, copied out under its own mutex, when the path is unsatisfied. resetForTesting cancels
 * the current monitor and installs a fresh instance in the pointer.
 */
#include "corvina/Utility/NetMonitor.h"

#include <array>
#include <utility>

namespace corvina {
namespace {

namespace net = platform::net;

// One table serves both lookups, so rawValue and connectionTypeFromRawValue stay inverse; each
// scan stops at its first match.
constexpr std::array<std::pair<ConnectionType, std::string_view>, 4> kRawValues{{
    {ConnectionType::wifi, "wifi"},
    {ConnectionType::ethernet, "ethernet"},
    {ConnectionType::cellular, "cellular"},
    {ConnectionType::unknown, "unknown"},
}};

// Built on first call, so any caller, even during static initialisation, sees a null pointer until
// shared() fills it.
NetMonitor*& instance() {
  static NetMonitor* shared = nullptr;
  return shared;
}

std::mutex& instanceMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

std::string_view rawValue(ConnectionType type) {
  for (const auto& [value, raw] : kRawValues) {
    if (value == type) return raw;
  }
  // Reached only for a value outside the table, such as an integer cast to ConnectionType.
  return "unknown";
}

std::optional<ConnectionType> connectionTypeFromRawValue(std::string_view raw) {
  for (const auto& [value, text] : kRawValues) {
    if (text == raw) return value;
  }
  return std::nullopt;
}

NetMonitor& NetMonitor::shared() {
  // The lock makes concurrent first calls create exactly one instance.
  std::lock_guard lock(instanceMutex());
  // Never freed: the path thread may still report while the process ends.
  if (!instance()) instance() = new NetMonitor(net::NWPathSource::system());
  return *instance();
}

void NetMonitor::resetForTesting(std::unique_ptr<net::NWPathSource> source) {
  std::lock_guard lock(instanceMutex());
  // Cancelling keeps the old monitor from reporting into an instance that is no longer the shared
  // one.
  if (instance()) instance()->monitor_->cancel();
  // The old instance is left behind on purpose: screens may still hold a reference to it.
  instance() = new NetMonitor(source ? std::move(source) : net::NWPathSource::system());
}

NetMonitor::NetMonitor(std::unique_ptr<net::NWPathSource> source)
    : monitor_(std::make_unique<net::NWPathMonitor>(std::move(source))) {
  // netOn_ and connType_ keep their defaults, true and wifi, until handle() first runs.
  monitor_->start();
}

void NetMonitor::startMonitoring() {
  // Captures this raw; nothing here deletes a NetMonitor, so the pointer stays valid for the
  // handler.
  monitor_->setPathUpdateHandler([this](const net::NWPath& path) { handle(path); });
}

void NetMonitor::stopMonitoring() { monitor_->cancel(); }

// Checked in this order: a path that uses both Wi-Fi and cellular counts as wifi.
ConnectionType NetMonitor::checkConnectionTypeForPath(const net::NWPath& path) {
  if (path.usesInterfaceType(net::InterfaceKind::wifi)) return ConnectionType::wifi;
  if (path.usesInterfaceType(net::InterfaceKind::wiredEthernet)) return ConnectionType::ethernet;
  if (path.usesInterfaceType(net::InterfaceKind::cellular)) return ConnectionType::cellular;
  return ConnectionType::unknown;
}

std::shared_ptr<NetworkChange> NetMonitor::delegate() const {
  // Hands out a copy of the shared pointer, so a listener in use survives a concurrent
  // setDelegate.
  std::lock_guard lock(delegateMutex_);
  return delegate_;
}

void NetMonitor::setDelegate(std::shared_ptr<NetworkChange> delegate) {
  std::lock_guard lock(delegateMutex_);
  delegate_ = std::move(delegate);
}

void NetMonitor::handle(const net::NWPath& path) {
  netOn_ = path.status == net::NWPath::Status::satisfied;
  connType_ = checkConnectionTypeForPath(path);
  // Any status other than satisfied clears netOn_, but only unsatisfied notifies the listener;
  // other statuses update the fields silently.
  if (path.status != net::NWPath::Status::unsatisfied) return;
  if (auto listener = delegate()) listener->networkNotReachable();
}

}  // namespace corvina
