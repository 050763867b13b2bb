#pragma once

#include <map>
#include <string>
#include <string_view>

namespace corvina {

// The host's text table as it stands now.
using HostTexts = std::map<std::string, std::string, std::less<>>;
HostTexts hostTexts();

// The host's text for `key`, even an empty one; `fallback` only when the key is absent.
std::string textOf(const HostTexts& texts, std::string_view key, std::string_view fallback);

}  // namespace corvina
