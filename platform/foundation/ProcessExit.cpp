/*
 * Ends the process through std::_Exit after flushing C++ and C output, unless a test handler is
 * set.
 */
#include "platform/foundation/ProcessExit.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>

namespace platform {

namespace {

struct ExitHandler {
  std::mutex mutex;
  std::function<void(int)> handler;
};

ExitHandler& exitHandler() {
  static ExitHandler shared;
  return shared;
}

}  // namespace

void exitProcess(int status) {
  std::function<void(int)> handler;
  {
    std::lock_guard lock(exitHandler().mutex);
    // Copied out so the handler runs unlocked and may itself reset the handler.
    handler = exitHandler().handler;
  }
  if (handler) {
    handler(status);
    return;
  }
  std::cout.flush();
  std::cerr.flush();
  // _Exit need not flush streams, so every C output stream is flushed here.
  std::fflush(nullptr);
  std::_Exit(status);
}

void setExitHandlerForTesting(std::function<void(int status)> handler) {
  std::lock_guard lock(exitHandler().mutex);
  exitHandler().handler = std::move(handler);
}

}  // namespace platform
