/*
 * Serialises console output. print holds one mutex while it writes the line and calls the
 * observer, so lines from different threads never interleave and the hooks cannot change mid-line.
 * A capture receives the raw line; only stdout gets the visibleText filtering and the line feed.
 */
#include "platform/foundation/Console.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "platform/text/VisibleText.h"

namespace platform::console {
namespace {

// Function-local statics exist from first use, whatever the order of static initialisation.
std::mutex& consoleMutex() {
  static std::mutex mutex;
  return mutex;
}

std::function<void(std::string_view)>& capture() {
  static std::function<void(std::string_view)> hook;
  return hook;
}

std::function<void(std::string_view)>& observer() {
  static std::function<void(std::string_view)> hook;
  return hook;
}

}  // namespace

void print(std::string_view line) {
  std::lock_guard lock(consoleMutex());
  if (capture()) {
    capture()(line);
  } else {
    std::string whole = text::visibleText(line);
    whole += '\n';
    std::fwrite(whole.data(), 1, whole.size(), stdout);
    std::fflush(stdout);
  }
  // Runs under the console lock with the raw line, so an observer must not print itself.
  if (observer()) observer()(line);
}

void setCaptureForTesting(std::function<void(std::string_view)> hook) {
  std::lock_guard lock(consoleMutex());
  capture() = std::move(hook);
}

void setObserver(std::function<void(std::string_view)> hook) {
  std::lock_guard lock(consoleMutex());
  observer() = std::move(hook);
}

}  // namespace platform::console
