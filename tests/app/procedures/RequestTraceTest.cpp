/*
 * Checks the two helpers that turn a request body into trace text: requestLines prints each listed
 * key with its value on its own line, and parametersBlock prints a heading followed by the body as
 * indented JSON. Missing or wrongly typed values print as empty text, false for a flag key and []
 * for a list key, and a body JSON cannot carry prints nothing.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/procedures/RequestTrace.h"

namespace tests {
namespace {

using nlohmann::json;
using tallowmere::TracedKey;
using tallowmere::TracedValue;

TEST(RequestLines, EachKindOfValuePrintsAfterItsKey) {
  // Plain strings are keys of plain values; flag and list keys carry their TracedValue kind.
  const std::vector<TracedKey> keys = {
      "Name",   {"IsAzureAD", TracedValue::flag}, {"Barcode", TracedValue::list}, "PageNo", "Rate",
      "Missing"};
  struct Case {
    const char* name;
    json body;
    std::string lines;
  };
  // Output starts with a newline, and every key gets its line in key order even when absent, the
  // last without a trailing newline; list items are quoted, with their quotes and backslashes
  // escaped.
  const std::vector<Case> cases = {
      {"every value there",
       {{"Name", "O'Neil"},
        {"IsAzureAD", true},
        {"Barcode", {"A1", "say \"hi\"\\"}},
        {"PageNo", 2},
        {"Rate", 1.5}},
       "\nName: O'Neil\nIsAzureAD: true\nBarcode: [\"A1\", \"say \\\"hi\\\"\\\\\"]\nPageNo: 2\n"
       "Rate: 1.5\nMissing: "},
      {"nothing there", json::object(),
       "\nName: \nIsAzureAD: false\nBarcode: []\nPageNo: \nRate: \nMissing: "},
      {"mistyped values",
       {{"Name", {{"nested", 1}}}, {"IsAzureAD", "true"}, {"Barcode", {"A1", 7}}},
       "\nName: \nIsAzureAD: false\nBarcode: []\nPageNo: \nRate: \nMissing: "},
      {"a body that is no object", json::array({"Name"}),
       "\nName: \nIsAzureAD: false\nBarcode: []\nPageNo: \nRate: \nMissing: "},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(tallowmere::requestLines(keys, row.body), row.lines);
  }
  // With no keys only the leading newline is left.
  EXPECT_EQ(tallowmere::requestLines({}, json::object()), "\n");
}

TEST(ParametersBlock, ShowsOnlyAnObjectThatJsonCanCarry) {
  // Keys come out sorted, indented by two spaces with " : " between key and value, and the slash
  // is escaped as \/.
  EXPECT_EQ(tallowmere::parametersBlock("Heading:", json{{"B", "x/y"}, {"A", 1}}),
            "Heading:\n{\n  \"A\" : 1,\n  \"B\" : \"x\\/y\"\n}");
  // An array body, or text that is not valid UTF-8, gives an empty string, heading included.
  EXPECT_EQ(tallowmere::parametersBlock("Heading:", json::array({1})), "");
  EXPECT_EQ(tallowmere::parametersBlock("Heading:", json{{"A", "\xc3"}}), "");
}

}  // namespace
}  // namespace tests
