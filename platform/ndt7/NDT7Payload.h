#pragma once
// The binary messages that load the link in a subtest: random bytes, in messages that start at
// 8 KiB and double while smaller than a sixteenth of what was sent, up to 16 MiB.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::ndt7 {

class NDT7MessageSizer {
 public:
  static constexpr std::size_t initialSize = 1 << 13;
  static constexpr std::size_t maximumSize = 1 << 24;

  std::size_t size() const { return size_; }
  // Counts a message as sent and grows the size when the rule says so.
  void sent(std::size_t bytes);
  std::int64_t total() const { return total_; }

 private:
  std::size_t size_ = initialSize;
  std::int64_t total_ = 0;
};

// maximumSize random bytes, made once per process; messages are its prefixes.
std::string_view randomPayload();

}  // namespace platform::ndt7
