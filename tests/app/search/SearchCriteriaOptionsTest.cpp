/*
 * Checks the two-way mapping between search criteria and their raw strings. The list of all
 * criteria must hold exactly these nine options in declaration order, and each option must map to
 * its text and back again. Texts that differ from a raw value only by case, spacing, wording or
 * emptiness must name no criterion.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/search/SearchCriteriaOptions.h"

namespace tallowmere {
namespace {

TEST(SearchCriteriaOptions, RawValuesInDeclarationOrder) {
  const std::vector<std::pair<SearchCriteriaOptions, std::string>> expected{
      {SearchCriteriaOptions::unitNo, "UnitNumber"},
      {SearchCriteriaOptions::serialNo, "SerialNumber"},
      {SearchCriteriaOptions::scanSerialNo, "Scan Serial Number"},
      {SearchCriteriaOptions::customerName, "Customer"},
      {SearchCriteriaOptions::ProductCategories, "ProductCategories"},
      {SearchCriteriaOptions::Manufacturer, "Manufacturer"},
      {SearchCriteriaOptions::Model, "Model"},
      {SearchCriteriaOptions::ProductLine, "ProductLine"},
      {SearchCriteriaOptions::barcodeScan, "Barcode"},
  };
  ASSERT_EQ(allSearchCriteriaOptions.size(), expected.size());
  for (std::size_t index = 0; index < expected.size(); ++index) {
    // Streaming the index names the failing position when the order differs.
    EXPECT_EQ(allSearchCriteriaOptions[index], expected[index].first) << index;
    EXPECT_EQ(rawValue(expected[index].first), expected[index].second);
    EXPECT_EQ(searchCriteriaOptionFromRawValue(expected[index].second), expected[index].first);
  }
}

TEST(SearchCriteriaOptions, OnlyExactRawValuesNameACriterion) {
  // Each text is one small step from a real raw value: "Scan Serial Number" is raw but
  // "ScanSerialNumber" is not, and "ProductCategories" is raw but "Product Categories" is not. So
  // the look-up must match exactly, with no folding of case or blanks.
  for (const std::string text : {"unitnumber", "Barcode ", "ScanSerialNumber", "BarcodeScan",
                                 "Product Categories", "customer", ""}) {
    EXPECT_FALSE(searchCriteriaOptionFromRawValue(text).has_value()) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace tallowmere
