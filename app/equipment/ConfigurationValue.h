#pragma once

#include <optional>
#include <string>

namespace tallowmere {

// The value of the first stored configuration row of `key`: nothing without such a row, an empty
// optional inside when the row has no value.
std::optional<std::optional<std::string>> firstConfigurationValue(const std::string& key);

// The configuration switch `key` is on: its first row's value is "true" exactly.
bool configurationSwitchOn(const std::string& key);

}  // namespace tallowmere
