#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace platform {

// Keeps a file that can't be read under a new name beside it,
// "<name>.damaged-<UTC time, e.g. 20240305T140327Z>" (with "-<counter>" when that is taken), so
// it can be looked at later and a fresh one can take its place. Companion files (the name plus a
// suffix, e.g. "-wal") move along under the new name plus their suffix. The new name, or nothing
// when the file couldn't be moved.
std::optional<std::filesystem::path> moveDamagedFileAside(
    const std::filesystem::path& file,
    std::initializer_list<std::string_view> companionSuffixes = {});

// Moves `file` aside as above and says so on the console, naming `what` it is ("user defaults
// file") and both names; a file that can't be moved is said too. The new name, or nothing.
std::optional<std::filesystem::path> keepDamagedFileAside(const std::filesystem::path& file,
                                                          std::string_view what);

}  // namespace platform
