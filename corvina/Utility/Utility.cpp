#include "corvina/Utility/Utility.h"

#include "corvina/LogUtility/CorvinaManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Console.h"

namespace corvina {
namespace {

constexpr std::string_view kDisplayPattern = "yyyy-MMM-dd HH:mm:ss ZZZ";

std::string withZoneIdentifier(std::string text, const platform::text::TimeZone& zone) {
  return text + " " + zone.identifier();
}

}  // namespace

void Utility::textPrint(std::string_view value) {
  if (CorvinaManager::sharedInstance().printLog()) platform::console::print(value);
}

std::string Utility::getFormattedTime(bool timeZoneIdentifierRequired) {
  const auto zone = platform::text::TimeZone::current();
  platform::text::DateFormatter formatter;
  formatter.setDateFormat(std::string(kDisplayPattern));
  formatter.setTimeZone(zone);
  const std::string text = formatter.string(platform::Clock::now());
  return timeZoneIdentifierRequired ? withZoneIdentifier(text, zone) : text;
}

std::string Utility::getDateAsString(std::string_view dateStr, std::string_view format,
                                     std::optional<platform::text::TimeZone> timeZone) {
  platform::text::DateFormatter formatter;
  formatter.setDateFormat(std::string(format));
  formatter.setLocale("en_US_POSIX");
  if (!timeZone) timeZone = platform::text::TimeZone::withAbbreviation("UTC");
  if (timeZone) formatter.setTimeZone(*timeZone);
  const auto date = formatter.date(dateStr);
  if (!date) return "";
  const auto local = platform::text::TimeZone::current();
  formatter.setTimeZone(local);
  formatter.setDateFormat(std::string(kDisplayPattern));
  return withZoneIdentifier(formatter.string(*date), local);
}

}  // namespace corvina
