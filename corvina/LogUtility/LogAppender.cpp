/*
 * Serialises log appends with one process-wide mutex, and checks names and relative paths before
 * they are joined to a folder.
 */
#include "corvina/LogUtility/LogAppender.h"

#include "platform/foundation/WholeAppend.h"

namespace corvina {

std::unique_lock<std::mutex> LogAppender::lock() {
  static std::mutex* const mutex = new std::mutex();
  return std::unique_lock(*mutex);
}

// Example: "a.txt" passes; "", ".", "..", "a/b" and names holding a NUL byte fail.
bool LogAppender::isPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

bool LogAppender::staysInside(const std::filesystem::path& relative) {
  if (relative.is_absolute()) return false;
  for (const auto& part : relative) {
    // Only whole ".." parts count, so "..a" passes while "a/../b" fails.
    if (part == "..") return false;
  }
  return true;
}

std::optional<std::string> LogAppender::append(const std::filesystem::path& file,
                                               std::string_view data) {
  return platform::appendWhole(file, data);
}

}  // namespace corvina
