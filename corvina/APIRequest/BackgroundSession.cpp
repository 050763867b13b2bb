/*
 * Runs one transfer for one delegate and routes its outcome. start hands the request to the
 * RequestSession with a callback that holds a shared pointer to this session, so the session lives
 * until deliver has run. deliver reads the delegate under the mutex and passes it a success or a
 * failure. It then logs, and didFinishEvents posts the saved completion handler to the main queue,
 * keeping the session alive until that handler has run and been cleared.
 */
#include "corvina/APIRequest/BackgroundSession.h"

#include <nlohmann/json.hpp>

#include "corvina/Utility/Utility.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Console.h"

namespace corvina {
namespace {

// Passed as both timeouts the session is built with.
constexpr std::chrono::seconds kResourceTimeout{60};

}  // namespace

BackgroundSession::BackgroundSession(std::string sessionIdentifier)
    : session_(std::move(sessionIdentifier),
               platform::net::SessionTimeouts{kResourceTimeout, kResourceTimeout}) {}

BackgroundSession::~BackgroundSession() { Utility::textPrint("BackgroundSession deinit"); }

std::shared_ptr<BackgroundSessionDelegate> BackgroundSession::backgroundSessionDelegate() const {
  std::lock_guard lock(mutex_);
  return delegate_;
}

void BackgroundSession::setBackgroundSessionDelegate(
    std::shared_ptr<BackgroundSessionDelegate> delegate) {
  std::lock_guard lock(mutex_);
  delegate_ = std::move(delegate);
}

void BackgroundSession::start(platform::net::HTTPRequest request) {
  session_.startDownload(std::move(request),
                         [self = shared_from_this()](const platform::net::SessionOutcome& outcome) {
                           self->deliver(outcome);
                         });
}

void BackgroundSession::deliver(const platform::net::SessionOutcome& outcome) {
  // The delegate is copied out under the lock, so a concurrent setBackgroundSessionDelegate can't
  // drop it mid-call. With no delegate the outcome is dropped, but logging and the finish steps
  // still run.
  if (const auto delegate = backgroundSessionDelegate()) {
    if (outcome.success) {
      delegate->successResult(outcome.statusCode, outcome.json.value_or(nullptr));
    } else {
      delegate->failureResult(outcome.statusCode, outcome.json, outcome.error);
    }
  }
  Utility::textPrint("Cleared BackgroundSession");
  // A transfer that broke off after its status line: the error goes to the console in any case.
  if (outcome.statusCode != 0 && outcome.error &&
      outcome.journeyLine.starts_with("Url Session Error didCompleteWithError"))
    platform::console::print(outcome.error->localizedDescription);
  didFinishEvents();
}

void BackgroundSession::didFinishEvents() {
  Utility::textPrint("urlSessionDidFinishEvents");
  // The handler is read and cleared inside the same main-queue block, so it runs once and is then
  // gone.
  platform::dispatch::mainQueue().async([self = shared_from_this()] {
    if (self->savedCompletionHandler) self->savedCompletionHandler();
    self->savedCompletionHandler = nullptr;
  });
}

}  // namespace corvina
