#include "platform/net/RequestSession.h"

#include <chrono>
#include <cmath>
#include <system_error>
#include <thread>

#include "platform/foundation/Clock.h"
#include "platform/net/CurlTransfer.h"

namespace platform::net {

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
  };
  try {
    std::thread(std::move(run)).detach();
  } catch (const std::system_error&) {
    return false;  // no thread to be had; the caller learns it here, the completion never runs
  }
  return true;
}

}  // namespace platform::net
