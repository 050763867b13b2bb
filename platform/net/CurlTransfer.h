#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/net/HTTPRequest.h"
#include "platform/net/SessionOutcome.h"
#include "platform/net/SessionTimeouts.h"

namespace platform::net {

// Takes the answer's body piece by piece as it arrives, with the size the answer announced (-1
// when it announced none). Returning false ends the transfer.
using BodySink = std::function<bool(std::string_view piece, std::int64_t expectedTotal)>;
// Asked about once a second and whenever bytes move; true ends the transfer.
using CancelCheck = std::function<bool()>;

// The most an answer kept in memory may hold; far above any real answer, far below what would
// exhaust the process. A longer answer fails the transfer.
inline constexpr std::size_t kMaxAnswerBytes = 16 * 1024 * 1024;

// Runs one HTTP exchange over libcurl on the calling thread and returns what it gave. TLS peers
// and host names are verified, redirects are not followed, only http and https are spoken. With
// a sink the body goes there, and the result's body is empty; without one the body is capped
// at kMaxAnswerBytes.
TransferResult performTransfer(const HTTPRequest& request, const SessionTimeouts& timeouts,
                               const BodySink& sink = {}, const CancelCheck& cancelled = {});

}  // namespace platform::net
