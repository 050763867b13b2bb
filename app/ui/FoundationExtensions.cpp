#include "app/ui/FoundationExtensions.h"

#include "platform/foundation/Bundle.h"
#include "platform/text/DateFormatter.h"

namespace tallowmere {

std::optional<std::string> buildVersionNumber(const platform::Bundle& bundle) {
  return bundle.infoValue("CFBundleVersion");
}

std::string utcString(std::chrono::system_clock::time_point date, const std::string& format) {
  platform::text::DateFormatter formatter;
  formatter.setDateFormat(format);
  // When no zone answers to the abbreviation, the platform's own UTC zone is used instead.
  formatter.setTimeZone(
      platform::text::TimeZone::withAbbreviation("UTC").value_or(platform::text::TimeZone::utc()));
  return formatter.string(date);
}

}  // namespace tallowmere
