#include "platform/foundation/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

FileLock::FileLock(const std::filesystem::path& lockFile, Mode mode) {
  // Whatever stands in its place, the open never waits: only the lock does.
  const int descriptor = ::open(
      lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0600);
  if (descriptor < 0) return;
  const int operation = mode == Mode::exclusive ? LOCK_EX : LOCK_SH;
  int result;
  while ((result = ::flock(descriptor, operation)) != 0 && errno == EINTR) {
  }
  if (result != 0) {
    ::close(descriptor);
    return;
  }
  descriptor_ = descriptor;
}

FileLock::~FileLock() {
  if (descriptor_ >= 0) ::close(descriptor_);  // closing releases the lock
}

}  // namespace platform
