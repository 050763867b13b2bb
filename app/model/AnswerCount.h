#pragma once

#include <cstdint>

namespace tallowmere {

// The most rows a list of the server's records can mean. A list keeps every record it loads (a
// customer's equipment pages through them all), so a count past this is no real list.
inline constexpr std::int64_t kMostListRows = 1'000'000;

// A row count no answer can mean: negative, or more rows than a list can hold (which also keeps
// it clear of the int the table counts rows in).
inline bool isDamagedRowCount(std::int64_t count) { return count < 0 || count > kMostListRows; }

}  // namespace tallowmere
