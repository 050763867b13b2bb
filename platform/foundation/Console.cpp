#include "platform/foundation/Console.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace platform::console {
namespace {

std::mutex& consoleMutex() {
  static std::mutex mutex;
  return mutex;
}

std::function<void(std::string_view)>& capture() {
  static std::function<void(std::string_view)> hook;
  return hook;
}

}  // namespace

void print(std::string_view line) {
  std::lock_guard lock(consoleMutex());
  if (capture()) {
    capture()(line);
    return;
  }
  std::string whole(line);
  whole += '\n';
  std::fwrite(whole.data(), 1, whole.size(), stdout);
  std::fflush(stdout);
}

void setCaptureForTesting(std::function<void(std::string_view)> hook) {
  std::lock_guard lock(consoleMutex());
  capture() = std::move(hook);
}

}  // namespace platform::console
