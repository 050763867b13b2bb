#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace corvina {

// The one way bytes reach a log file. Every append of the process takes the same lock and the
// file is opened O_APPEND, so two writers never overwrite or split each other's entries.
class LogAppender {
 public:
  static std::unique_lock<std::mutex> lock();

  // Appends `data` to `file`, creating it (0600) when missing. Returns the failure's
  // description, or nothing on success. The caller holds lock().
  // Whether `name` names an entry of its folder: not empty, no "/", not "." or "..".
  static bool isPlainFileName(std::string_view name);
  // Whether `relative` stays below the folder it is joined to: not absolute, no "..".
  static bool staysInside(const std::filesystem::path& relative);

  static std::optional<std::string> append(const std::filesystem::path& file,
                                           std::string_view data);
};

}  // namespace corvina
