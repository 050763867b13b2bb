#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvina {

struct FileSystemSpace {
  int64_t total = 0;
  int64_t free = 0;
};

// Where the device probes read the host: /proc and /sys below a root folder ("/" on the host) and
// file-system sizes through statvfs. Tests point both at fixtures.
class ProbeSources {
 public:
  using FileSystemQuery =
      std::function<std::optional<FileSystemSpace>(const std::filesystem::path&)>;

  static std::filesystem::path root();
  static void setRootForTesting(std::optional<std::filesystem::path> root);
  static void setFileSystemQueryForTesting(FileSystemQuery query);

  // The contents of `relative` below the root, or nothing when it can't be read.
  static std::optional<std::string> read(std::string_view relative);
  // The first line of that file without surrounding blanks.
  static std::optional<std::string> readLine(std::string_view relative);
  // Entry names of a folder below the root, sorted; empty when it can't be listed.
  static std::vector<std::string> list(std::string_view relative);
  // Size and space available to the app of the file system holding `path`.
  static std::optional<FileSystemSpace> fileSystemSpace(const std::filesystem::path& path);
};

// "Key:   value kB" lines (as in /proc/meminfo and /proc/self/status): the number after the key.
std::optional<uint64_t> procField(std::string_view text, std::string_view key);

}  // namespace corvina
