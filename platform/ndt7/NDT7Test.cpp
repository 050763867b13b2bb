/*
 * Runs an NDT7Run on a thread of its own and relays the run's events to a weakly held delegate on
 * the main queue. Shared is owned jointly by NDT7Test, the worker and each queued block, so queued
 * calls stay valid after the test object is gone. startTest creates the run under the mutex and
 * starts the worker. cancel sets the flag and stops the run, and the destructor cancels and joins
 * the worker. The completion is queued once, with the first error, a cancellation error or
 * nothing.
 */
#include "platform/ndt7/NDT7Test.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/dispatch/MainQueue.h"
#include "platform/ndt7/NDT7Run.h"

namespace platform::ndt7 {

// The run's thread calls these NDT7RunEvents overrides directly, and shared_from_this keeps the
// object alive inside queued blocks.
struct NDT7Test::Shared : NDT7RunEvents, std::enable_shared_from_this<Shared> {
  NDT7Settings settings;
  std::weak_ptr<NDT7TestInteraction> delegate;  // main queue only

  // Atomic, so the worker, queued blocks and cancel() on any thread can read it without the mutex.
  std::atomic<bool> cancelled{false};
  // Held while a delegate call runs, so that cancel() from another thread returns only after it.
  std::mutex delivering;

  std::mutex mutex;  // guards the members below
  std::optional<Error> firstError;
  std::unique_ptr<NDT7Run> run;
  std::thread worker;
  bool started = false;

  // Runs `call` with the delegate on the main queue unless cancelled by then.
  template <typename Call>
  void deliver(Call call) {
    dispatch::mainQueue().async([self = shared_from_this(), call = std::move(call)] {
      // Checking cancelled and calling the delegate under this lock means a cancel() that locks
      // afterwards returns only after this call, and later blocks see the flag and skip.
      std::lock_guard lock(self->delivering);
      if (self->cancelled) return;
      if (auto delegate = self->delegate.lock()) call(*delegate);
    });
  }

  void serverChosen(const NDT7Server& server) override {
    // This is not gated by cancelled, so currentServer is set even after cancel(); it is written
    // on the main queue, as settings() requires.
    dispatch::mainQueue().async(
        [self = shared_from_this(), server] { self->settings.currentServer = server; });
  }
  void running(NDT7TestKind kind, bool running) override {
    deliver([kind, running](NDT7TestInteraction& delegate) { delegate.test(kind, running); });
  }
  void measured(NDT7MeasurementOrigin origin, NDT7TestKind kind,
                const NDT7Measurement& measurement) override {
    deliver([origin, kind, measurement](NDT7TestInteraction& delegate) {
      delegate.measurement(origin, kind, measurement);
    });
  }
  void failed(NDT7TestKind kind, const Error& error) override {
    {
      std::lock_guard lock(mutex);
      // Only an error that came before any cancel becomes the outcome; later errors are still
      // queued, but the delegate skips them once cancelled.
      if (!cancelled && !firstError) firstError = error;
    }
    deliver([kind, error](NDT7TestInteraction& delegate) { delegate.error(kind, error); });
  }

  std::optional<Error> outcome() {
    std::lock_guard lock(mutex);
    if (firstError) return firstError;
    // This is checked after firstError, so a failure that came before cancel wins over the
    // cancellation.
    if (cancelled) return makeNDT7Error(NDT7ErrorCode::cancelled);
    return std::nullopt;
  }
};

Error makeNDT7Error(NDT7ErrorCode code, const std::string& detail) {
  static const std::map<NDT7ErrorCode, const char*> descriptions = {
      {NDT7ErrorCode::cancelled, "The ndt7 test cancelled"},
      {NDT7ErrorCode::locateFailed, "The ndt7 server could not be located"},
      {NDT7ErrorCode::noServer, "No ndt7 server is available"},
      {NDT7ErrorCode::insecureURL, "The ndt7 server's address can't be used safely"},
      {NDT7ErrorCode::connectFailed, "The ndt7 server could not be reached"},
      {NDT7ErrorCode::tlsFailed, "The ndt7 server's identity could not be verified"},
      {NDT7ErrorCode::handshakeFailed, "The ndt7 server refused the test"},
      {NDT7ErrorCode::timedOut, "The ndt7 test timed out"},
      {NDT7ErrorCode::transferFailed, "The ndt7 test's connection failed"},
      {NDT7ErrorCode::alreadyStarted, "The ndt7 test has already been started"},
  };
  // Example: transferFailed with the detail "reset" gives code 9 and a userInfo reason of "reset".
  Error error{NDT7ErrorDomain, static_cast<std::int64_t>(code), descriptions.at(code), {}};
  if (!detail.empty()) error.userInfo["reason"] = detail;
  return error;
}

NDT7Test::NDT7Test(NDT7Settings settings) : shared_(std::make_shared<Shared>()) {
  shared_->settings = std::move(settings);
}

NDT7Test::~NDT7Test() {
  cancel();
  // The worker is moved out under the mutex and joined after the lock is released, because the
  // worker's outcome() takes the same mutex.
  std::thread worker;
  {
    std::lock_guard lock(shared_->mutex);
    worker = std::move(shared_->worker);
  }
  if (worker.joinable()) worker.join();
}

void NDT7Test::setDelegate(std::weak_ptr<NDT7TestInteraction> delegate) {
  shared_->delegate = std::move(delegate);
}

NDT7Settings& NDT7Test::settings() { return shared_->settings; }

void NDT7Test::startTest(bool download, bool upload, Completion completion) {
  // The completion always goes through the main queue, even for alreadyStarted.
  auto finish = [shared = shared_, completion = std::move(completion)](std::optional<Error> error) {
    dispatch::mainQueue().async([completion, error] {
      if (completion) completion(error);
    });
  };
  std::lock_guard lock(shared_->mutex);
  if (shared_->started) {
    finish(makeNDT7Error(NDT7ErrorCode::alreadyStarted));
    return;
  }
  shared_->started = true;
  // The run gets a copy of the settings as they are now, with *shared_ as its event sink.
  shared_->run = std::make_unique<NDT7Run>(shared_->settings, *shared_);
  // A cancel() before startTest found no run to stop, so the flag is checked here and the new run
  // ends soon after it starts.
  if (shared_->cancelled) shared_->run->stop();
  // The worker holds shared, keeping the run and the settings alive for as long as it runs.
  shared_->worker = std::thread([shared = shared_, finish, download, upload] {
    shared->run->run(download, upload);
    finish(shared->outcome());
  });
}

void NDT7Test::cancel() {
  // The flag is set before the mutex is taken, so a startTest holding the mutex either sees it or
  // has created the run that the next step stops.
  shared_->cancelled = true;
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->run) shared_->run->stop();
  }
  // A delegate call that another thread's cancel() races with finishes before cancel() returns.
  if (!dispatch::isMainThread()) std::lock_guard wait(shared_->delivering);
}

}  // namespace platform::ndt7
