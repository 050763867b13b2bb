#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

namespace corvina {

// When the entry was created: its birth time where the file system records one (statx), else
// its last modification. Nothing when the entry can't be read.
std::optional<std::chrono::system_clock::time_point> creationDate(
    const std::filesystem::path& entry);

}  // namespace corvina
