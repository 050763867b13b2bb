#include "platform/foundation/WholeAppend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/foundation/DamagedFile.h"
#include "platform/foundation/KeptFile.h"

namespace platform {

namespace {

std::string describe(std::string_view what, const std::filesystem::path& file,
                     std::string_view reason) {
  return std::string(what) + " \"" + file.string() + "\": " + std::string(reason);
}

std::string describe(std::string_view what, const std::filesystem::path& file, int error) {
  return describe(what, file, std::strerror(error));
}

}  // namespace

std::optional<std::string> appendWhole(const std::filesystem::path& file, std::string_view data) {
  // A pipe or a device in the file's place could hold the open or the write for good.
  if (isNotAFile(file)) keepDamagedFileAside(file, "file");
  const int fd =
      ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600);
  if (fd < 0) return describe("Couldn't open", file, errno);
  // One may have been put there since: what is open counts.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return describe("Couldn't open", file, "not a regular file");
  }
  const off_t start = ::lseek(fd, 0, SEEK_END);
  std::optional<std::string> failure;
  bool wroteSome = false;
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      failure = describe("Couldn't write", file, errno);
      break;
    }
    wroteSome = wroteSome || written > 0;
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  // A disk that filled up part way leaves no torn entry behind.
  if (failure && wroteSome && start >= 0) (void)!::ftruncate(fd, start);
  if (::close(fd) != 0 && !failure) failure = describe("Couldn't close", file, errno);
  return failure;
}

}  // namespace platform
