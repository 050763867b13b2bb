/*
 * Turns "#RRGGBB" text into an opaque colour. Every blank is removed, not only the surrounding
 * ones, then one leading hash. Exactly six hex digits must remain, or the result is grey. Example:
 * " #1a2B3C " gives 0x1A2B3C, with red 26/255.
 */
#include "platform/forms/HexColor.h"

#include <cctype>
#include <cstdint>
#include <string>

namespace platform::forms {

platform::ui::UIColor hexStringToUIColor(std::string_view hex) {
  std::string digits;
  for (char c : hex) {
    if (!std::isspace(static_cast<unsigned char>(c))) digits += c;
  }
  if (!digits.empty() && digits.front() == '#') digits.erase(0, 1);
  if (digits.size() != 6) return platform::ui::UIColor::gray();
  std::uint32_t rgb = 0;
  for (char c : digits) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return platform::ui::UIColor::gray();
    rgb = rgb * 16 +
          static_cast<std::uint32_t>(std::isdigit(static_cast<unsigned char>(c))
                                         ? c - '0'
                                         : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
  }
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1};
}

}  // namespace platform::forms
