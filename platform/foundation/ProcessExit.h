#pragma once

#include <functional>

namespace platform {

// Ends the process with `status`: standard streams are flushed, and shared objects are not torn
// down under threads that may still use them (as the program's own end does). A handler set for
// tests is called instead, and the caller goes on.
void exitProcess(int status);
// nullptr restores the real exit.
void setExitHandlerForTesting(std::function<void(int status)> handler);

}  // namespace platform
