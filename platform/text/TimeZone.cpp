/*
 * Resolves time zones through ICU by identifier, abbreviation or host detection, and reports UTC
 * offsets. A TimeZone holds only its identifier, and each offset query builds a fresh ICU zone
 * from it. A process-wide override, guarded by a mutex, replaces the detected zone in current()
 * until it is cleared.
 */
#include "platform/text/TimeZone.h"

#include <unicode/timezone.h>

#include <map>
#include <memory>
#include <mutex>

namespace platform::text {
namespace {

std::mutex currentMutex;
std::optional<TimeZone> currentOverride;

icu::UnicodeString unicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
}

bool icuKnows(std::string_view identifier) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString canonical;
  icu::TimeZone::getCanonicalID(unicode(identifier), canonical, status);
  // A lookup failure counts as unknown, and so does any identifier ICU canonicalises to its
  // unknown zone.
  return U_SUCCESS(status) && canonical != icu::UnicodeString(u"Etc/Unknown");
}

// The usual abbreviation of each zone, as mobile platforms resolve them.
const std::map<std::string_view, std::string_view>& abbreviations() {
  // Built once on first call. Lookups are exact and case-sensitive, so "est" is not found.
  static const std::map<std::string_view, std::string_view> table = {
      {"ADT", "America/Halifax"},
      {"AKDT", "America/Juneau"},
      {"AKST", "America/Juneau"},
      {"ART", "America/Argentina/Buenos_Aires"},
      {"AST", "America/Halifax"},
      {"BDT", "Asia/Dhaka"},
      {"BRST", "America/Sao_Paulo"},
      {"BRT", "America/Sao_Paulo"},
      {"BST", "Europe/London"},
      {"CAT", "Africa/Harare"},
      {"CDT", "America/Chicago"},
      {"CEST", "Europe/Paris"},
      {"CET", "Europe/Paris"},
      {"CLST", "America/Santiago"},
      {"CLT", "America/Santiago"},
      {"COT", "America/Bogota"},
      {"CST", "America/Chicago"},
      {"EAT", "Africa/Addis_Ababa"},
      {"EDT", "America/New_York"},
      {"EEST", "Europe/Athens"},
      {"EET", "Europe/Athens"},
      {"EST", "America/New_York"},
      {"GMT", "GMT"},
      {"GST", "Asia/Dubai"},
      {"HKT", "Asia/Hong_Kong"},
      {"HST", "Pacific/Honolulu"},
      {"ICT", "Asia/Bangkok"},
      {"IRST", "Asia/Tehran"},
      {"IST", "Asia/Kolkata"},
      {"JST", "Asia/Tokyo"},
      {"KST", "Asia/Seoul"},
      {"MDT", "America/Denver"},
      {"MSD", "Europe/Moscow"},
      {"MSK", "Europe/Moscow"},
      {"MST", "America/Denver"},
      {"NDT", "America/St_Johns"},
      {"NST", "America/St_Johns"},
      {"NZDT", "Pacific/Auckland"},
      {"NZST", "Pacific/Auckland"},
      {"PDT", "America/Los_Angeles"},
      {"PET", "America/Lima"},
      {"PHT", "Asia/Manila"},
      {"PKT", "Asia/Karachi"},
      {"PST", "America/Los_Angeles"},
      {"SGT", "Asia/Singapore"},
      {"UTC", "UTC"},
      {"WAT", "Africa/Lagos"},
      {"WEST", "Europe/Lisbon"},
      {"WET", "Europe/Lisbon"},
      {"WIT", "Asia/Jakarta"},
  };
  return table;
}

}  // namespace

TimeZone TimeZone::utc() { return TimeZone("UTC"); }

TimeZone TimeZone::current() {
  {
    std::lock_guard lock(currentMutex);
    // The lock is released before host detection, so the ICU call runs without holding it.
    if (currentOverride) return *currentOverride;
  }
  // Read afresh so a changed TZ is seen; ICU's own default is fixed at first use.
  std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
  icu::UnicodeString id;
  if (host) host->getID(id);
  std::string identifier;
  id.toUTF8String(identifier);
  // An undetectable or unrecognised host zone falls back to UTC instead of failing.
  if (identifier.empty() || !icuKnows(identifier)) return utc();
  return TimeZone(identifier);
}

std::optional<TimeZone> TimeZone::withIdentifier(std::string_view identifier) {
  if (identifier.empty() || !icuKnows(identifier)) return std::nullopt;
  // The identifier is kept as given, not canonicalised, so an alias stays an alias and compares
  // unequal to its canonical name.
  return TimeZone(std::string(identifier));
}

std::optional<TimeZone> TimeZone::withAbbreviation(std::string_view abbreviation) {
  auto found = abbreviations().find(abbreviation);
  if (found == abbreviations().end()) return std::nullopt;
  // Paired abbreviations such as "EST" and "EDT" give the same zone, whose offset then follows the
  // date queried, not the abbreviation.
  return TimeZone(std::string(found->second));
}

void TimeZone::setCurrentForTesting(std::optional<TimeZone> zone) {
  std::lock_guard lock(currentMutex);
  // Passing nullopt restores host detection.
  currentOverride = std::move(zone);
}

int TimeZone::secondsFromGMT(std::chrono::system_clock::time_point at) const {
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(unicode(identifier_)));
  UDate date = std::chrono::duration<double, std::milli>(at.time_since_epoch()).count();
  int32_t raw = 0;
  int32_t dst = 0;
  UErrorCode status = U_ZERO_ERROR;
  // false means `date` is UTC rather than local time; raw and dst come back in milliseconds.
  zone->getOffset(date, false, raw, dst, status);
  // New York in summer gives raw -18000000 and dst 3600000, so the result is -14400 seconds; a
  // failed lookup yields 0.
  return U_SUCCESS(status) ? (raw + dst) / 1000 : 0;
}

}  // namespace platform::text
