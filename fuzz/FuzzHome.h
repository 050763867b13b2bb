#pragma once
// A throw-away app home for a fuzz run, so parsers that read the saved user never touch the
// user's own.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/UserDefaults.h"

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

}  // namespace tallowmere::fuzzing
