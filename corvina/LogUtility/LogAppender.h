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

  // Whether `name` names an entry of its folder: not empty, no "/", not "." or "..".
  static bool isPlainFileName(std::string_view name);
  // Whether `relative` stays below the folder it is joined to: not absolute, no "..".
  static bool staysInside(const std::filesystem::path& relative);

  // Appends `data` to `file` whole, creating it (0600) when missing: a write cut short is
  // continued, and a failed one is taken back, so no part of `data` stays. Returns the
  // failure's description, or nothing on success. The caller holds lock().
  static std::optional<std::string> append(const std::filesystem::path& file,
                                           std::string_view data);
};

}  // namespace corvina
