/*
 * Maps each search criterion to the text the server configuration and stored searches use, maps
 * that text back, and gives the letters shown on the criterion's symbol.
 */
#include "app/search/SearchCriteriaOptions.h"

namespace tallowmere {

// No two criteria share a raw value, so the reverse lookup below finds at most one criterion.
std::string_view rawValue(SearchCriteriaOptions criterion) {
  switch (criterion) {
    case SearchCriteriaOptions::unitNo:
      return "UnitNumber";
    case SearchCriteriaOptions::serialNo:
      return "SerialNumber";
    case SearchCriteriaOptions::scanSerialNo:
      return "Scan Serial Number";
    case SearchCriteriaOptions::customerName:
      return "Customer";
    case SearchCriteriaOptions::ProductCategories:
      return "ProductCategories";
    case SearchCriteriaOptions::Manufacturer:
      return "Manufacturer";
    case SearchCriteriaOptions::Model:
      return "Model";
    case SearchCriteriaOptions::ProductLine:
      return "ProductLine";
    case SearchCriteriaOptions::barcodeScan:
      return "Barcode";
  }
  return "";
}

// A linear search over the nine criteria in declaration order: "Model" gives Model, while "model",
// or "Barcode" with a trailing space, gives nullopt.
std::optional<SearchCriteriaOptions> searchCriteriaOptionFromRawValue(std::string_view raw) {
  for (const auto criterion : allSearchCriteriaOptions) {
    if (rawValue(criterion) == raw) return criterion;
  }
  return std::nullopt;
}

std::string_view symbolText(SearchCriteriaOptions criterion) {
  switch (criterion) {
    case SearchCriteriaOptions::unitNo:
      return "U";
    case SearchCriteriaOptions::serialNo:
      return "S";
    case SearchCriteriaOptions::scanSerialNo:
    case SearchCriteriaOptions::barcodeScan:
      return "B";
    case SearchCriteriaOptions::customerName:
      return "C";
    case SearchCriteriaOptions::ProductCategories:
      return "PC";
    case SearchCriteriaOptions::Manufacturer:
      return "MF";
    case SearchCriteriaOptions::Model:
      return "M";
    case SearchCriteriaOptions::ProductLine:
      return "PL";
  }
  return "";
}

}  // namespace tallowmere
