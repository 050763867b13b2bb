#pragma once
// Paging of the listed answers: pages count from 1, and the page number travels as text.
#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace tallowmere::devserver {

// The page a "PageNo" text asks for; nullopt unless it is a whole number from 1.
inline std::optional<std::size_t> pageNumber(std::string_view text) {
  std::size_t page = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), page);
  if (failure != std::errc() || end != text.data() + text.size() || page == 0) return std::nullopt;
  return page;
}

// The rows of one page; empty past the last page.
template <typename Row>
std::vector<Row> pageOf(const std::vector<Row>& rows, std::size_t page, std::size_t perPage) {
  if (page - 1 >= (rows.size() + perPage - 1) / perPage) return {};
  const auto first = (page - 1) * perPage;
  const auto last = std::min(rows.size(), first + perPage);
  return std::vector<Row>(rows.begin() + first, rows.begin() + last);
}

}  // namespace tallowmere::devserver
