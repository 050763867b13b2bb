#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallowmere {

// A whole decimal number with an optional sign and nothing else around it.
std::optional<int> decimalInteger(std::string_view text);

// The stored "AutoCharLimit" when it is a decimal number, else 1.
int storedAutoCharLimit();

}  // namespace tallowmere
