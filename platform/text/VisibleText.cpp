/*
 * Rewrites text for a terminal one piece at a time. ASCII bytes pass or become control pictures,
 * and well-formed UTF-8 sequences pass whole. C1 controls and bytes that begin no well-formed
 * sequence each become one U+FFFD. sequenceLength checks a sequence's lead and continuation bytes,
 * and appendUtf8 encodes the pictures that replace control bytes.
 */
#include "platform/text/VisibleText.h"

#include <cstdint>

namespace platform::text {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Encodes a code point as UTF-8 in one to three bytes. The caller here passes only values up to
// U+2421; for example, U+2400 gives E2 90 80.
void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The length of the well-formed UTF-8 sequence at the start of `text`, 0 when there is none.
std::size_t sequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(text[at]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  std::uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
  // The lead byte narrows the second byte's range, which rejects overlong forms, surrogates and
  // values above U+10FFFF: E0 needs A0..BF, F0 needs 90..BF, and F4 allows only 80..8F.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    // C0 and C1 lead bytes, F5..FF and stray continuation bytes start no sequence.
    return 0;
  }
  // The size test comes first, so a sequence cut short by the end of the text fails before any
  // byte past the end is read.
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t at = 2; at < length; ++at) {
    if (byte(at) < 0x80 || byte(at) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

std::string visibleText(std::string_view text, LineBreaks lineBreaks) {
  const bool keepLayout = lineBreaks == LineBreaks::keep;
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto byte = static_cast<std::uint8_t>(text.front());
    if (byte < 0x80) {
      // DEL and every C0 byte other than a kept line feed or tab take the picture branch; for
      // example, ESC (0x1B) becomes U+241B.
      if ((keepLayout && (byte == '\n' || byte == '\t')) || (byte >= 0x20 && byte < 0x7F)) {
        out += static_cast<char>(byte);
      } else {
        appendUtf8(out, byte == 0x7F ? U'\u2421' : U'\u2400' + byte);  // ␡, or ␀..␟
      }
      text.remove_prefix(1);
      continue;
    }
    const std::size_t length = sequenceLength(text);
    // A C1 control is U+0080..U+009F: C2 80..C2 9F.
    const bool c1 = length == 2 && byte == 0xC2 && static_cast<std::uint8_t>(text[1]) < 0xA0;
    if (length == 0 || c1) {
      out += kReplacement;
      // An invalid byte consumes only itself, so the next byte is examined afresh; a C1 control
      // consumes both of its bytes.
      text.remove_prefix(length == 0 ? 1 : length);
    } else {
      out += text.substr(0, length);
      text.remove_prefix(length);
    }
  }
  return out;
}

}  // namespace platform::text
