#pragma once
// The pretty JSON form of the log files: keys sorted, two-space indent, `"key" : value`,
// "/" written "\/", control characters escaped, other text as UTF-8, no trailing line feed.
// Empty containers come out as "{\n\n}" and "[\n\n]".
#include <string>

#include "platform/json/JsonFwd.h"

namespace platform::text {

std::string prettyJson(const json::Value& value);

}  // namespace platform::text
