/*
 * Checks the number-to-text helpers against tables of inputs and expected strings. Two double
 * formatters are tested, which differ only in whether an integral value keeps a trailing ".0".
 * Rounding to a number of places, which may be negative, must send halves away from zero. A
 * byte-count label works in powers of 1024. Each table row is checked on its own, and the input is
 * streamed into the failure message where the test gives one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/text/NumberText.h"

using namespace platform::text;

namespace {

struct DoubleCase {
  double value;
  const char* swift;
  const char* decimal;
};

TEST(NumberTextTest, DoublesPrintShortestRoundTrip) {
  // Both forms switch to exponent notation at the same points: 0.0001 stays plain while 0.00001
  // becomes 1e-05, and 9007199254740992 stays plain while 1e16 becomes 1e+16. Exponents keep a
  // sign and at least two digits.
  const DoubleCase cases[] = {
      {1, "1.0", "1"},
      {0, "0.0", "0"},
      {-0.0, "-0.0", "-0"},
      {100, "100.0", "100"},
      {-2.5, "-2.5", "-2.5"},
      {0.1, "0.1", "0.1"},
      {0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"},
      {1.0 / 3, "0.3333333333333333", "0.3333333333333333"},
      {123456.789, "123456.789", "123456.789"},
      {0.0001, "0.0001", "0.0001"},
      {0.00001, "1e-05", "1e-05"},
      {1.5e-7, "1.5e-07", "1.5e-07"},
      {9007199254740992.0, "9007199254740992.0", "9007199254740992"},
      {1e16, "1e+16", "1e+16"},
      {-1.25e100, "-1.25e+100", "-1.25e+100"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308", "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324", "5e-324"},
      {std::numeric_limits<double>::infinity(), "inf", "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf", "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan", "nan"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(swiftDouble(c.value), c.swift);
    EXPECT_EQ(decimalText(c.value), c.decimal);
    // The printed text must lose nothing: strtod of it gives back the same double. Infinities and
    // NaN are skipped here, since NaN never compares equal to itself.
    if (std::isfinite(c.value)) {
      EXPECT_EQ(std::strtod(swiftDouble(c.value).c_str(), nullptr), c.value);
    }
  }
}

TEST(NumberTextTest, RoundsHalvesAwayFromZero) {
  struct Case {
    double value;
    int places;
    double expected;
  };
  // Negative places round to the left of the point: 1234.5 at -2 gives 1200.
  const Case cases[] = {
      {2.5, 0, 3},
      {-2.5, 0, -3},
      {0.5, 0, 1},
      {0.125, 2, 0.13},
      {-0.125, 2, -0.13},
      {1.23456, 3, 1.235},
      {7, 2, 7},
      {1234.5, -2, 1200},
      {99.995, 2, 100},
      // 1.005 is stored just below the half, so it rounds down.
      {1.005, 2, 1.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(rounded(c.value, c.places), c.expected) << c.value << " to " << c.places;
  }
}

TEST(NumberTextTest, ByteCountsInPowersOf1024) {
  struct Case {
    int64_t bytes;
    const char* expected;
  };
  // KB shows no decimals, MB one and GB up to two. 1536 bytes is 1.5 KB, shown as 2 KB. 123456789
  // / 1048576 = 117.74 gives 117.7 MB. 1048575 bytes rounds up to 1,024 KB without moving on to
  // MB. The int64 maximum is 2^63 - 1, just under 8 × 2^60, so it reads 8 EB.
  const Case cases[] = {
      {0, "Zero KB"},
      {1, "1 byte"},
      {2, "2 bytes"},
      {1023, "1,023 bytes"},
      {1024, "1 KB"},
      {1536, "2 KB"},
      {500 * 1024, "500 KB"},
      {1048575, "1,024 KB"},
      {1048576, "1 MB"},
      {1572864, "1.5 MB"},
      {123456789, "117.7 MB"},
      {1073741824, "1 GB"},
      {3489660928, "3.25 GB"},
      {1073741824LL * 10 + 1073741824LL / 20, "10.05 GB"},
      {499963174912, "465.63 GB"},
      {1099511627776, "1 TB"},
      {1125899906842624, "1 PB"},
      {-2048, "-2 KB"},
      {-1, "-1 byte"},
      {std::numeric_limits<int64_t>::max(), "8 EB"},
      {std::numeric_limits<int64_t>::min(), "-8 EB"},
  };
  for (const auto& c : cases) EXPECT_EQ(byteCountString(c.bytes), c.expected) << c.bytes;
}

}  // namespace
