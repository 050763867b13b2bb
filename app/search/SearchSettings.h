#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallowmere {

// The value of the first stored configuration row of `key` (empty when the row has none);
// nothing without a row.
std::optional<std::string> firstConfigurationValue(const std::string& key);

// A whole decimal number with an optional sign and nothing else around it.
std::optional<int> decimalInteger(std::string_view text);

// The stored "AutoCharLimit" when it is a decimal number, else 1.
int storedAutoCharLimit();

}  // namespace tallowmere
