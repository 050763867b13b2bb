#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform::net {

enum class InterfaceKind { wifi, wiredEthernet, cellular, loopback, other };

// What an interface is, judged from a sysfs class folder laid out as /sys/class/net (type,
// uevent, wireless/); nothing when the interface is down or unknown there.
std::optional<InterfaceKind> upInterfaceKind(const std::string& name,
                                             const std::filesystem::path& sysClassNet);

}  // namespace platform::net
