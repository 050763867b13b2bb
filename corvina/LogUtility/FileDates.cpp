/*
 * Reads an entry's birth time through Linux statx without following a symbolic link. Where the
 * file system records no birth time, it falls back to the modification time.
 */
#include "corvina/LogUtility/FileDates.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace corvina {
namespace {

std::chrono::system_clock::time_point toTimePoint(const struct statx_timestamp& stamp) {
  // Seconds and nanoseconds are summed before the cast, which truncates toward zero when the
  // clock's tick is coarser than a nanosecond.
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::seconds(stamp.tv_sec) + std::chrono::nanoseconds(stamp.tv_nsec)));
}

}  // namespace

std::optional<std::chrono::system_clock::time_point> creationDate(
    const std::filesystem::path& entry) {
  struct statx info {};
  if (::statx(AT_FDCWD, entry.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME, &info) !=
      0) {
    return std::nullopt;
  }
  // stx_mask tells which of the requested fields statx actually filled.
  if (info.stx_mask & STATX_BTIME) return toTimePoint(info.stx_btime);
  return toTimePoint(info.stx_mtime);
}

}  // namespace corvina
