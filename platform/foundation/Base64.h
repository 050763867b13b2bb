#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Standard alphabet with '=' padding.
std::string base64Encode(std::span<const std::uint8_t> bytes);
// nullopt on a character outside the alphabet or a length that is not a multiple of 4.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

}  // namespace platform
