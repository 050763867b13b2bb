/*
 * Checks that each RecentSearchType turns into its raw text and back. Any text that does not match
 * a raw value exactly gives no type, including a change of case, a trailing space or the empty
 * string.
 */
#include <gtest/gtest.h>

#include "app/model/RecentSearchResult.h"

namespace tallowmere {
namespace {

TEST(RecentSearchTypeTest, RawValuesRoundTripAndUnknownTextsNameNoKind) {
  const std::pair<RecentSearchType, std::string_view> kinds[] = {
      {RecentSearchType::unit, "unit"},
      {RecentSearchType::customer, "customer"},
      {RecentSearchType::customerUnit, "customerUnit"},
      {RecentSearchType::cycleCount, "cycleCount"},
      {RecentSearchType::barcode, "barcode"},
  };
  for (const auto& [type, raw] : kinds) {
    EXPECT_EQ(rawValue(type), raw);
    EXPECT_EQ(recentSearchTypeFromRawValue(raw), type) << raw;
  }
  for (std::string_view unknown : {"", "Unit", "customerunit", "serial", "unit "}) {
    EXPECT_EQ(recentSearchTypeFromRawValue(unknown), std::nullopt) << unknown;
  }
}

}  // namespace
}  // namespace tallowmere
