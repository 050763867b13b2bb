/*
 * Copies bytes into valid UTF-8, turning ill-formed parts into U+FFFD. leadByte gives how long a
 * sequence a byte starts and the narrower range some leads allow for the second byte. repairedUtf8
 * copies ASCII and complete valid sequences unchanged and puts one replacement for each maximal
 * invalid prefix.
 */
#include "platform/net/Utf8.h"

namespace platform::net {

namespace {

// The UTF-8 encoding of U+FFFD.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct LeadByte {
  int length;               // bytes in the whole sequence; 0 when the byte can't start one
  unsigned char secondLow;  // the second byte's range is narrower for some leads
  unsigned char secondHigh;
};

LeadByte leadByte(unsigned char byte) {
  // 0xC0 and 0xC1 are excluded, and 0xE0 and 0xF0 require a high second byte, because those forms
  // would be overlong encodings.
  if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
  if (byte == 0xE0) return {3, 0xA0, 0xBF};
  if (byte == 0xED) return {3, 0x80, 0x9F};  // no surrogates
  if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
  if (byte == 0xF0) return {4, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
  if (byte == 0xF4) return {4, 0x80, 0x8F};  // nothing past U+10FFFF
  return {0, 0, 0};
}

}  // namespace

std::string repairedUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  std::size_t index = 0;
  while (index < bytes.size()) {
    const auto byte = static_cast<unsigned char>(bytes[index]);
    if (byte < 0x80) {
      text += static_cast<char>(byte);
      ++index;
      continue;
    }
    const LeadByte lead = leadByte(byte);
    std::size_t end = index + 1;
    // Stops at the first out-of-range byte and leaves end pointing at it, so that byte is examined
    // again as a new start. For E2 82 41, E2 wants 3 bytes but 41 breaks the loop, so E2 82 become
    // one U+FFFD and 41 is then copied as 'A'.
    for (int position = 1; lead.length > 0 && position < lead.length && end < bytes.size();
         ++position, ++end) {
      const auto next = static_cast<unsigned char>(bytes[end]);
      const unsigned char low = position == 1 ? lead.secondLow : 0x80;
      const unsigned char high = position == 1 ? lead.secondHigh : 0xBF;
      if (next < low || next > high) break;
    }
    // A bad lead (length 0) or a sequence cut short by the input's end also lands here; a bad lead
    // alone consumes only its own byte.
    if (lead.length > 0 && end - index == static_cast<std::size_t>(lead.length)) {
      text.append(bytes.substr(index, end - index));
    } else {
      text += kReplacement;
    }
    index = end;
  }
  return text;
}

}  // namespace platform::net
