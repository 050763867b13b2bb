#include "devserver/DemoState.h"

#include "devserver/TextMatch.h"

namespace tallowmere::devserver {

Unit* RunState::unit(std::string_view unitNo, std::string_view company) {
  for (auto& unit : units) {
    if (sameTextIgnoringCase(unit.unitNo, unitNo) && (company.empty() || unit.company == company)) {
      return &unit;
    }
  }
  return nullptr;
}

}  // namespace tallowmere::devserver
