#pragma once

#include <string>
#include <string_view>

namespace platform::net {

// The bytes as valid UTF-8: each ill-formed sequence (its longest valid-looking start) becomes
// U+FFFD, as text decoders do.
std::string repairedUtf8(std::string_view bytes);

}  // namespace platform::net
