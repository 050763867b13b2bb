#pragma once

#include <optional>
#include <string>

#include "platform/json/JsonFwd.h"

namespace platform::json {

// A request body as compact JSON; nothing for values JSON can't carry (text that is no UTF-8,
// numbers that aren't finite).
std::optional<std::string> encodedJSONBody(const platform::json::Value& parameters);

}  // namespace platform::json
