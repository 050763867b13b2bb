/*
 * Finds the address's line break by measuring candidate pieces against the room, using the
 * platform's text metrics and the given font.
 */
#include "app/ui/AddressLines.h"

#include <string_view>

#include "platform/ui/TextMetrics.h"
#include "platform/ui/UIFont.h"

namespace tallowmere {

std::string addressInLines(const std::string& address, const platform::ui::UIFont& font,
                           platform::ui::CGFloat room) {
  const auto& metrics = platform::ui::textMetrics();
  const auto fits = [&](std::string_view text) { return metrics.width(text, font) <= room; };
  const std::string_view text(address);
  // With no positive room, or an address that already fits, the address comes back unchanged.
  if (room <= 0 || fits(text)) return address;
  const auto brokenAt = [&](std::size_t at) {
    return address.substr(0, at) + "\n" + address.substr(at);
  };
  // An "@" at the very end leaves no domain to move, so that case skips to the separator search.
  if (const auto at = text.rfind('@'); at != std::string_view::npos && at + 1 < text.size()) {
    if (fits(text.substr(0, at + 1)) && fits(text.substr(at + 1))) return brokenAt(at + 1);
  }
  // Scans "." and "-" from the right, so the first break that fits keeps the longest first line;
  // position 0 is never a break.
  for (auto at = text.find_last_of(".-"); at != std::string_view::npos && at > 0;
       at = text.find_last_of(".-", at - 1)) {
    if (fits(text.substr(0, at))) return brokenAt(at);
  }
  return address;
}

}  // namespace tallowmere
