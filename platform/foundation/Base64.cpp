/*
 * Encodes bytes to base64 with '=' padding and decodes it back. Decoding looks each character up
 * in a 256-entry table built at compile time, and rejects bad lengths and characters outside the
 * alphabet.
 */
#include "platform/foundation/Base64.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int, 256> decodeTable() {
  std::array<int, 256> table{};
  // Every byte outside the alphabet, '=' included, maps to -1 and fails decoding.
  table.fill(-1);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i)
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  return table;
}

}  // namespace

std::string base64Encode(std::span<const std::uint8_t> bytes) {
  std::string text;
  // Four characters per started group of three bytes, e.g. 4 bytes reserve 8.
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    // Packs up to three bytes into a 24-bit group, with missing bytes as zero.
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (count > 1) group |= std::uint32_t{bytes[i + 1]} << 8;
    if (count > 2) group |= bytes[i + 2];
    for (std::size_t j = 0; j < 4; ++j)
      text += j <= count ? kAlphabet[(group >> (18 - 6 * j)) & 0x3f] : '=';
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
  static constexpr auto kTable = decodeTable();
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  // Empty text skips the loop and decodes to no bytes.
  for (std::size_t i = 0; i < text.size() - padding; ++i) {
    const int value = kTable[static_cast<unsigned char>(text[i])];
    if (value < 0) return std::nullopt;
    group = (group << 6) | static_cast<std::uint32_t>(value);
    if (i % 4 == 3) {
      bytes.push_back(static_cast<std::uint8_t>(group >> 16));
      bytes.push_back(static_cast<std::uint8_t>(group >> 8));
      bytes.push_back(static_cast<std::uint8_t>(group));
      group = 0;
    }
  }
  // Length is a multiple of 4 and padding is at most 2, so tail is 0, 2 or 3: 2 characters hold 12
  // bits (one byte, shift 4), 3 hold 18 bits (two bytes, shifts 10 and 2); leftover low bits are
  // dropped.
  const std::size_t tail = (text.size() - padding) % 4;
  if (tail == 2) bytes.push_back(static_cast<std::uint8_t>(group >> 4));
  if (tail == 3) {
    bytes.push_back(static_cast<std::uint8_t>(group >> 10));
    bytes.push_back(static_cast<std::uint8_t>(group >> 2));
  }
  return bytes;
}

}  // namespace platform
