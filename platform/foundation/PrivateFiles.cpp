/*
 * Error-code versions of folder and file helpers: a folder made with owner-only rights, an atomic
 * replace through a uniquely named part file and a rename, and a whole-file read that goes through
 * readKeptFile.
 */
#include "platform/foundation/PrivateFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/foundation/KeptFile.h"
#include "platform/foundation/UUID.h"

namespace platform {

std::error_code makePrivateFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (std::filesystem::create_directory(folder, ec)) {
    // Rights are set only when this call made the folder; a folder already there keeps its own.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ec);
  }
  // The second !ec catches is_directory failing itself; a non-folder standing there becomes
  // not_a_directory.
  if (!ec && !std::filesystem::is_directory(folder, ec) && !ec) {
    ec = std::make_error_code(std::errc::not_a_directory);
  }
  return ec;
}

std::error_code writeFileAtomically(const std::filesystem::path& file, std::string_view contents) {
  const std::filesystem::path part =
      file.parent_path() / ("." + file.filename().string() + "." + makeUUIDString() + ".part");
  // O_EXCL refuses a part file that is already present instead of writing into it.
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return {errno, std::generic_category()};
  std::error_code ec;
  for (std::size_t written = 0; written < contents.size();) {
    const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ec = {errno, std::generic_category()};
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  if (!ec && ::fsync(fd) != 0) ec = {errno, std::generic_category()};
  if (::close(fd) != 0 && !ec) ec = {errno, std::generic_category()};
  if (!ec) std::filesystem::rename(part, file, ec);
  if (ec) {
    std::error_code ignored;
    // Removal errors are ignored, so the first failure is the one returned.
    std::filesystem::remove(part, ignored);
  }
  return ec;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  auto file = readKeptFile(path);
  if (file.outcome != KeptFile::Outcome::read) return std::nullopt;
  return std::move(file.content);
}

}  // namespace platform
