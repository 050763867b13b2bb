#include "platform/net/PercentEncoding.h"

#include <string_view>

#include "platform/net/Utf8.h"

namespace platform::net {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool mayStandInURL(unsigned char c) {
  constexpr std::string_view kRefused = " \"<>\\^`{|}";
  return c > 0x20 && c < 0x7F && kRefused.find(static_cast<char>(c)) == std::string_view::npos;
}

}  // namespace

std::optional<std::string> removingPercentEncoding(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded.push_back(text[i]);
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hexValue(text[i + 1]);
    const int low = hexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    decoded.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  if (repairedUtf8(decoded) != decoded) return std::nullopt;
  return decoded;
}

std::string percentEncodedURL(std::string_view url) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (mayStandInURL(byte)) {
      encoded.push_back(c);
    } else {
      encoded += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
    }
  }
  return encoded;
}

}  // namespace platform::net
