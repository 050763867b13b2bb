/*
 * Computes the base, parent and old parent unit of a configuration row or rental line from its
 * kind, unit and trade-in mark.
 */
#include "app/model/DerivedUnits.h"

namespace tallowmere {

namespace {

// The kinds are plain ASCII words, so ASCII folding compares them as a full case fold would.
std::string lowerCased(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

DerivedUnits deriveUnits(std::string_view kind, std::string_view unit, std::string_view tradeInMark,
                         std::string_view sentParentUnit, std::string_view sentOldUnitNo) {
  const std::string lowerKind = lowerCased(kind);
  DerivedUnits derived;
  if (lowerKind == "model") {
    derived.baseUnit = unit;
    derived.parentUnit = unit;
  } else {
    derived.parentUnit = sentParentUnit;
  }
  if (tradeInMark != "1") return derived;
  if (derived.baseUnit == unit) derived.oldParentUnit = sentOldUnitNo;
  // Example: kind "Attachment", unit "U2", mark "1", sent parent "" and sent old "O2" give base
  // "", parent "" and old parent "O2". With a sent parent of "P", the old parent stays empty.
  const bool partOfAnother = lowerKind == "attachment" || lowerKind == "component";
  if (partOfAnother && derived.parentUnit.empty() && derived.oldParentUnit.empty()) {
    derived.oldParentUnit = sentOldUnitNo;
  }
  return derived;
}

}  // namespace tallowmere
