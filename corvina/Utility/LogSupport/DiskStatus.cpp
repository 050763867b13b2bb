/*
 * Reports the space of the file system that holds the app home, through
 * ProbeSources::fileSystemSpace, and formats the byte counts with the platform text helpers. Every
 * call queries afresh, and a failed query counts as 0 bytes.
 */
#include "corvina/Utility/LogSupport/DiskStatus.h"

#include "corvina/Utility/LogSupport/ProbeSources.h"
#include "platform/foundation/AppHome.h"
#include "platform/text/NumberText.h"

namespace corvina {
namespace {

// A failed query falls back to a default FileSystemSpace, so callers see zeros instead of an
// error.
FileSystemSpace homeSpace() {
  return ProbeSources::fileSystemSpace(platform::AppHome::shared().root())
      .value_or(FileSystemSpace());
}

}  // namespace

int64_t DiskStatus::totalDiskSpaceInBytes() { return homeSpace().total; }

int64_t DiskStatus::freeDiskSpaceInBytes() { return homeSpace().free; }

// Makes two separate queries, so on a busy disk the total and the free figure can come from
// different moments.
int64_t DiskStatus::usedDiskSpaceInBytes() {
  return totalDiskSpaceInBytes() - freeDiskSpaceInBytes();
}

std::string DiskStatus::totalDiskSpace() {
  return platform::text::byteCountString(totalDiskSpaceInBytes());
}

std::string DiskStatus::freeDiskSpace() {
  return platform::text::byteCountString(freeDiskSpaceInBytes());
}

std::string DiskStatus::usedDiskSpace() {
  return platform::text::byteCountString(usedDiskSpaceInBytes());
}

// Divides by 1,000,000 and rounds to one decimal. For example, 2,345,678 bytes gives 2.345678,
// which rounds to 2.3.
std::string DiskStatus::MBFormatter(int64_t bytes) {
  return platform::text::decimalText(
      platform::text::rounded(static_cast<double>(bytes) / 1'000'000.0, 1));
}

}  // namespace corvina
