#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace corvina {

// Processor figures of the host and of this process, read from /proc on the caller's thread.
class CPU {
 public:
  // Ticks all processors together spent in each state since the host started.
  struct LoadSample {
    uint64_t user = 0;
    uint64_t system = 0;
    uint64_t idle = 0;
    uint64_t nice = 0;
  };
  // Each share as "<percent> %", or "N/A" when no tick was counted since the previous reading.
  struct Usage {
    std::string system;
    std::string user;
    std::string idle;
    std::string nice;
  };

  // Cores from /proc/cpuinfo; 0 when it can't be read.
  static int physicalCores();
  static int logicalCores();

  // Shares of the ticks counted since the previous call by any caller of the process.
  static Usage systemUsage();
  static std::optional<LoadSample> hostCPULoadInfo();

  // This process's processor use in percent of one processor, summed over its threads.
  static double applicationUsage();

  // The previous reading back to all-zero counters, as at process start.
  static void resetLoadPreviousForTesting();
};

}  // namespace corvina
