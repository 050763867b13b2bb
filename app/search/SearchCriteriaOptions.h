#pragma once
#include <array>
#include <optional>
#include <string_view>

namespace tallowmere {

// The criteria of the equipment search. The case names keep their mixed capitals; the raw values
// are the texts the server configuration ("DefaultSearch") and the stored searches use.
enum class SearchCriteriaOptions {
  unitNo,
  serialNo,
  scanSerialNo,
  customerName,
  ProductCategories,
  Manufacturer,
  Model,
  ProductLine,
  barcodeScan,
};

// Every criterion in declaration order.
inline constexpr std::array<SearchCriteriaOptions, 9> allSearchCriteriaOptions{
    SearchCriteriaOptions::unitNo,
    SearchCriteriaOptions::serialNo,
    SearchCriteriaOptions::scanSerialNo,
    SearchCriteriaOptions::customerName,
    SearchCriteriaOptions::ProductCategories,
    SearchCriteriaOptions::Manufacturer,
    SearchCriteriaOptions::Model,
    SearchCriteriaOptions::ProductLine,
    SearchCriteriaOptions::barcodeScan,
};

std::string_view rawValue(SearchCriteriaOptions criterion);
// Matches the nine raw values exactly, letter case included; any other text names no criterion.
std::optional<SearchCriteriaOptions> searchCriteriaOptionFromRawValue(std::string_view raw);
// The letters on the criterion's round symbol; a scanned serial shows the barcode's "B".
std::string_view symbolText(SearchCriteriaOptions criterion);

}  // namespace tallowmere
