#pragma once

#include <functional>

#include "platform/net/HTTPRequest.h"
#include "platform/net/SessionOutcome.h"

namespace platform::net {

// A one-off request on the shared session: the transfer runs on a thread of its own and the
// completion is called there exactly once, with the raw status and body. False (and no call)
// when no thread can be started.
bool startDataTask(HTTPRequest request, std::function<void(const TransferResult&)> completion);

}  // namespace platform::net
