#include "platform/net/ReachabilityMonitor.h"

#include <net/if.h>

#include <fstream>
#include <sstream>

namespace platform::net {
namespace {

constexpr int kLoopbackType = 772;  // ARPHRD_LOOPBACK
constexpr int kRawIpType = 519;     // ARPHRD_RAWIP, used by cellular modems

std::string firstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

bool isPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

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

bool isCellular(const std::string& name, const std::filesystem::path& folder) {
  if (name.starts_with("wwan")) return true;
  std::ifstream uevent(folder / "uevent");
  for (std::string line; std::getline(uevent, line);) {
    if (line == "DEVTYPE=wwan") return true;
  }
  return firstLine(folder / "type") == std::to_string(kRawIpType);
}

}  // namespace

ReachabilityStatus reachabilityOf(const std::vector<std::string>& defaultRouteInterfaces,
                                  const std::filesystem::path& sysClassNet) {
  bool cellular = false;
  for (const auto& name : defaultRouteInterfaces) {
    if (!isPlainName(name)) continue;
    const auto folder = sysClassNet / name;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) continue;
    if (firstLine(folder / "type") == std::to_string(kLoopbackType) || !isUp(folder)) continue;
    if (!isCellular(name, folder)) return ReachabilityStatus::reachableEthernetOrWiFi;
    cellular = true;
  }
  return cellular ? ReachabilityStatus::reachableCellular : ReachabilityStatus::notReachable;
}

bool hasCellularLinkUp(const std::filesystem::path& sysClassNet) {
  std::error_code error;
  for (std::filesystem::directory_iterator entry(sysClassNet, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    const auto& folder = entry->path();
    if (firstLine(folder / "type") == std::to_string(kLoopbackType)) continue;
    if (isUp(folder) && isCellular(name, folder)) return true;
  }
  return false;
}

}  // namespace platform::net
