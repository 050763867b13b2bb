#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Geometry.h"
#include "platform/ui/UIFont.h"

namespace tallowmere {

// Screen values and helpers the screens share. Layouts are drawn for a 375-point-wide phone;
// font sizes follow the real screen width.
class Utils {
 public:
  using CGFloat = platform::ui::CGFloat;

  // The main screen's size and idiom, read once on first use: a later change of screen (a
  // rotation) does not change them.
  static CGFloat screenWidth();
  static CGFloat screenHeight();
  static bool isPad();

  // A base size for the 375-point design width on this screen: phone W × b ÷ 375, pad
  // W × 2 ÷ 375 + b.
  static CGFloat scaledSize(CGFloat base);
  // `font`'s face at the scaled base size.
  static platform::ui::UIFont scaled(const platform::ui::UIFont& font, CGFloat base);
  // The named face at the scaled size; the system font at the unscaled size when there is no
  // such face.
  static platform::ui::UIFont scaledFont(std::string_view fontName, CGFloat size);

  // The named face at that size as it is (interface files do this), the system font without it.
  static platform::ui::UIFont font(std::string_view fontName, CGFloat size);

  // A server time ("yyyy-MM-dd'T'HH:mm:ss", UTC) in the signed-in user's time zone, in `format`;
  // "N/A" when it does not read. No user or zone: UTC.
  static std::string serverDateToLocalString(std::string_view serverDate,
                                             const std::string& format);

  // The height a word-wrapped label of that width and font needs for `text`.
  static CGFloat calculateLabelHeight(const std::string& text, const platform::ui::UIFont& font,
                                      CGFloat width);
  static CGFloat heightForLabel(const std::string& text, const platform::ui::UIFont& font,
                                CGFloat width) {
    return calculateLabelHeight(text, font, width);
  }
  static CGFloat heightForLabelText(const std::string& text, const platform::ui::UIFont& font,
                                    CGFloat width) {
    return calculateLabelHeight(text, font, width);
  }

  // Reads the screen again at the next use (tests switch devices).
  static void resetForTesting();
};

}  // namespace tallowmere
