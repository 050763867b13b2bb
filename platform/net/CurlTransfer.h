#pragma once

#include "platform/net/HTTPRequest.h"
#include "platform/net/SessionOutcome.h"
#include "platform/net/SessionTimeouts.h"

namespace platform::net {

// Runs one HTTP exchange over libcurl on the calling thread and returns what it gave. TLS peers
// and host names are verified, redirects are not followed, only http and https are spoken.
TransferResult performTransfer(const HTTPRequest& request, const SessionTimeouts& timeouts);

}  // namespace platform::net
