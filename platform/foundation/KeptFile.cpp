#include "platform/foundation/KeptFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace platform {
namespace {

using Outcome = KeptFile::Outcome;

Outcome openingFailure(int error) {
  return error == ENOENT || error == ENOTDIR ? Outcome::missing : Outcome::failed;
}

// Reads what `fd` holds, never more than `limit` bytes.
KeptFile readAll(int fd, std::size_t limit) {
  std::string content;
  char chunk[1 << 16];
  for (;;) {
    const ssize_t count = ::read(fd, chunk, sizeof chunk);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return {Outcome::failed, {}};
    if (count == 0) break;
    if (content.size() + static_cast<std::size_t>(count) > limit) return {Outcome::tooLarge, {}};
    content.append(chunk, static_cast<std::size_t>(count));
  }
  return {Outcome::read, std::move(content)};
}

}  // namespace

bool isNotAFile(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

KeptFile readKeptFile(const std::filesystem::path& path, std::size_t limit) {
  // Told apart before opening: opening a device may do something, and a pipe may block.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {openingFailure(errno), {}};
  // A folder in the way is no damaged file: writing there fails, and nothing is lost.
  if (S_ISDIR(info.st_mode)) return {Outcome::failed, {}};
  if (!S_ISREG(info.st_mode)) return {Outcome::notAFile, {}};
  if (static_cast<std::uintmax_t>(info.st_size) > limit) return {Outcome::tooLarge, {}};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return {openingFailure(errno), {}};
  // It may have been replaced since: what is open counts.
  KeptFile file;
  if (::fstat(fd, &info) != 0) {
    file.outcome = Outcome::failed;
  } else if (!S_ISREG(info.st_mode)) {
    file.outcome = Outcome::notAFile;
  } else {
    file = readAll(fd, limit);
  }
  ::close(fd);
  return file;
}

}  // namespace platform
