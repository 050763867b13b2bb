/*
 * Pins the exact text the pretty JSON writer gives for a parsed or built value. Keys are sorted by
 * raw bytes, each level is indented two spaces, " : " separates key and value, and no newline
 * follows the closing bracket. Strings escape quotes, backslashes, slashes and every byte below
 * 0x20. Other bytes, UTF-8 included, pass through as they are.
 */
#include <gtest/gtest.h>

#include "platform/json/Json.h"
#include "platform/text/PrettyJson.h"

using platform::json::Value;
using platform::text::prettyJson;

namespace {

TEST(PrettyJsonTest, WritesAnErrorEntryByteForByte) {
  Value entry = {
      {"Screen", "Home/Main"},
      {"Description", "say \"hi\" \\ tab\there\nbell\x07 unit\x1f"},
      {"Line_No", "12"},
      {"Function", "café ✓ naïve"},
      {std::string(61, '*'), "2024-Mar-05 14:03:27 +0000"},
  };
  EXPECT_EQ(
      prettyJson(entry),
      "{\n"
      "  \"" +
          std::string(61, '*') +
          "\" : \"2024-Mar-05 14:03:27 +0000\",\n"
          "  \"Description\" : \"say \\\"hi\\\" \\\\ tab\\there\\nbell\\u0007 unit\\u001f\",\n"
          "  \"Function\" : \"café ✓ naïve\",\n"
          "  \"Line_No\" : \"12\",\n"
          "  \"Screen\" : \"Home\\/Main\"\n"
          "}");
}

TEST(PrettyJsonTest, EscapesEveryControlCharacter) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // Only bytes below 0x20 are escaped, so 0x7f and the three-byte UTF-8 sequence are expected
  // unchanged.
  const Case cases[] = {
      {"\b", "\"\\b\""},        {"\f", "\"\\f\""},
      {"\n", "\"\\n\""},        {"\r", "\"\\r\""},
      {"\t", "\"\\t\""},        {std::string(1, '\0'), "\"\\u0000\""},
      {"\x1b", "\"\\u001b\""},  {"\x7f", "\"\x7f\""},
      {"a/b/", "\"a\\/b\\/\""}, {"\xe2\x82\xac", "\"\xe2\x82\xac\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(prettyJson(Value::array({c.text})), "[\n  " + c.expected + "\n]");
}

TEST(PrettyJsonTest, IndentsNestedContainersAndWritesScalars) {
  Value value = Value::parse(R"({
    "b": [1, "x", {"z": null, "a": true}],
    "a": {},
    "c": [],
    "d": 1.5, "e": 1.0, "f": -3, "g": false, "h": 18446744073709551615
  })");
  // Empty containers still open and close on separate lines with an empty line between them. The
  // double 1.0 is written as 1, and the largest unsigned 64-bit value keeps all its digits.
  EXPECT_EQ(prettyJson(value),
            "{\n"
            "  \"a\" : {\n"
            "\n"
            "  },\n"
            "  \"b\" : [\n"
            "    1,\n"
            "    \"x\",\n"
            "    {\n"
            "      \"a\" : true,\n"
            "      \"z\" : null\n"
            "    }\n"
            "  ],\n"
            "  \"c\" : [\n"
            "\n"
            "  ],\n"
            "  \"d\" : 1.5,\n"
            "  \"e\" : 1,\n"
            "  \"f\" : -3,\n"
            "  \"g\" : false,\n"
            "  \"h\" : 18446744073709551615\n"
            "}");
}

TEST(PrettyJsonTest, EmptyContainersAtTopLevelAndEntriesRunTogether) {
  EXPECT_EQ(prettyJson(Value::object()), "{\n\n}");
  EXPECT_EQ(prettyJson(Value::array()), "[\n\n]");
  Value entry = {{"k", "v"}};
  // With no trailing newline, two entries written back to back touch at "}{".
  EXPECT_EQ(prettyJson(entry) + prettyJson(entry), "{\n  \"k\" : \"v\"\n}{\n  \"k\" : \"v\"\n}");
}

TEST(PrettyJsonTest, KeysSortByTheirBytes) {
  // Byte order puts uppercase before '_', '_' before lowercase, and the two-byte é after all
  // ASCII.
  Value value = {{"b", 1}, {"B", 2}, {"a", 3}, {"_", 4}, {"\xc3\xa9", 5}, {"*", 6}};
  EXPECT_EQ(prettyJson(value),
            "{\n  \"*\" : 6,\n  \"B\" : 2,\n  \"_\" : 4,\n  \"a\" : 3,\n  \"b\" : 1,\n"
            "  \"\xc3\xa9\" : 5\n}");
}

TEST(PrettyJsonTest, NonFiniteNumbersWriteNull) {
  Value value = Value::array(
      {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()});
  EXPECT_EQ(prettyJson(value), "[\n  null,\n  null\n]");
}

}  // namespace
