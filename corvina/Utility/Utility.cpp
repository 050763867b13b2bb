/*
 * Formats times for display and log output, and caches screen, device, font and bundle lookups in
 * function-local statics filled on first call. getDateAsString parses with a fixed POSIX locale in
 * a source zone, then reuses the same formatter, switched to the local zone and the display
 * pattern, to write the result.
 */
#include "corvina/Utility/Utility.h"

#include "corvina/LogUtility/CorvinaManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Console.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIScreen.h"

namespace corvina {
namespace {

// Shared by getFormattedTime and getDateAsString, so both produce the same layout.
constexpr std::string_view kDisplayPattern = "yyyy-MMM-dd HH:mm:ss ZZZ";

// Joins the formatted text and the zone identifier with one blank.
std::string withZoneIdentifier(std::string text, const platform::text::TimeZone& zone) {
  return text + " " + zone.identifier();
}

}  // namespace

void Utility::textPrint(std::string_view value) {
  // The flag is read on every call, so turning printLog on or off takes effect at once.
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
  // en_US_POSIX keeps parsing independent of the user's locale and 12/24-hour setting.
  formatter.setLocale("en_US_POSIX");
  // With no zone given, UTC is used; if the UTC lookup also yields nothing, the formatter keeps
  // its default zone.
  if (!timeZone) timeZone = platform::text::TimeZone::withAbbreviation("UTC");
  if (timeZone) formatter.setTimeZone(*timeZone);
  const auto date = formatter.date(dateStr);
  // Text that doesn't match the format gives an empty string, never a partial result.
  if (!date) return "";
  const auto local = platform::text::TimeZone::current();
  // Changing the zone after parsing turns the parsed instant into local wall-clock time.
  formatter.setTimeZone(local);
  formatter.setDateFormat(std::string(kDisplayPattern));
  return withZoneIdentifier(formatter.string(*date), local);
}

double SCREEN_WIDTH() {
  static const double width = platform::ui::UIScreen::main().bounds().width();
  return width;
}

double SCREEN_HEIGHT() {
  static const double height = platform::ui::UIScreen::main().bounds().height();
  return height;
}

bool IS_IPAD() {
  static const bool pad = platform::ui::UIDevice::current().userInterfaceIdiom() ==
                          platform::ui::UIUserInterfaceIdiom::pad;
  return pad;
}

const std::optional<platform::ui::UIFont>& FontConstants::HELVETICA_REGULAR_12() {
  static const auto font = platform::ui::UIFont::named(HELVETICA_REGULAR, FONT_SIZE_12);
  return font;
}

const std::optional<platform::ui::UIFont>& FontConstants::HELVETICA_REGULAR_16() {
  static const auto font = platform::ui::UIFont::named(HELVETICA_REGULAR, FONT_SIZE_16);
  return font;
}

const platform::Bundle& frameworkBundle() {
  // This function's own address locates the binary holding the framework's code, so the bundle is
  // the framework's rather than the host app's.
  static const platform::Bundle bundle =
      platform::Bundle::containing(reinterpret_cast<const void*>(&frameworkBundle));
  return bundle;
}

std::shared_ptr<platform::ui::UIImage> frameworkImage(std::string_view name) {
  return platform::ui::UIImage::named(name, frameworkBundle());
}

}  // namespace corvina
