#pragma once

#include <nlohmann/json.hpp>  // the outcome holds its answer value
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Error.h"
#include "platform/json/JsonFwd.h"

namespace platform::net {

// What one transfer gave, before it is judged.
struct TransferResult {
  std::optional<int> httpStatus;       // present once a status line arrived
  std::optional<std::string> body;     // the whole answer; absent when it could not be read
  std::optional<Error> transferError;  // present when the transfer failed
};

// The one outcome a request session reports: a success (with an answer value) or a failure
// (with an optional answer value and an optional error), plus the journey line the session
// writes for it, empty when it writes none.
struct SessionOutcome {
  bool success = false;
  int statusCode = 0;
  std::optional<json::Value> json;
  std::optional<Error> error;
  std::string journeyLine;

  // Judges a transfer:
  // - an HTTP answer whose body is a JSON object or array: success with the parsed document,
  //   whatever the status;
  // - 200/201 with any other body: success with the body as one JSON text (invalid UTF-8
  //   replaced), or {"success": true} when the body could not be read;
  // - another status with such a body: failure with that status and the read or parse error;
  // - a failed transfer after the status line: failure with the status and the transfer error;
  // - no HTTP answer at all: failure with status 0 and {"ErrorDescription": text}.
  static SessionOutcome of(const TransferResult& transfer, std::string_view errorDescriptionText);
};

}  // namespace platform::net
