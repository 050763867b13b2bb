#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/procedures/ProcedureDescription.h"
#include "platform/json/JsonFwd.h"

namespace tallowmere {

// The request lines of a trace record: a line break, then "Key: value" per traced key, joined
// by line breaks.
std::string requestLines(const std::vector<TracedKey>& keys, const platform::json::Value& body);

// The heading, a line break and the body as pretty JSON; empty when the body is no object or its
// text is no UTF-8.
std::string parametersBlock(std::string_view heading, const platform::json::Value& body);

}  // namespace tallowmere
