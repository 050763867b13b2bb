/*
 * Counts, locates and slices UTF-8 text by character; every function steps through the text with
 * sequenceLength, which treats any malformed or cut-off sequence as one byte.
 */
#include "platform/ui/Utf8.h"

namespace platform::ui::utf8 {
namespace {

// Length of the sequence that starts at `at`, or 1 for a stray byte.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
  auto lead = static_cast<unsigned char>(text[at]);
  // The lead byte's high bits give the length: 0xC3 >> 5 is 0x6, so 2 bytes; 0xE2 >> 4 is 0xE, so
  // 3; 0xF0 >> 3 is 0x1E, so 4. A lone continuation byte such as 0x80 counts as 1.
  std::size_t length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 1;
  // A sequence cut off by the end of the text counts as one byte, so the step never passes the
  // text's size.
  if (at + length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    // Each following byte must have the form 10xxxxxx.
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

}  // namespace

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at += sequenceLength(text, at)) ++count;
  return count;
}

std::size_t byteOffset(std::string_view text, std::size_t index) {
  std::size_t at = 0;
  for (; at < text.size() && index > 0; --index) at += sequenceLength(text, at);
  return at;
}

std::vector<std::size_t> byteOffsets(std::string_view text) {
  std::vector<std::size_t> offsets;
  offsets.reserve(text.size() + 1);
  for (std::size_t at = 0; at < text.size(); at += sequenceLength(text, at)) offsets.push_back(at);
  offsets.push_back(text.size());
  return offsets;
}

std::string_view slice(std::string_view text, std::size_t start, std::size_t count) {
  std::size_t from = byteOffset(text, start);
  std::string_view rest = text.substr(from);
  // The count is measured from `start`'s offset: for "héllo", start 1 and count 2 give bytes 1 to
  // 3, "él".
  return rest.substr(0, byteOffset(rest, count));
}

}  // namespace platform::ui::utf8
