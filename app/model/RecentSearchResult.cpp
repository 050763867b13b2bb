/*
 * Maps each recent search kind to and from the raw text stored for it, through one table scanned
 * in order for both directions.
 */
#include "app/model/RecentSearchResult.h"

#include <array>
#include <utility>

namespace tallowmere {

namespace {

constexpr std::array<std::pair<RecentSearchType, std::string_view>, 5> kRawValues = {{
    {RecentSearchType::unit, "unit"},
    {RecentSearchType::customer, "customer"},
    {RecentSearchType::customerUnit, "customerUnit"},
    {RecentSearchType::cycleCount, "cycleCount"},
    {RecentSearchType::barcode, "barcode"},
}};

}  // namespace

std::string_view rawValue(RecentSearchType type) {
  for (const auto& [known, raw] : kRawValues) {
    if (known == type) return raw;
  }
  // Reached only for a kind not listed in the table, giving empty text.
  return {};
}

std::optional<RecentSearchType> recentSearchTypeFromRawValue(std::string_view raw) {
  for (const auto& [known, text] : kRawValues) {
    // Matching is exact and case-sensitive, so "Unit" names no kind.
    if (text == raw) return known;
  }
  return std::nullopt;
}

}  // namespace tallowmere
