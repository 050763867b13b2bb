#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace tests {

// A forked process that plays another instance of the app on the test's home: it runs `work`
// (which never returns) until this object goes, however the test ends.
class OtherInstance {
 public:
  explicit OtherInstance(const std::function<void()>& work) : pid_(::fork()) {
    if (pid_ == 0) {
      work();
      _exit(0);
    }
  }
  ~OtherInstance() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  OtherInstance(const OtherInstance&) = delete;
  OtherInstance& operator=(const OtherInstance&) = delete;

  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_;
};

}  // namespace tests
