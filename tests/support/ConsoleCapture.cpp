/*
 * Installs a capture callback while alive and removes it in the destructor. The mutex guards
 * lines_ because lines can arrive from any thread, and lines() hands back a copy.
 */
#include "tests/support/ConsoleCapture.h"

#include "platform/foundation/Console.h"

namespace tests {

ConsoleCapture::ConsoleCapture() {
  platform::console::setCaptureForTesting([this](std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
  });
}

ConsoleCapture::~ConsoleCapture() { platform::console::setCaptureForTesting({}); }

std::vector<std::string> ConsoleCapture::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

}  // namespace tests
