#pragma once
// The network side of an ndt7 test: Locate, then the subtests, on the calling thread. Kept apart
// from NDT7Test so that only NDT7Run.cpp includes the WebSocket library.
#include <memory>

#include "platform/foundation/Error.h"
#include "platform/ndt7/NDT7Settings.h"
#include "platform/ndt7/NDT7Types.h"

namespace platform::ndt7 {

// What a run reports, from its own thread, in order.
class NDT7RunEvents {
 public:
  virtual ~NDT7RunEvents() = default;
  virtual void serverChosen(const NDT7Server& server) = 0;
  virtual void running(NDT7TestKind kind, bool running) = 0;
  virtual void measured(NDT7MeasurementOrigin origin, NDT7TestKind kind,
                        const NDT7Measurement& measurement) = 0;
  virtual void failed(NDT7TestKind kind, const Error& error) = 0;
};

class NDT7Run {
 public:
  NDT7Run(NDT7Settings settings, NDT7RunEvents& events);
  ~NDT7Run();
  NDT7Run(const NDT7Run&) = delete;
  NDT7Run& operator=(const NDT7Run&) = delete;

  // Runs the requested subtests, once; returns when they are over, failed or stop() was called,
  // with every connection of the run closed.
  void run(bool download, bool upload);
  // Ends run() soon. Safe from any thread, before or during run().
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::ndt7
