/*
 * Starts and stops the program's run loop by pumping or stopping the process-wide main queue.
 */
#include "platform/dispatch/Application.h"

#include "platform/dispatch/MainQueue.h"

namespace platform {

void Application::run() { dispatch::mainQueue().run(); }

void Application::stop() { dispatch::mainQueue().stop(); }

}  // namespace platform
