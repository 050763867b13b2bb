#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tallowmere {

// The kind of a recent search; stored as its raw text.
enum class RecentSearchType { unit, customer, customerUnit, cycleCount, barcode };

std::string_view rawValue(RecentSearchType type);
// nullopt for a text that names no kind.
std::optional<RecentSearchType> recentSearchTypeFromRawValue(std::string_view raw);

// A recent search as the app passes it around.
struct RecentSearchResult {
  std::string userId;
  // "" for a customer search.
  std::string unitNo;
  std::string barcodeNo;
  // "" for a unit search.
  std::string customerId;
  // When the search was made or last refreshed.
  std::chrono::system_clock::time_point createdOn;
  RecentSearchType recentSearchType = RecentSearchType::unit;
  // "true" when the unit or customer searched is kept offline, else "false".
  std::string isOffline = "false";
};

}  // namespace tallowmere
