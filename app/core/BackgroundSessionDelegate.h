#pragma once

#include <optional>

#include "platform/foundation/Error.h"
#include "platform/json/JsonFwd.h"

namespace tallowmere {

// Hears the one outcome of a BackgroundSession, on that session's own thread.
class BackgroundSessionDelegate {
 public:
  virtual ~BackgroundSessionDelegate() = default;

  // An answer read as JSON (any status), or a 200/201 answer handed on as text.
  virtual void successResult(int statusCode, const platform::json::Value& json) = 0;
  // No usable answer: status 0 when no HTTP answer came at all.
  virtual void failureResult(int statusCode, const std::optional<platform::json::Value>& json,
                             const std::optional<platform::Error>& error) = 0;
};

}  // namespace tallowmere
