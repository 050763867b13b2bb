#include "corvina/LogUtility/LogAppender.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace corvina {
namespace {

std::string describe(std::string_view what, const std::filesystem::path& file, int error) {
  return std::string(what) + " \"" + file.string() + "\": " + std::strerror(error);
}

}  // namespace

std::unique_lock<std::mutex> LogAppender::lock() {
  static std::mutex* const mutex = new std::mutex();
  return std::unique_lock(*mutex);
}

bool LogAppender::isPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

bool LogAppender::staysInside(const std::filesystem::path& relative) {
  if (relative.is_absolute()) return false;
  for (const auto& part : relative) {
    if (part == "..") return false;
  }
  return true;
}

std::optional<std::string> LogAppender::append(const std::filesystem::path& file,
                                               std::string_view data) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return describe("Couldn't open", file, errno);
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
    data.remove_prefix(static_cast<size_t>(written));
  }
  // A disk that filled up part way leaves no torn entry behind.
  if (failure && wroteSome && start >= 0) (void)!::ftruncate(fd, start);
  if (::close(fd) != 0 && !failure) failure = describe("Couldn't close", file, errno);
  return failure;
}

}  // namespace corvina
