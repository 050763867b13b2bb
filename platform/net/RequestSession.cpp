#include "platform/net/RequestSession.h"

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/foundation/Clock.h"
#include "platform/net/CurlTransfer.h"

namespace platform::net {
namespace {

// The transfers started and not yet ended, their completions included.
struct TransfersInFlight {
  std::mutex mutex;
  std::condition_variable ended;
  int count = 0;

  void add(int change) {
    std::lock_guard lock(mutex);
    count += change;
    if (count == 0) ended.notify_all();
  }
};

TransfersInFlight& inFlight() {
  // Kept past the end of main: detached transfer threads may still be running then.
  static auto* const transfers = new TransfersInFlight();
  return *transfers;
}

}  // namespace

RequestSession::RequestSession(std::string identifier)
    : RequestSession(identifier, SessionTimeouts::forIdentifier(identifier)) {}

RequestSession::RequestSession(std::string identifier, SessionTimeouts timeouts)
    : identifier_(std::move(identifier)),
      timeouts_(timeouts),
      errorDescriptionText_([] { return std::string("Something went wrong."); }) {}

std::string RequestSession::makeIdentifier(std::string_view qualifiedTypeName) {
  const std::chrono::duration<double, std::milli> sinceEpoch = Clock::now().time_since_epoch();
  return std::string(qualifiedTypeName) + "_" + std::to_string(std::llround(sinceEpoch.count()));
}

void RequestSession::setErrorDescriptionText(TextProvider provider) {
  errorDescriptionText_ = std::move(provider);
}

bool RequestSession::startDownload(HTTPRequest request, Completion completion) {
  if (started_.exchange(true)) return false;
  auto run = [request = std::move(request), timeouts = timeouts_, errorText = errorDescriptionText_,
              completion = std::move(completion)]() mutable {
    const TransferResult transfer = performTransfer(request, timeouts);
    const SessionOutcome outcome = SessionOutcome::of(transfer, errorText());
    completion(outcome);
    completion = nullptr;  // let go of the delegate as soon as it has its answer
    inFlight().add(-1);
  };
  inFlight().add(1);
  try {
    std::thread(std::move(run)).detach();
  } catch (const std::system_error&) {
    inFlight().add(-1);
    return false;  // no thread to be had; the caller learns it here, the completion never runs
  }
  return true;
}

bool RequestSession::waitForTransfersForTesting(std::chrono::milliseconds limit) {
  auto& transfers = inFlight();
  std::unique_lock lock(transfers.mutex);
  return transfers.ended.wait_for(lock, limit, [&] { return transfers.count == 0; });
}

}  // namespace platform::net
