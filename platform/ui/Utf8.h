#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform::ui::utf8 {

// Text ranges in this toolkit count characters (Unicode scalar values), never bytes. A byte that
// does not start a valid sequence counts as one character of its own.

std::size_t characterCount(std::string_view text);
// Byte offset of the character at `index`; the text's size when `index` is at or past the end.
std::size_t byteOffset(std::string_view text, std::size_t index);
// The byte offset of every character, then the text's size: reaching a character through it costs
// the same wherever it is.
std::vector<std::size_t> byteOffsets(std::string_view text);
// `count` characters from `start`, clamped to the text.
std::string_view slice(std::string_view text, std::size_t start, std::size_t count);

}  // namespace platform::ui::utf8
