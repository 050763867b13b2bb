#pragma once
// Light header for code that only names JSON values; include platform/json/Json.h to use them.
#include <nlohmann/json_fwd.hpp>

namespace platform::json {

using Value = nlohmann::json;

}  // namespace platform::json
