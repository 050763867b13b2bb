/*
 * Counts the bytes sent in a subtest to grow the message size, and builds once the random buffer
 * whose prefixes are the messages.
 */
#include "platform/ndt7/NDT7Payload.h"

#include <random>
#include <string>

namespace platform::ndt7 {

void NDT7MessageSizer::sent(std::size_t bytes) {
  total_ += static_cast<std::int64_t>(bytes);
  // Size grows at most once per call and stays at most a sixteenth of the total: with 8 KiB
  // messages the total must pass 128 KiB before the size becomes 16 KiB.
  if (size_ < maximumSize && static_cast<std::int64_t>(size_) < total_ / 16) size_ *= 2;
}

std::string_view randomPayload() {
  static const std::string payload = [] {
    std::string bytes(NDT7MessageSizer::maximumSize, '\0');
    std::mt19937_64 generator{std::random_device{}()};
    // maximumSize is a multiple of 8, so eight bytes per generator draw, low byte first, fill
    // every byte.
    for (std::size_t at = 0; at + 8 <= bytes.size(); at += 8) {
      const auto value = generator();
      for (int shift = 0; shift < 8; ++shift)
        bytes[at + shift] = static_cast<char>(value >> (shift * 8));
    }
    return bytes;
  }();
  return payload;
}

}  // namespace platform::ndt7
