#include "platform/forms/HexColor.h"

#include <charconv>
#include <cstdint>

namespace platform::forms {

ui::UIColor hexStringToUIColor(std::string_view hex) {
  constexpr std::string_view blanks = " \t\r\n";
  const auto first = hex.find_first_not_of(blanks);
  if (first == std::string_view::npos) return ui::UIColor::gray();
  hex = hex.substr(first, hex.find_last_not_of(blanks) - first + 1);
  if (hex.starts_with('#')) hex.remove_prefix(1);
  std::uint32_t rgb = 0;
  const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), rgb, 16);
  if (hex.size() != 6 || error != std::errc{} || end != hex.data() + hex.size()) {
    return ui::UIColor::gray();
  }
  const auto component = [rgb](int shift) { return ((rgb >> shift) & 0xFF) / 255.0; };
  return ui::UIColor(component(16), component(8), component(0), 1);
}

}  // namespace platform::forms
