/*
 * Reads the stored AutoCharLimit setting as a whole decimal number, with 1 as the fallback.
 */
#include "app/search/SearchSettings.h"

#include <charconv>

#include "app/equipment/ConfigurationValue.h"

namespace tallowmere {

std::optional<int> decimalInteger(std::string_view text) {
  // from_chars takes a leading '-' but not '+', so one '+' is dropped here and a second one is
  // rejected. "+5" gives 5, while "++5", "5x" and an out-of-range value give nullopt.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  int value = 0;
  const auto* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

int storedAutoCharLimit() {
  const auto value = firstConfigurationValue("AutoCharLimit");
  return value && *value ? decimalInteger(**value).value_or(1) : 1;
}

}  // namespace tallowmere
