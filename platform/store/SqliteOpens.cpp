#include "platform/store/SqliteOpens.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform::store {
namespace {

// SQLite's own open (its signature), made never to wait: opening a pipe for reading waits for a writer, and a
// read from a pipe or a terminal waits for data.
int openNeverWaiting(const char* path, int flags, int mode) {
  const int fd = ::open(path, flags | O_NONBLOCK | O_NOCTTY, static_cast<mode_t>(mode));
  if (fd < 0) return fd;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) ||
      ::isatty(fd)) {
    ::close(fd);
    errno = ENXIO;
    return -1;
  }
  if ((flags & O_NONBLOCK) == 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

void makeSqliteOpensNeverWait() {
  static const bool installed = [] {
    sqlite3_vfs* const vfs = sqlite3_vfs_find(nullptr);
    return vfs != nullptr && vfs->iVersion >= 3 && vfs->xSetSystemCall != nullptr &&
           vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(
                                                &openNeverWaiting)) == SQLITE_OK;
  }();
  (void)installed;
}

}  // namespace platform::store
