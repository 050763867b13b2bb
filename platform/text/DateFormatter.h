#pragma once
// Formats and reads dates with Unicode date patterns ("yyyy-MMM-dd HH:mm:ss ZZZ", "d-MMM-YYYY").
// Defaults: time zone TimeZone::current(), locale defaultLocale(), Gregorian calendar as the
// locale gives it. Reading is strict: the whole text must match the pattern.
// Safe to use one formatter from several threads.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/text/TimeZone.h"

namespace platform::text {

class DateFormatter {
 public:
  DateFormatter();
  ~DateFormatter();
  DateFormatter(const DateFormatter& other);
  DateFormatter& operator=(const DateFormatter& other);

  void setDateFormat(std::string pattern);
  // The locale's own pattern for the fields of `dateTemplate` (e.g. "MMM d, yyyy"), for the
  // locale set at this moment.
  void setLocalizedDateFormatFromTemplate(std::string_view dateTemplate);
  void setTimeZone(TimeZone zone);
  void setLocale(std::string localeIdentifier);  // e.g. "en_US", "en_US_POSIX"

  std::string dateFormat() const;
  TimeZone timeZone() const;
  std::string locale() const;

  std::string string(std::chrono::system_clock::time_point date) const;
  std::optional<std::chrono::system_clock::time_point> date(std::string_view text) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The process locale (from LANG / LC_ALL through ICU), or the one set for tests.
std::string defaultLocale();
void setDefaultLocaleForTesting(std::optional<std::string> localeIdentifier);

}  // namespace platform::text
