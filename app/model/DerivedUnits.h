#pragma once
// What configuration rows and rental lines share: three unit fields the server does not send,
// and the looked-up unit's row shown first.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace tallowmere {

struct DerivedUnits {
  std::string baseUnit;
  std::string parentUnit;
  std::string oldParentUnit;
};

// `kind` is the row's equipment type (a line's item type), `unit` its unit (a line's stock
// number) and `tradeInMark` its trade-in text; only the text "1" marks a trade-in.
DerivedUnits deriveUnits(std::string_view kind, std::string_view unit, std::string_view tradeInMark,
                         std::string_view sentParentUnit, std::string_view sentOldUnitNo);

// Sets a row's derived units from its own fields; `parentUnit` is replaced for a model row.
template <class Row>
void applyDerivedUnits(Row& row, std::string_view kind, std::string_view unit,
                       std::string_view tradeInMark) {
  DerivedUnits derived = deriveUnits(kind, unit, tradeInMark, row.parentUnit, row.oldUnitNo);
  row.baseUnit = std::move(derived.baseUnit);
  row.parentUnit = std::move(derived.parentUnit);
  row.oldParentUnit = std::move(derived.oldParentUnit);
}

// Moves the first row whose `unit` equals `lookedUp` to the front; the others keep their order.
template <class Row>
void moveLookedUpUnitFirst(std::vector<Row>& rows, std::string Row::*unit,
                           std::string_view lookedUp) {
  const auto match =
      std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.*unit == lookedUp; });
  if (match != rows.end()) std::rotate(rows.begin(), match, match + 1);
}

}  // namespace tallowmere
