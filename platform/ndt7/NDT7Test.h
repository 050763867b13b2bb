#pragma once
// An ndt7 speed test (download, then upload) against the server the Locate service names.
//
//   auto test = std::make_shared<NDT7Test>(NDT7Settings());
//   test->setDelegate(screen);               // held weakly
//   test->startTest(true, true, [](std::optional<platform::Error> error) { ... });
//   test->cancel();                          // any thread, any number of times; closes at once
//   test->settings().currentServer           // the chosen server, once Locate answered
//
// Every delegate call and the completion run on the main queue. Delegate calls, in order: for
// each requested subtest test(kind, true), its measurements (the client's own every
// timeouts.measurement seconds, and the server's), error(kind, error) if it fails, test(kind,
// false). An error in either subtest (or in Locate) ends the run. No delegate call runs after
// cancel() has returned. The completion runs exactly once: without an error after a clean run;
// with the first error when one came before any cancel(); else with an error whose description
// holds "test cancelled".
#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Error.h"
#include "platform/ndt7/NDT7Settings.h"
#include "platform/ndt7/NDT7Types.h"

namespace platform::ndt7 {

// The error domain of the client and its codes.
inline constexpr const char* NDT7ErrorDomain = "net.measurementlab.ndt.v7";
enum class NDT7ErrorCode {
  cancelled = 1,
  locateFailed,  // Locate unreachable, not 200, or its answer unreadable
  noServer,      // Locate has no capacity (204 or no results)
  insecureURL,   // ws or http to a host other than this machine, or a URL we can't use
  connectFailed,
  tlsFailed,        // handshake failed: untrusted certificate, wrong host name, ...
  handshakeFailed,  // the WebSocket upgrade was refused or lacked the ndt7 sub-protocol
  timedOut,         // no progress within timeouts.ioTimeout
  transferFailed,   // the connection failed during a subtest
  alreadyStarted,
};

class NDT7TestInteraction {
 public:
  virtual ~NDT7TestInteraction() = default;
  virtual void test(NDT7TestKind kind, bool running) = 0;
  virtual void measurement(NDT7MeasurementOrigin origin, NDT7TestKind kind,
                           const NDT7Measurement& measurement) = 0;
  virtual void error(NDT7TestKind kind, const Error& error) = 0;
};

class NDT7Test {
 public:
  using Completion = std::function<void(std::optional<Error>)>;

  explicit NDT7Test(NDT7Settings settings);
  // Cancels a running test and waits for its network thread to end.
  ~NDT7Test();
  NDT7Test(const NDT7Test&) = delete;
  NDT7Test& operator=(const NDT7Test&) = delete;

  void setDelegate(std::weak_ptr<NDT7TestInteraction> delegate);
  // Read and written on the main queue only.
  NDT7Settings& settings();

  // Runs the requested subtests on a thread of the test's own. A second start completes at once
  // with alreadyStarted.
  void startTest(bool download, bool upload, Completion completion);
  void cancel();

  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

// The error of a given code, with a description for people.
Error makeNDT7Error(NDT7ErrorCode code, const std::string& detail = {});

}  // namespace platform::ndt7
