/*
 * Enumerations for line alignment and for how overlong lines wrap or truncate.
 */
#pragma once

namespace platform::ui {

enum class NSTextAlignment { left, center, right, justified, natural };

enum class NSLineBreakMode {
  byWordWrapping,
  byCharWrapping,
  byClipping,
  byTruncatingHead,
  byTruncatingTail,
  byTruncatingMiddle,
};

}  // namespace platform::ui
