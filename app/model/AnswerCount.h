#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace tallowmere {

// The most rows a list of the server's records can mean. A list keeps every record it loads (a
// customer's equipment pages through them all), so a count past this is no real list.
inline constexpr std::int64_t kMostListRows = 1'000'000;

// What a list's count reads as when the answer gives one that is no whole number (a text, 2.5,
// 1e300), and what it stands as when it can't be meant beside the rows its answer carries.
inline constexpr std::int64_t kDamagedRowCount = -1;

// A row count no answer can mean: negative, or more rows than a list can hold (which also keeps
// it clear of the int the table counts rows in).
inline bool isDamagedRowCount(std::int64_t count) { return count < 0 || count > kMostListRows; }

// The same for a count beside the rows of its own answer: fewer than those is damaged too.
inline bool isDamagedRowCount(std::int64_t count, std::size_t rowsCarried) {
  return isDamagedRowCount(count) || static_cast<std::uint64_t>(count) < rowsCarried;
}

// Whether a list's count can't be meant beside the pages that came: it is no count a list can
// have, it is fewer than the rows held, or it runs past where a page that ends the list (one that
// came back empty, or short of a full page) puts the end.
inline bool contradictsPages(std::int64_t count, std::int64_t rowsHeld,
                             std::optional<std::int64_t> pagesEndAt) {
  return isDamagedRowCount(count) || count < rowsHeld || (pagesEndAt && count > *pagesEndAt);
}

// The count a page's answer gives, or kDamagedRowCount when it can't be meant beside its rows.
inline std::int64_t pageRowCount(std::int64_t count, std::size_t rowsCarried) {
  return isDamagedRowCount(count, rowsCarried) ? kDamagedRowCount : count;
}

}  // namespace tallowmere
