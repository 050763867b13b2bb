#pragma once
// What both fuzz targets share: a throw-away app home, so parsers that read the saved user
// never touch the user's own, and the step from bytes to a JSON value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/json/Json.h"

namespace tallowmere::fuzzing {

inline void useThrowAwayHome() {
  static std::filesystem::path home;
  std::string pattern =
      (std::filesystem::temp_directory_path() / "tallowmere-fuzz-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  home = pattern;
  platform::AppHome::shared().configure(home);
  platform::UserDefaults::standard().reload();
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
  });
}

// One fuzz input: any bytes, parsed as JSON or not (then read as no value), through `read`.
inline void readFuzzInput(const std::uint8_t* data, std::size_t size,
                          std::size_t (*read)(const platform::json::Value&)) {
  static const platform::json::Value nothing;
  const auto value =
      platform::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  // By reference: copying a deeply nested value recurses once per level.
  read(value ? *value : nothing);
}

}  // namespace tallowmere::fuzzing
