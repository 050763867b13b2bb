/*
 * Tests the platform JSON wrapper. Parsing accepts only an object or array at the top level, never
 * throws, and refuses nesting beyond a depth limit. Keyed readers on a sample object return
 * defaults when the value doesn't fit, while the holds checks are strict about the stored type.
 * Container readers and textForm give empty values when the type doesn't match.
 */
#include <gtest/gtest.h>

#include "platform/json/Json.h"

namespace json = platform::json;
using json::Value;

namespace {

TEST(JsonTest, ParsesOnlyObjectsAndArraysAtTopLevel) {
  struct Case {
    std::string text;
    bool accepted;
  };
  const Case cases[] = {
      {"{}", true},
      {"[]", true},
      {"  {\"a\": [1, {\"b\": null}]}\n", true},
      {"[1, \"x\", true]", true},
      {"\"text\"", false},
      {"42", false},
      {"true", false},
      {"null", false},
      {"", false},
      {"{", false},
      {"{\"a\": 1} trailing", false},
      {"{\"a\": 1,}", false},
      {"[\"\xff\"]", false},  // not UTF-8
      {"<html>Service Unavailable</html>", false},
  };
  for (const auto& c : cases) {
    std::optional<Value> parsed;
    // parse reports failure as an empty optional rather than by throwing, even for invalid UTF-8
    // or an HTML error page.
    EXPECT_NO_THROW(parsed = json::parse(c.text)) << c.text;
    EXPECT_EQ(parsed.has_value(), c.accepted) << c.text;
  }
  EXPECT_EQ(json::parse("{\"a\": [1, 2]}"), (Value{{"a", {1, 2}}}));
}

TEST(JsonTest, RefusesTextNestedDeeperThanTheLimit) {
  constexpr int kMaxNesting = 256;  // the reader's limit
  // nested(3) gives "[[[]]]". The inner text goes between the innermost brackets.
  const auto nested = [](int depth, std::string inner = "") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
  };
  EXPECT_TRUE(json::parse(nested(kMaxNesting)));
  EXPECT_FALSE(json::parse(nested(kMaxNesting + 1)));
  EXPECT_FALSE(json::parse(nested(100'000)));
  // Brackets inside strings, escaped quotes included, are text, not nesting.
  const std::string text = "\"\\\"" + std::string(1000, '[') + "\"";
  EXPECT_TRUE(json::parse(nested(kMaxNesting, text)));
  EXPECT_FALSE(json::parse(nested(kMaxNesting + 1, text)));
}

// "big" is larger than any int64_t, "huge" is far beyond any integer, and "whole" is a whole
// number written with a decimal point.
const Value sample = Value::parse(R"({
  "s": "text", "digits": "42", "i": 42, "neg": -7, "big": 18446744073709551615,
  "f": 2.5, "whole": 3.0, "huge": 1e300, "t": true, "o": {"k": 1}, "a": [1], "n": null
})");

// For each key: the expected string, integer, number and boolean reads, then the expected result
// of each holds check.
struct ReadCase {
  const char* key;
  std::string string;
  int64_t integer;
  double number;
  bool boolean;
  bool holdsString, holdsNumber, holdsInteger, holdsBool, holdsObject, holdsArray;
};

TEST(JsonTest, TypedReadsAreLenientAndHoldsChecksAreStrict) {
  const ReadCase cases[] = {
      {"s", "text", 0, 0, false, true, false, false, false, false, false},
      {"digits", "42", 0, 0, false, true, false, false, false, false, false},
      {"i", "", 42, 42, false, false, true, true, false, false, false},
      {"neg", "", -7, -7, false, false, true, true, false, false, false},
      {"big", "", 0, 18446744073709551615.0, false, false, true, false, false, false, false},
      {"f", "", 0, 2.5, false, false, true, false, false, false, false},
      {"whole", "", 3, 3, false, false, true, true, false, false, false},
      {"huge", "", 0, 1e300, false, false, true, false, false, false, false},
      {"t", "", 0, 0, true, false, false, false, true, false, false},
      {"o", "", 0, 0, false, false, false, false, false, true, false},
      {"a", "", 0, 0, false, false, false, false, false, false, true},
      {"n", "", 0, 0, false, false, false, false, false, false, false},
      {"missing", "", 0, 0, false, false, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(json::string(sample, c.key), c.string);
    EXPECT_EQ(json::integer(sample, c.key), c.integer);
    EXPECT_EQ(json::number(sample, c.key), c.number);
    EXPECT_EQ(json::boolean(sample, c.key), c.boolean);
    EXPECT_EQ(json::holdsString(sample, c.key), c.holdsString);
    EXPECT_EQ(json::holdsNumber(sample, c.key), c.holdsNumber);
    EXPECT_EQ(json::holdsInteger(sample, c.key), c.holdsInteger);
    EXPECT_EQ(json::holdsBool(sample, c.key), c.holdsBool);
    EXPECT_EQ(json::holdsObject(sample, c.key), c.holdsObject);
    EXPECT_EQ(json::holdsArray(sample, c.key), c.holdsArray);
  }
}

TEST(JsonTest, ContainerReadsGiveEmptyContainersOfTheirOwnType) {
  EXPECT_EQ(json::object(sample, "o"), (Value{{"k", 1}}));
  EXPECT_EQ(json::array(sample, "a"), Value::array({1}));
  // Asking for an object where an array is stored gives an empty object, not the array.
  EXPECT_EQ(json::object(sample, "a"), Value::object());
  EXPECT_EQ(json::array(sample, "o"), Value::array());
  EXPECT_EQ(json::array(sample, "missing"), Value::array());
  EXPECT_TRUE(json::object(sample, "s").is_object());
}

TEST(JsonTest, ReadsOnSomethingOtherThanAnObjectGiveEmptyValues) {
  // Keyed reads on an array, a string, null or a number give the same defaults as a missing key.
  for (const Value& notObject : {Value::array({1}), Value("s"), Value(), Value(3)}) {
    EXPECT_EQ(json::string(notObject, "s"), "");
    EXPECT_EQ(json::integer(notObject, "0"), 0);
    EXPECT_FALSE(json::holdsNumber(notObject, "0"));
    EXPECT_TRUE(json::object(notObject, "o").is_object());
  }
}

TEST(JsonTest, TextFormOfSingleValues) {
  struct Case {
    Value value;
    std::string expected;
  };
  // Strings appear as they are, numbers in their shortest form (3.0 gives "3"), booleans as words,
  // and null and containers as "".
  const Case cases[] = {
      {"abc", "abc"},
      {"", ""},
      {42, "42"},
      {-7, "-7"},
      {18446744073709551615ULL, "18446744073709551615"},
      {2.5, "2.5"},
      {3.0, "3"},
      {true, "true"},
      {false, "false"},
      {nullptr, ""},
      {Value::array({1}), ""},
      {Value::object(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(json::textForm(c.value), c.expected) << c.value.dump();
}

}  // namespace
