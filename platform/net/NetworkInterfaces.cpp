/*
 * Classifies a network interface from its sysfs folder, so the folder can be swapped for a test
 * copy. The name must be a single path component and the folder must exist with the interface up.
 * The kind tests then run in a fixed order: loopback, then cellular, then wifi, then the Ethernet
 * type, else other. Because of that order, an interface with a wireless/ folder and type 1 comes
 * out as wifi, not wiredEthernet.
 */
#include "platform/net/NetworkInterfaces.h"

#include <net/if.h>

#include <fstream>
#include <sstream>

namespace platform::net {
namespace {

constexpr int kEtherType = 1;       // ARPHRD_ETHER
constexpr int kLoopbackType = 772;  // ARPHRD_LOOPBACK
constexpr int kRawIpType = 519;     // ARPHRD_RAWIP, used by cellular modems

// Empty when the file is missing or unreadable, since getline on a failed stream leaves the line
// empty.
std::string firstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// The name is joined onto the folder path, so "..", "." or a slash would point outside the
// interface's own folder.
bool isPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// An empty or unreadable flags file does not rule the interface out; operstate alone decides then.
// With flags, "0x1002" has the IFF_UP bit clear and gives false, while "0x1003" goes on to
// operstate.
bool isUp(const std::filesystem::path& folder) {
  const std::string flags = firstLine(folder / "flags");
  if (!flags.empty()) {
    unsigned long value = 0;
    std::istringstream(flags) >> std::hex >> value;
    if ((value & IFF_UP) == 0) return false;
  }
  // "unknown" is what tunnels and point-to-point links report while they carry traffic.
  const std::string state = firstLine(folder / "operstate");
  return state == "up" || state == "unknown";
}

// Only whole lines match, and a missing uevent file gives false.
bool hasDevType(const std::filesystem::path& folder, const std::string& type) {
  std::ifstream uevent(folder / "uevent");
  for (std::string line; std::getline(uevent, line);) {
    if (line == "DEVTYPE=" + type) return true;
  }
  return false;
}

}  // namespace

std::optional<InterfaceKind> upInterfaceKind(const std::string& name,
                                             const std::filesystem::path& sysClassNet) {
  if (!isPlainName(name)) return std::nullopt;
  const auto folder = sysClassNet / name;
  std::error_code error;
  // The error_code overload makes a missing folder return nothing instead of throwing.
  if (!std::filesystem::is_directory(folder, error) || !isUp(folder)) return std::nullopt;
  const std::string type = firstLine(folder / "type");
  if (type == std::to_string(kLoopbackType)) return InterfaceKind::loopback;
  if (name.starts_with("wwan") || hasDevType(folder, "wwan") || type == std::to_string(kRawIpType))
    return InterfaceKind::cellular;
  if (std::filesystem::is_directory(folder / "wireless", error) || hasDevType(folder, "wlan"))
    return InterfaceKind::wifi;
  if (type == std::to_string(kEtherType)) return InterfaceKind::wiredEthernet;
  return InterfaceKind::other;
}

}  // namespace platform::net
