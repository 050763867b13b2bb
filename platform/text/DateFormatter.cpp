/*
 * Formats and parses dates through an ICU SimpleDateFormat that each DateFormatter builds lazily
 * from its pattern, zone and locale. Every setter and the copy assignment change the settings
 * under the object's mutex and drop the cached formatter, so the next string or date call rebuilds
 * it. Reads of the settings share that same lock. A process-wide locale override, guarded by its
 * own mutex, supplies the default locale of formatters made after it is set.
 */
#include "platform/text/DateFormatter.h"

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <mutex>

namespace platform::text {
namespace {

std::mutex defaultLocaleMutex;
std::optional<std::string> defaultLocaleOverride;

icu::UnicodeString unicode(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
}

using Milliseconds = std::chrono::duration<double, std::milli>;

}  // namespace

std::string defaultLocale() {
  std::lock_guard lock(defaultLocaleMutex);
  if (defaultLocaleOverride) return *defaultLocaleOverride;
  return icu::Locale::getDefault().getName();
}

void setDefaultLocaleForTesting(std::optional<std::string> localeIdentifier) {
  std::lock_guard lock(defaultLocaleMutex);
  defaultLocaleOverride = std::move(localeIdentifier);
}

struct DateFormatter::Impl {
  std::string pattern;
  TimeZone zone = TimeZone::current();
  // This is read once, at construction: a later setDefaultLocaleForTesting leaves existing
  // formatters on their old locale.
  std::string locale = defaultLocale();

  // ICU formatters are not safe for concurrent use; the cache is built lazily under the lock
  // and dropped whenever a setting changes.
  mutable std::mutex mutex;
  mutable std::unique_ptr<icu::SimpleDateFormat> formatter;

  icu::SimpleDateFormat* icuFormatter() const {
    // The cache stays null when the pattern or locale fails, so each later call tries the build
    // again.
    if (formatter) return formatter.get();
    UErrorCode status = U_ZERO_ERROR;
    auto made = std::make_unique<icu::SimpleDateFormat>(unicode(pattern),
                                                        icu::Locale(locale.c_str()), status);
    if (U_FAILURE(status)) return nullptr;
    // adoptTimeZone hands ownership of the created zone to the formatter.
    made->adoptTimeZone(icu::TimeZone::createTimeZone(unicode(zone.identifier())));
    // Non-lenient parsing rejects out-of-range fields such as day 32 instead of rolling them over.
    made->setLenient(false);
    formatter = std::move(made);
    return formatter.get();
  }
};

DateFormatter::DateFormatter() : impl_(std::make_unique<Impl>()) {}

DateFormatter::~DateFormatter() = default;

// Starts from a fresh Impl so that the assignment below has a second mutex to lock alongside the
// source's.
DateFormatter::DateFormatter(const DateFormatter& other) : impl_(std::make_unique<Impl>()) {
  *this = other;
}

DateFormatter& DateFormatter::operator=(const DateFormatter& other) {
  if (this == &other) return *this;
  // scoped_lock takes both mutexes together, so two formatters assigned to each other from two
  // threads cannot deadlock.
  std::scoped_lock lock(impl_->mutex, other.impl_->mutex);
  impl_->pattern = other.impl_->pattern;
  impl_->zone = other.impl_->zone;
  impl_->locale = other.impl_->locale;
  // The copy never shares the source's cached formatter; it builds its own on first use.
  impl_->formatter.reset();
  return *this;
}

void DateFormatter::setDateFormat(std::string pattern) {
  std::lock_guard lock(impl_->mutex);
  impl_->pattern = std::move(pattern);
  impl_->formatter.reset();
}

void DateFormatter::setLocalizedDateFormatFromTemplate(std::string_view dateTemplate) {
  std::lock_guard lock(impl_->mutex);
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(icu::Locale(impl_->locale.c_str()), status));
  // The template itself becomes the pattern when ICU cannot build a generator or find a best
  // pattern.
  std::string pattern(dateTemplate);
  if (U_SUCCESS(status)) {
    const auto best = generator->getBestPattern(unicode(dateTemplate), status);
    if (U_SUCCESS(status)) {
      pattern.clear();
      best.toUTF8String(pattern);
    }
  }
  impl_->pattern = std::move(pattern);
  impl_->formatter.reset();
}

void DateFormatter::setTimeZone(TimeZone zone) {
  std::lock_guard lock(impl_->mutex);
  impl_->zone = std::move(zone);
  impl_->formatter.reset();
}

void DateFormatter::setLocale(std::string localeIdentifier) {
  std::lock_guard lock(impl_->mutex);
  impl_->locale = std::move(localeIdentifier);
  impl_->formatter.reset();
}

std::string DateFormatter::dateFormat() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->pattern;
}

TimeZone DateFormatter::timeZone() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->zone;
}

std::string DateFormatter::locale() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->locale;
}

std::string DateFormatter::string(std::chrono::system_clock::time_point date) const {
  std::lock_guard lock(impl_->mutex);
  icu::SimpleDateFormat* formatter = impl_->icuFormatter();
  // An empty string signals that no formatter could be built.
  if (!formatter) return "";
  icu::UnicodeString text;
  formatter->format(Milliseconds(date.time_since_epoch()).count(), text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::optional<std::chrono::system_clock::time_point> DateFormatter::date(
    std::string_view text) const {
  std::lock_guard lock(impl_->mutex);
  icu::SimpleDateFormat* formatter = impl_->icuFormatter();
  if (!formatter) return std::nullopt;
  icu::UnicodeString input = unicode(text);
  icu::ParsePosition position(0);
  UDate parsed = formatter->parse(input, position);
  // Rejects a parse error and also any unread text left after the pattern matched, which is what
  // makes reading strict.
  if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) return std::nullopt;
  auto sinceEpoch =
      std::chrono::duration_cast<std::chrono::system_clock::duration>(Milliseconds(parsed));
  return std::chrono::system_clock::time_point(sinceEpoch);
}

}  // namespace platform::text
