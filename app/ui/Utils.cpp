/*
 * Caches the main screen's size and idiom behind a mutex on first use, and derives scaled sizes
 * and fonts from that cache. Also turns server timestamps into the saved user's zone and measures
 * the height of wrapped labels. screen() is the only place the cache is read; resetForTesting
 * empties it so the next call reads the screen again.
 */
#include "app/ui/Utils.h"

#include <limits>
#include <mutex>
#include <optional>

#include "app/core/AppManager.h"
#include "platform/text/DateFormatter.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScreen.h"

namespace tallowmere {
namespace {

using platform::ui::CGFloat;
using platform::ui::UIFont;

// The width layouts are drawn for; scaledSize divides by it.
constexpr CGFloat kDesignWidth = 375;

struct Screen {
  CGFloat width = 0;
  CGFloat height = 0;
  bool pad = false;
};

std::mutex screenMutex;
std::optional<Screen> readScreen;

// The lock covers both the check and the fill, so concurrent first calls read the screen only
// once. Each caller gets its own copy.
Screen screen() {
  std::lock_guard lock(screenMutex);
  if (!readScreen) {
    const auto bounds = platform::ui::UIScreen::main().bounds();
    readScreen = Screen{bounds.size.width, bounds.size.height,
                        platform::ui::UIDevice::current().userInterfaceIdiom() ==
                            platform::ui::UIUserInterfaceIdiom::pad};
  }
  return *readScreen;
}

// The user's zone by identifier or by its abbreviation ("IST"); nothing when unknown.
std::optional<platform::text::TimeZone> zoneNamed(const std::string& name) {
  // An identifier is tried first, so a full identifier wins over an abbreviation with the same
  // text.
  if (auto zone = platform::text::TimeZone::withIdentifier(name)) return zone;
  return platform::text::TimeZone::withAbbreviation(name);
}

}  // namespace

CGFloat Utils::screenWidth() { return screen().width; }
CGFloat Utils::screenHeight() { return screen().height; }
bool Utils::isPad() { return screen().pad; }

CGFloat Utils::scaledSize(CGFloat base) {
  const auto shown = screen();
  // On a phone 414 wide, base 16 gives 414 × 16 ÷ 375 ≈ 17.7. On a pad 768 wide it gives 768 × 2 ÷
  // 375 + 16 ≈ 20.1, so pad sizes grow by only a few points.
  return shown.pad ? shown.width * 2 / kDesignWidth + base : shown.width * base / kDesignWidth;
}

UIFont Utils::scaled(const UIFont& font, CGFloat base) { return font.withSize(scaledSize(base)); }

UIFont Utils::scaledFont(std::string_view fontName, CGFloat size) {
  // The fallback is the system font at the unscaled size, so it does not grow with the screen.
  if (auto font = UIFont::named(fontName, scaledSize(size))) return *font;
  return UIFont::systemFont(size);
}

UIFont Utils::font(std::string_view fontName, CGFloat size) {
  return UIFont::named(fontName, size).value_or(UIFont::systemFont(size));
}

std::string Utils::serverDateToLocalString(std::string_view serverDate, const std::string& format) {
  platform::text::DateFormatter reader;
  // The input is read as UTC in this fixed pattern. Any string the reader rejects yields "N/A".
  reader.setDateFormat("yyyy-MM-dd'T'HH:mm:ss");
  reader.setTimeZone(platform::text::TimeZone::utc());
  const auto date = reader.date(serverDate);
  if (!date) return "N/A";

  const std::string zoneName = AppManager::shared().loadSavedUser().shortTimeZone.value_or("");
  platform::text::DateFormatter writer;
  writer.setDateFormat(format);
  // An absent zone and an empty zone both reach this branch as an empty name, so both give UTC.
  if (zoneName.empty()) {
    writer.setTimeZone(platform::text::TimeZone::utc());
  } else if (auto zone = zoneNamed(zoneName)) {
    writer.setTimeZone(*zone);
  }  // An unknown name leaves the device's zone.
  return writer.string(*date);
}

CGFloat Utils::calculateLabelHeight(const std::string& text, const UIFont& font, CGFloat width) {
  // The label starts at the given width with the largest possible height, so sizeToFit wraps only
  // at that width. The result is the fitted frame's height.
  platform::ui::UILabel label(
      platform::ui::CGRect(0, 0, width, std::numeric_limits<CGFloat>::max()));
  label.setNumberOfLines(0);
  label.setLineBreakMode(platform::ui::NSLineBreakMode::byWordWrapping);
  label.setFont(font);
  label.setText(text);
  label.sizeToFit();
  return label.frame().size.height;
}

void Utils::resetForTesting() {
  std::lock_guard lock(screenMutex);
  readScreen.reset();
}

}  // namespace tallowmere
