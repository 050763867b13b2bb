#include "platform/ui/URLOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace platform::ui {

bool openURLWithProgram(const std::string& program, const std::string& url) {
  std::string programArgument = program, urlArgument = url;
  char* argv[] = {programArgument.data(), urlArgument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  // Reap it when it ends, without holding up the caller.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace platform::ui
