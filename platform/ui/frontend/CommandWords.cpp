#include "platform/ui/frontend/CommandWords.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace platform::ui::frontend {
namespace {

// The byte length of the white-space character at `at`, 0 when there is none; a byte that is no
// UTF-8 is no white space.
std::size_t whiteSpaceAt(std::string_view text, std::size_t at) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  auto next = static_cast<std::int32_t>(at);
  UChar32 c = 0;
  U8_NEXT(bytes, next, static_cast<std::int32_t>(text.size()), c);
  return c >= 0 && u_isUWhiteSpace(c) ? static_cast<std::size_t>(next) - at : 0;
}

// Where the white space that starts at `at` ends.
std::size_t pastWhiteSpace(std::string_view text, std::size_t at) {
  while (at < text.size()) {
    const auto length = whiteSpaceAt(text, at);
    if (length == 0) break;
    at += length;
  }
  return at;
}

// Where the first white space at or after `at` starts.
std::size_t nextWhiteSpace(std::string_view text, std::size_t at) {
  while (at < text.size() && whiteSpaceAt(text, at) == 0) ++at;
  return at;
}

}  // namespace

std::string_view trimmed(std::string_view text) {
  text.remove_prefix(pastWhiteSpace(text, 0));
  std::size_t end = 0;
  for (std::size_t at = 0; at < text.size();) {
    at = nextWhiteSpace(text, at);
    end = at;
    at = pastWhiteSpace(text, at);
  }
  return text.substr(0, end);
}

std::pair<std::string_view, std::string_view> firstWord(std::string_view text) {
  text = trimmed(text);
  const auto end = nextWhiteSpace(text, 0);
  return {text.substr(0, end), text.substr(pastWhiteSpace(text, end))};
}

}  // namespace platform::ui::frontend
