#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/text/DateFormatter.h"

using namespace std::chrono;
using platform::text::DateFormatter;
using platform::text::TimeZone;

namespace {

// Builds a UTC instant from calendar fields. For example, instant(2024, 3, 5, 8, 33, 7) is
// 08:33:07 UTC, which reads as 14:03:07 in Kolkata at +0530.
system_clock::time_point instant(int y, unsigned m, unsigned d, int hh, int mm, int ss) {
  return sys_days{year{y} / month{m} / day{d}} + hours{hh} + minutes{mm} + seconds{ss};
}

// The zone is dereferenced without a check, so every identifier passed here must name a real zone.
DateFormatter formatter(const std::string& pattern, const std::string& zone) {
  DateFormatter f;
  f.setDateFormat(pattern);
  f.setTimeZone(*TimeZone::withIdentifier(zone));
  return f;
}

class DateFormatterTest : public testing::Test {
 protected:
  void SetUp() override { platform::text::setDefaultLocaleForTesting("en_US"); }
  void TearDown() override {
    platform::text::setDefaultLocaleForTesting(std::nullopt);
    TimeZone::setCurrentForTesting(std::nullopt);
  }
};

struct FormatCase {
  std::string pattern;
  std::string zone;
  system_clock::time_point date;
  std::string expected;
  bool readsBack;  // false where the pattern drops part of the instant
};

// Cases that read back must parse their formatted text to the same instant. New York is UTC-4 on
// July 1, so 04:00 UTC formats as 00:00 -0400. On March 5 it is UTC-5, so 14:03 UTC formats as
// 09:03 AM.
TEST_F(DateFormatterTest, FormatsAndReadsBackPatternsAtFixedInstants) {
  const FormatCase cases[] = {
      {"yyyy-MMM-dd HH:mm:ss ZZZ", "UTC", instant(2024, 3, 5, 14, 3, 27),
       "2024-Mar-05 14:03:27 +0000", true},
      {"yyyy-MMM-dd HH:mm:ss ZZZ", "Asia/Kolkata", instant(2024, 3, 5, 8, 33, 7),
       "2024-Mar-05 14:03:07 +0530", true},
      {"yyyy-MMM-dd HH:mm:ss ZZZ", "America/New_York", instant(2024, 7, 1, 4, 0, 0),
       "2024-Jul-01 00:00:00 -0400", true},
      {"d-MMM-YYYY", "UTC", instant(2024, 3, 5, 14, 3, 27), "5-Mar-2024", false},
      // Week-based year: the last Sunday of 2024 already lies in the first week of 2025.
      {"d-MMM-YYYY", "UTC", instant(2024, 12, 29, 10, 0, 0), "29-Dec-2025", false},
      {"d-MMM-yyyy", "UTC", instant(2024, 12, 29, 10, 0, 0), "29-Dec-2024", false},
      {"yyyy-MM-dd'T'HH:mm:ss", "UTC", instant(2024, 1, 9, 23, 59, 59), "2024-01-09T23:59:59",
       true},
      {"dd/MMM/yyyy hh:mm a", "America/New_York", instant(2024, 3, 5, 14, 3, 0),
       "05/Mar/2024 09:03 AM", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern + " in " + c.zone);
    DateFormatter f = formatter(c.pattern, c.zone);
    EXPECT_EQ(f.string(c.date), c.expected);
    if (c.readsBack) {
      EXPECT_EQ(f.date(c.expected), c.date);
    }
  }
}

TEST_F(DateFormatterTest, KeepsFractionsOfSecondsToTheMillisecond) {
  DateFormatter f = formatter("HH:mm:ss.SSS", "UTC");
  auto date = instant(2024, 3, 5, 14, 3, 27) + milliseconds{45};
  EXPECT_EQ(f.string(date), "14:03:27.045");
  // A pattern with no date fields parses onto 1970-01-01, so only the time of day and the 45
  // milliseconds carry over.
  EXPECT_EQ(f.date("14:03:27.045"), instant(1970, 1, 1, 14, 3, 27) + milliseconds{45});
}

TEST_F(DateFormatterTest, ReadsAnOffsetOtherThanItsOwnZone) {
  DateFormatter f = formatter("yyyy-MMM-dd HH:mm:ss ZZZ", "UTC");
  // The offset in the text takes precedence over the formatter's zone: 14:03:27 at +0530 is
  // 08:33:27 UTC.
  EXPECT_EQ(f.date("2024-Mar-05 14:03:27 +0530"), instant(2024, 3, 5, 8, 33, 27));
}

// A missing offset, trailing text, an unknown month, February 30 and hour 25 each give nullopt
// rather than a partial or adjusted date.
TEST_F(DateFormatterTest, RejectsTextThatDoesNotMatchTheWholePattern) {
  DateFormatter f = formatter("yyyy-MMM-dd HH:mm:ss ZZZ", "UTC");
  for (const char* text :
       {"", "garbage", "2024-Mar-05 14:03:27", "2024-Mar-05 14:03:27 +0000 Asia/Kolkata",
        "2024-Foo-05 14:03:27 +0000", "2024-Feb-30 14:03:27 +0000", "2024-Mar-05 25:03:27 +0000"}) {
    EXPECT_EQ(f.date(text), std::nullopt) << text;
  }
}

TEST_F(DateFormatterTest, MonthNamesFollowTheLocale) {
  DateFormatter french = formatter("d MMMM yyyy", "UTC");
  // setLocale affects only this formatter; the process default is still en_US at this point.
  french.setLocale("fr_FR");
  EXPECT_EQ(french.string(instant(2024, 3, 5, 12, 0, 0)), "5 mars 2024");

  // A new formatter takes the default locale of the moment it is made.
  platform::text::setDefaultLocaleForTesting("fr_FR");
  DateFormatter byDefault = formatter("d MMMM yyyy", "UTC");
  EXPECT_EQ(byDefault.locale(), "fr_FR");
  EXPECT_EQ(byDefault.string(instant(2024, 3, 5, 12, 0, 0)), "5 mars 2024");

  DateFormatter posix = formatter("yyyy-MMM-dd", "UTC");
  posix.setLocale("en_US_POSIX");
  // Even with the default locale now fr_FR, this formatter set to en_US_POSIX still parses the
  // English abbreviation Mar.
  EXPECT_EQ(posix.date("2024-Mar-05"), instant(2024, 3, 5, 0, 0, 0));
}

// The template lists fields, and the locale decides their order and punctuation: de_DE turns "MMM
// d, yyyy" into "5. März 2024". Each formatter starts with an empty pattern, which the template
// then replaces.
TEST_F(DateFormatterTest, ATemplateTakesTheLocalesOwnOrder) {
  struct Case {
    const char* locale;
    const char* dateTemplate;
    const char* expected;
  } cases[] = {
      {"en_US", "MMM d, yyyy", "Mar 5, 2024"},
      {"de_DE", "MMM d, yyyy", "5. März 2024"},
      {"en_US", "HH:mm:ss", "14:07:09"},
  };
  for (const auto& c : cases) {
    DateFormatter f = formatter("", "UTC");
    f.setLocale(c.locale);
    f.setLocalizedDateFormatFromTemplate(c.dateTemplate);
    EXPECT_EQ(f.string(instant(2024, 3, 5, 14, 7, 9)), c.expected)
        << c.locale << " " << c.dateTemplate;
  }
}

// Midnight UTC is 09:00 in Tokyo at +0900. Setting UTC on the copy leaves the original's zone
// unchanged.
TEST_F(DateFormatterTest, UsesTheCurrentZoneUnlessTold) {
  TimeZone::setCurrentForTesting(TimeZone::withIdentifier("Asia/Tokyo"));
  DateFormatter f;
  f.setDateFormat("HH:mm ZZZ");
  EXPECT_EQ(f.timeZone().identifier(), "Asia/Tokyo");
  EXPECT_EQ(f.string(instant(2024, 3, 5, 0, 0, 0)), "09:00 +0900");

  DateFormatter copy = f;
  copy.setTimeZone(TimeZone::utc());
  EXPECT_EQ(copy.string(instant(2024, 3, 5, 0, 0, 0)), "00:00 +0000");
  EXPECT_EQ(f.string(instant(2024, 3, 5, 0, 0, 0)), "09:00 +0900");
}

// Eight threads each round-trip 200 instants through the same formatter, offset by t * 1000 + i
// seconds so that no two threads use the same instant. Each thread counts only its own mismatches,
// so the counters are never written by two threads, and every count must end at zero.
TEST_F(DateFormatterTest, OneFormatterServesSeveralThreads) {
  DateFormatter f = formatter("yyyy-MMM-dd HH:mm:ss ZZZ", "UTC");
  std::vector<std::thread> threads;
  std::vector<int> mismatches(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        auto date = instant(2024, 3, 5, 14, 3, 27) + seconds{t * 1000 + i};
        if (f.date(f.string(date)) != date) ++mismatches[t];
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(8, 0));
}

// Abbreviation lookup is case-sensitive, so "utc" finds nothing while "UTC" finds the UTC zone.
// IST and PST map to the zones checked here, and an empty identifier gives nullopt.
TEST(TimeZoneTest, FindsZonesByIdentifierAndAbbreviation) {
  EXPECT_EQ(TimeZone::withIdentifier("Asia/Kolkata")->identifier(), "Asia/Kolkata");
  EXPECT_EQ(TimeZone::withIdentifier("Not/AZone"), std::nullopt);
  EXPECT_EQ(TimeZone::withIdentifier(""), std::nullopt);

  EXPECT_EQ(TimeZone::withAbbreviation("UTC"), TimeZone::utc());
  EXPECT_EQ(TimeZone::withAbbreviation("IST")->identifier(), "Asia/Kolkata");
  EXPECT_EQ(TimeZone::withAbbreviation("PST")->identifier(), "America/Los_Angeles");
  EXPECT_EQ(TimeZone::withAbbreviation("XYZ"), std::nullopt);
  EXPECT_EQ(TimeZone::withAbbreviation("utc"), std::nullopt);
}

TEST(TimeZoneTest, OffsetFromGmtFollowsDaylightSaving) {
  auto newYork = *TimeZone::withIdentifier("America/New_York");
  EXPECT_EQ(newYork.secondsFromGMT(instant(2024, 1, 15, 12, 0, 0)), -5 * 3600);
  EXPECT_EQ(newYork.secondsFromGMT(instant(2024, 7, 15, 12, 0, 0)), -4 * 3600);
  // 19800 seconds is 5.5 hours; Kolkata has no daylight saving, so the offset is the same for any
  // instant.
  EXPECT_EQ(TimeZone::withIdentifier("Asia/Kolkata")->secondsFromGMT(system_clock::now()), 19800);
  EXPECT_EQ(TimeZone::utc().secondsFromGMT(system_clock::now()), 0);
}

}  // namespace
