#pragma once

namespace platform {

// The program's run loop: run() pumps the main queue on the calling thread (which becomes the
// main thread) until stop() is called, from any thread or from a task on the main queue.
class Application {
 public:
  static void run();
  static void stop();
};

}  // namespace platform
