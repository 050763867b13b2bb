#pragma once

#include <cstdint>
#include <string>

namespace corvina {

// Space of the file system that holds the app home; 0 when it can't be read.
class DiskStatus {
 public:
  static int64_t totalDiskSpaceInBytes();
  // Space the app may still use (blocks reserved for root left out).
  static int64_t freeDiskSpaceInBytes();
  static int64_t usedDiskSpaceInBytes();
  // The byte counts as texts counting in powers of 1024, unit included.
  static std::string totalDiskSpace();
  static std::string freeDiskSpace();
  static std::string usedDiskSpace();
  // Megabytes of 1000 x 1000 bytes with one decimal at most, without the unit name.
  static std::string MBFormatter(int64_t bytes);
};

}  // namespace corvina
