#include "app/shell/ScratchFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/foundation/AppHome.h"

namespace tallowmere {
namespace {

int lockRetrying(int descriptor, int operation) {
  int result;
  while ((result = ::flock(descriptor, operation)) != 0 && errno == EINTR) {
  }
  return result;
}

// What an earlier run left in the scratch folder goes, as the phone empties it between
// launches: a report's store copy left by quitting with the mail open holds the user's data.
void emptyScratchFolder() {
  std::error_code error;
  std::vector<std::filesystem::path> leftovers;
  for (const auto& entry :
       std::filesystem::directory_iterator(platform::AppHome::shared().tmp(), error))
    leftovers.push_back(entry.path());
  for (const auto& leftover : leftovers) std::filesystem::remove_all(leftover, error);
}

}  // namespace

void claimScratchFolder() {
  static int held = -1;  // open for the life of the process: closing lets go
  if (held >= 0) ::close(held);
  held = -1;
  const auto lockFile = platform::AppHome::shared().root() / "tmp.lock";
  const int descriptor =
      ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  // Without the lock no one can tell who uses the folder: it is left as it is.
  if (descriptor < 0) return;
  if (lockRetrying(descriptor, LOCK_EX | LOCK_NB) == 0) emptyScratchFolder();
  // Waits only while another launch empties the folder.
  if (lockRetrying(descriptor, LOCK_SH) != 0) {
    ::close(descriptor);
    return;
  }
  held = descriptor;
}

}  // namespace tallowmere
