/*
 * Runs each request on a detached thread of its own with default session timeouts, no sink and no
 * cancellation, and hands the result to the completion on that thread.
 */
#include "platform/net/DataTask.h"

#include <system_error>
#include <thread>
#include <utility>

#include "platform/net/CurlTransfer.h"

namespace platform::net {

bool startDataTask(HTTPRequest request, std::function<void(const TransferResult&)> completion) {
  try {
    std::thread([request = std::move(request), completion = std::move(completion)] {
      completion(performTransfer(request, SessionTimeouts{}));
    }).detach();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace platform::net
