#pragma once

#include <functional>

namespace platform {

// Ends the process with `status` (std::exit: files are flushed, static objects destroyed). A
// handler set for tests is called instead, and the caller goes on.
void exitProcess(int status);
// nullptr restores the real exit.
void setExitHandlerForTesting(std::function<void(int status)> handler);

}  // namespace platform
