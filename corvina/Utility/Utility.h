#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Bundle.h"
#include "platform/text/DateFormatter.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"

namespace corvina {

// Name of the framework's storyboard and the design size fonts are scaled against.
inline constexpr std::string_view Storyboard = "Storyboard";
inline constexpr double BASE_WIDTH = 375.0;
inline constexpr double BASE_HEIGHT = 667.0;

// The main screen's size in points and whether the device is a pad, each read once, on first
// use, and kept for the life of the process (a later rotation doesn't change them). Main queue.
double SCREEN_WIDTH();
double SCREEN_HEIGHT();
bool IS_IPAD();

// The bundle of the framework's own code, whose asset catalogue holds the framework's images
// ("back_icon", "backbutton", "download_arrow_icon", "icon_loading_ios", "icon_success_ios",
// "upload_arrow_icon"); the host app's images are never read for them.
const platform::Bundle& frameworkBundle();
std::shared_ptr<platform::ui::UIImage> frameworkImage(std::string_view name);

class Utility {
 public:
  // Writes the text and a line feed to the console while CorvinaManager's printLog is on.
  static void textPrint(std::string_view value);

  // Local time as "yyyy-MMM-dd HH:mm:ss ZZZ", optionally followed by a blank and the zone's
  // IANA identifier.
  static std::string getFormattedTime(bool timeZoneIdentifierRequired);

  // Reads `dateStr` in `format` (en_US_POSIX, in `timeZone`, UTC by default) and writes the same
  // instant as a local getFormattedTime(true) text with English month names; "" when unreadable.
  static std::string getDateAsString(std::string_view dateStr, std::string_view format,
                                     std::optional<platform::text::TimeZone> timeZone = {});
};

// Fixed font sizes (points) and Helvetica face names of the framework's screens.
struct FontConstants {
  static constexpr double FONT_SIZE_8 = 8;
  static constexpr double FONT_SIZE_10 = 10;
  static constexpr double FONT_SIZE_12 = 12;
  static constexpr double FONT_SIZE_13 = 13;
  static constexpr double FONT_SIZE_14 = 14;
  static constexpr double FONT_SIZE_16 = 16;
  static constexpr double FONT_SIZE_18 = 18;
  static constexpr double FONT_SIZE_20 = 20;
  static constexpr double FONT_SIZE_22 = 22;
  static constexpr double FONT_SIZE_24 = 24;
  static constexpr double FONT_SIZE_26 = 26;
  static constexpr double FONT_SIZE_28 = 28;
  static constexpr double FONT_SIZE_30 = 30;
  static constexpr double FONT_SIZE_35 = 35;
  static constexpr std::string_view HELVETICA_REGULAR = "Helvetica";
  static constexpr std::string_view HELVETICA_BOLD = "Helvetica-Bold";
  static constexpr std::string_view HELVETICA_LIGHT_NEW = "Helvetica-Light";
  // "Helvetica" at 12 and 16 points, made once, on first use; empty where the platform has no
  // such face.
  static const std::optional<platform::ui::UIFont>& HELVETICA_REGULAR_12();
  static const std::optional<platform::ui::UIFont>& HELVETICA_REGULAR_16();
};

}  // namespace corvina
