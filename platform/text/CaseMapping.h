#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

// Unicode case mapping without any language's special rules.
std::string lowercased(std::string_view text);
std::string uppercased(std::string_view text);

// Where `needle` first occurs in `text`, letters compared without regard to case (simple case
// folding, one character for one), counted in characters; nothing for an empty needle or none
// found.
struct CharacterRange {
  std::size_t location = 0;
  std::size_t length = 0;
};
std::optional<CharacterRange> caseInsensitiveRange(std::string_view text, std::string_view needle);

}  // namespace platform::text
