#pragma once

namespace corvina {

// Memory figures in bytes, read from /proc on the caller's thread.
class Memory {
 public:
  struct ApplicationUsage {
    double used = 0;   // this process's resident size; 0 when it can't be read
    double total = 0;  // the host's physical memory
  };
  struct SystemUsage {
    double free = 0;
    double active = 0;
    double inactive = 0;
    double wired = 0;
    double compressed = 0;
    double total = 0;
  };

  static ApplicationUsage applicationUsage();
  // Page states mapped from /proc/meminfo; all 0 but the total when it can't be read.
  static SystemUsage systemUsage();
};

}  // namespace corvina
