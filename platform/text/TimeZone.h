#pragma once
// A time zone named by its IANA identifier, resolved through ICU.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

class TimeZone {
 public:
  static TimeZone utc();
  // The process's zone (from TZ / the system), or the one set for tests.
  static TimeZone current();
  // nullopt when ICU knows no zone of that identifier.
  static std::optional<TimeZone> withIdentifier(std::string_view identifier);
  // Common abbreviations ("UTC", "GMT", "EST", "IST", ...) mapped to a representative zone;
  // nullopt for an abbreviation the table does not hold.
  static std::optional<TimeZone> withAbbreviation(std::string_view abbreviation);
  static void setCurrentForTesting(std::optional<TimeZone> zone);

  const std::string& identifier() const { return identifier_; }
  int secondsFromGMT(std::chrono::system_clock::time_point at) const;

  bool operator==(const TimeZone&) const = default;

 private:
  explicit TimeZone(std::string identifier) : identifier_(std::move(identifier)) {}
  std::string identifier_;
};

}  // namespace platform::text
