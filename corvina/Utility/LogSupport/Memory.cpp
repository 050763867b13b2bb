#include "corvina/Utility/LogSupport/Memory.h"

#include <unistd.h>

#include <optional>
#include <sstream>
#include <string>

#include "corvina/Utility/LogSupport/ProbeSources.h"

namespace corvina {
namespace {

double pageSize() {
  static const double size = static_cast<double>(::sysconf(_SC_PAGESIZE));
  return size;
}

// A /proc/meminfo figure in bytes (the file counts kB), 0 when absent.
double meminfoBytes(const std::string& meminfo, std::string_view key) {
  return static_cast<double>(procField(meminfo, key).value_or(0)) * 1024.0;
}

double physicalMemory() {
  const auto meminfo = ProbeSources::read("proc/meminfo");
  return meminfo ? meminfoBytes(*meminfo, "MemTotal") : 0.0;
}

}  // namespace

Memory::ApplicationUsage Memory::applicationUsage() {
  ApplicationUsage usage{.used = 0, .total = physicalMemory()};
  // statm: size resident shared ... in pages.
  if (const auto statm = ProbeSources::read("proc/self/statm")) {
    std::istringstream in(*statm);
    double size = 0, resident = 0;
    if (in >> size >> resident) usage.used = resident * pageSize();
  }
  return usage;
}

Memory::SystemUsage Memory::systemUsage() {
  const auto meminfo = ProbeSources::read("proc/meminfo");
  if (!meminfo) return SystemUsage();
  const auto bytes = [&](std::string_view key) { return meminfoBytes(*meminfo, key); };
  // Wired memory is what can never be paged out; compressed is what zswap holds.
  return SystemUsage{
      .free = bytes("MemFree"),
      .active = bytes("Active"),
      .inactive = bytes("Inactive"),
      .wired =
          bytes("Unevictable") + bytes("KernelStack") + bytes("PageTables") + bytes("SUnreclaim"),
      .compressed = bytes("Zswap"),
      .total = bytes("MemTotal"),
  };
}

}  // namespace corvina
