/*
 * Text helpers for OAuth requests and redirects: percent and form encoding, parsing a URL's query
 * into a map, and unpadded URL-safe base64 through libsodium.
 */
#include "platform/identity/OAuthText.h"

#include <sodium.h>

#include <cctype>

namespace platform::identity {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percentDecode(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A plus decodes to a space, as in form-encoded queries.
    if (text[i] == '+') {
      decoded += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
               hexValue(text[i + 2]) >= 0) {
      decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      // A % not followed by two hex digits, as in "%zz" or a trailing "%4", is kept as it stands.
      decoded += text[i];
    }
  }
  return decoded;
}

}  // namespace

std::string percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Only letters, digits and -._~ pass through; every other byte, space included, becomes %XX in
    // uppercase, so "a b/" gives "a%20b%2F".
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += percentEncode(name) + '=' + percentEncode(value);
  }
  return body;
}

std::map<std::string, std::string> queryParameters(std::string_view url) {
  std::map<std::string, std::string> parameters;
  const auto question = url.find('?');
  if (question == std::string_view::npos) return parameters;
  auto query = url.substr(question + 1);
  // The query ends at a fragment, if there is one.
  query = query.substr(0, query.find('#'));
  while (!query.empty()) {
    const auto ampersand = query.find('&');
    const auto field = query.substr(0, ampersand);
    const auto equals = field.find('=');
    const auto name = percentDecode(field.substr(0, equals));
    const auto value =
        equals == std::string_view::npos ? std::string() : percentDecode(field.substr(equals + 1));
    // Fields with an empty name are dropped, and emplace keeps the first of repeated names:
    // "?a=1&a=2" gives a=1.
    if (!name.empty()) parameters.emplace(name, value);
    if (ampersand == std::string_view::npos) break;
    query.remove_prefix(ampersand + 1);
  }
  return parameters;
}

std::string base64UrlEncode(std::span<const std::uint8_t> bytes) {
  constexpr int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
  std::string text(sodium_base64_encoded_len(bytes.size(), variant), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), variant);
  // The length libsodium reports counts a terminating NUL, which is cut here along with any unused
  // room.
  text.resize(text.find('\0'));
  return text;
}

std::optional<std::string> base64UrlDecode(std::string_view text) {
  // Decoded bytes never outnumber the text's characters, so this buffer is large enough.
  std::string bytes(text.size(), '\0');
  std::size_t length = 0;
  // Text that libsodium rejects gives nothing rather than partial bytes.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                        text.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0)
    return std::nullopt;
  bytes.resize(length);
  return bytes;
}

}  // namespace platform::identity
