// No answer, however malformed, makes a record parser throw or crash; the same parsers the fuzz
// targets run (fuzz/RecordFuzzing.h), here over fixed hostile inputs and seeded random answers.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/model/LoginDetails.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/RecordFuzzing.h"
#include "platform/json/Json.h"
#include "tests/support/TempHome.h"

namespace tallowmere {
namespace {

using platform::json::Value;

class HostileInputTest : public ::testing::Test {
 protected:
  // Runs both parser families over one value, and a failure shows at most 200 characters of its
  // dump.
  static void readWithEveryParser(const Value& value) {
    EXPECT_NO_THROW(fuzzing::readWithDictionaryParsers(value)) << value.dump().substr(0, 200);
    EXPECT_NO_THROW(fuzzing::readWithReaderParsers(value)) << value.dump().substr(0, 200);
  }

  tests::TempHome home;
};

std::string repeated(const std::string& part, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += part;
  return text;
}

TEST_F(HostileInputTest, MalformedAndExtremeTextsAreReadWithoutFailing) {
  // Nesting 100000 deep, in arrays and in objects, must be read without failing, as must a flat
  // list of 20001 entries.
  const int depth = 100000;
  // Includes truncated and trailing-garbage JSON, an HTML page, a NUL inside a string that the
  // explicit length of 19 keeps, invalid UTF-8, and numbers beyond double and 64-bit integer
  // range.
  const std::string texts[] = {
      "",
      "{",
      "[1, 2",
      "{\"userId\": }",
      "{\"userId\": 1} garbage",
      "<html>503 Service Unavailable</html>",
      std::string("{\"userName\": \"a\0b\"}", 19),
      "{\"userName\": \"\xff\xfe\"}",
      repeated("[", depth) + repeated("]", depth),
      repeated("{\"value\":", depth) + "{}" + repeated("}", depth),
      "{\"equipmentConfList\": [" + repeated("{\"unitNo\": \"U\"},", 20000) + "{}]}",
      R"({"userId": 1e400, "roleId": -1e400, "count": 18446744073709551616,
          "pageNo": -9223372036854775809, "totalCount": 9223372036854775808})",
      R"({"roleMenuId": 4294967296, "parentId": -2147483649, "activityNo": 1e-400})",
      R"([{"configurationId": 1.7976931348623157e308}, {"activityNo": -0.0}])",
      R"({"rentalOrderHeader": [], "rentalOrderLines": [{"activityInfo": [[], 1, null]}]})",
  };
  for (const auto& text : texts) {
    // Each text goes in as raw bytes, to both parser families.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    EXPECT_NO_THROW(fuzzing::readFuzzInput(bytes, text.size(), fuzzing::readWithDictionaryParsers))
        << text.substr(0, 80);
    EXPECT_NO_THROW(fuzzing::readFuzzInput(bytes, text.size(), fuzzing::readWithReaderParsers))
        << text.substr(0, 80);
  }
}

TEST_F(HostileInputTest, NumbersBeyondTheirFieldGiveTheDefault) {
  // A userId past the signed 64-bit range and a roleId of 1e19 both read as 0, and a number where
  // count expects text reads as empty.
  const LoginDetails user(
      *platform::json::parse(R"({"userId": 9223372036854775808, "roleId": 1e19, "count": 1})"));
  EXPECT_EQ(user.userId, 0);
  EXPECT_EQ(user.roleId, 0);
  EXPECT_EQ(user.count, "");
}

// Answers built at random from the keys the parsers read, with values of every JSON type, nested
// a few levels. Seeded, so every run reads the same answers.
class RandomAnswers {
 public:
  explicit RandomAnswers(unsigned seed) : random_(seed) {}

  Value next(int depth = 0) {
    // Below depth 4 all nine cases can be picked; from depth 4 pick(6) reaches only cases 0 to 5,
    // leaves and the empty object, so a roll of 7 there cannot happen and nesting stops after four
    // levels.
    switch (pick(depth < 4 ? 9 : 6)) {
      case 0:
        return nullptr;
      case 1:
        return pick(2) == 1;
      case 2:
        return kNumbers[pick(std::size(kNumbers))];
      case 3:
        return kTexts[pick(std::size(kTexts))];
      case 4:
        // mt19937 yields values from 0 to 2^32-1, so subtracting 2^31 gives a signed value from
        // -2^31 to 2^31-1.
        return static_cast<std::int64_t>(random_()) - (1LL << 31);
      case 5:
        return Value::object();
      case 6:
      case 7: {
        Value object = Value::object();
        // Up to five entries; a repeated key overwrites the earlier one, so the object may hold
        // fewer.
        for (int i = pick(6); i > 0; --i) object[kKeys[pick(std::size(kKeys))]] = next(depth + 1);
        return object;
      }
      default: {
        Value array = Value::array();
        // Up to four elements, each built one level deeper.
        for (int i = pick(5); i > 0; --i) array.push_back(next(depth + 1));
        return array;
      }
    }
  }

 private:
  // Draws from 0 to bound-1 by the remainder of the generator's output.
  int pick(std::size_t bound) { return static_cast<int>(random_() % bound); }

  // Keys the record parsers read, so random objects often land on real fields with the wrong type.
  static constexpr const char* kKeys[] = {"userId",
                                          "roleId",
                                          "userName",
                                          "showIntroScreen",
                                          "shortTimeZone",
                                          "azureConfiguration",
                                          "clientID",
                                          "serviceCenters",
                                          "servCntr",
                                          "defaultCompany",
                                          "company",
                                          "totalCount",
                                          "pageNo",
                                          "equipmentsList",
                                          "customersList",
                                          "models",
                                          "appVersions",
                                          "lobs",
                                          "equipmentDetailedList",
                                          "equipmentConfList",
                                          "equipmentType",
                                          "unitNo",
                                          "isTradeUnit",
                                          "parentUnit",
                                          "oldUnitNo",
                                          "rentalOrderHeader",
                                          "rentalOrderLines",
                                          "itemType",
                                          "stockNo",
                                          "isTradeInUnit",
                                          "activityInfo",
                                          "activityNo",
                                          "key",
                                          "value",
                                          "isSubmitted",
                                          "roleMenuId",
                                          "configurationId",
                                          "resourceKey",
                                          "equipmetOfficeCode"};
  static constexpr const char* kTexts[] = {"",           "1",  "model", "Component",
                                           "ATTACHMENT", "U1", "true",  "0"};
  static constexpr double kNumbers[] = {0.0, -0.0, 1.0, 1.5, 1e19, -1e19, 2147483648.0, 1e308};

  std::mt19937 random_;
};

TEST_F(HostileInputTest, RandomAnswersAreReadWithoutFailing) {
  RandomAnswers answers(20240601u);
  // Each of the 3000 answers goes through every parser.
  for (int i = 0; i < 3000; ++i) readWithEveryParser(answers.next());
}

}  // namespace
}  // namespace tallowmere
