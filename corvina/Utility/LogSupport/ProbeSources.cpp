/*
 * Reads probe files, directory listings and file-system space relative to a replaceable root, so
 * tests can point the readers at a prepared tree. The root and an optional space query live in one
 * shared Sources guarded by a mutex. Readers copy what they need under the lock and do their I/O
 * without it. procField pulls a number out of "Key: value" text such as /proc/meminfo or
 * /proc/self/status.
 */
#include "corvina/Utility/LogSupport/ProbeSources.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <mutex>
#include <sstream>

namespace corvina {
namespace {

struct Sources {
  std::mutex mutex;
  std::filesystem::path root = "/";
  ProbeSources::FileSystemQuery fileSystemQuery;
};

Sources& sources() {
  // Allocated once and never freed, so no destructor runs for it at exit.
  static Sources* const instance = new Sources();
  return *instance;
}

std::optional<FileSystemSpace> statFileSystem(const std::filesystem::path& path) {
  struct statvfs info {};
  if (::statvfs(path.c_str(), &info) != 0) return std::nullopt;
  // Space is counted in fragment-size units, and free space uses f_bavail, so blocks reserved for
  // root are left out. For example, 1,000,000 blocks of 4096 bytes give 4,096,000,000 bytes.
  const auto unit = static_cast<int64_t>(info.f_frsize);
  return FileSystemSpace{static_cast<int64_t>(info.f_blocks) * unit,
                         static_cast<int64_t>(info.f_bavail) * unit};
}

// Input that is all whitespace or empty gives an empty view.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::filesystem::path ProbeSources::root() {
  std::lock_guard lock(sources().mutex);
  return sources().root;
}

void ProbeSources::setRootForTesting(std::optional<std::filesystem::path> root) {
  std::lock_guard lock(sources().mutex);
  // Passing nullopt restores "/".
  sources().root = root.value_or("/");
}

void ProbeSources::setFileSystemQueryForTesting(FileSystemQuery query) {
  std::lock_guard lock(sources().mutex);
  sources().fileSystemQuery = std::move(query);
}

std::optional<std::string> ProbeSources::read(std::string_view relative) {
  // Paths must be relative: joining an absolute path onto a std::filesystem::path replaces the
  // root instead of appending to it.
  std::ifstream in(root() / relative, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

std::optional<std::string> ProbeSources::readLine(std::string_view relative) {
  auto text = read(relative);
  if (!text) return std::nullopt;
  const std::string_view all(*text);
  return std::string(trimmed(all.substr(0, all.find('\n'))));
}

// Missing directory: empty vector. Iteration stops at the first error and keeps the names gathered
// so far; sorting makes the order stable across calls.
std::vector<std::string> ProbeSources::list(std::string_view relative) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator it(root() / relative, error), end; !error && it != end;
       it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<FileSystemSpace> ProbeSources::fileSystemSpace(const std::filesystem::path& path) {
  FileSystemQuery query;
  {
    std::lock_guard lock(sources().mutex);
    // The query is copied under the lock and called outside it, so a query that itself calls into
    // Sources does not deadlock.
    query = sources().fileSystemQuery;
  }
  return query ? query(path) : statFileSystem(path);
}

// Takes the first line whose text before the colon equals key exactly; later duplicates are
// ignored. from_chars stops at the first non-digit, so "MemTotal:  16318480 kB" gives 16318480. A
// value that does not start with a digit gives nullopt.
std::optional<uint64_t> procField(std::string_view text, std::string_view key) {
  size_t at = 0;
  while (at < text.size()) {
    // The last line may lack a newline; npos is clamped to the text size so that line is still
    // read.
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || line.substr(0, colon) != key) continue;
    const std::string_view value = trimmed(line.substr(colon + 1));
    uint64_t number = 0;
    const auto [next, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc()) return std::nullopt;
    return number;
  }
  return std::nullopt;
}

}  // namespace corvina
