#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// Creates `folder` (mode 0700) unless it is there; an error when it can't be made or something
// else than a folder stands there.
std::error_code makePrivateFolder(const std::filesystem::path& folder);

// Writes `contents` to a hidden part file beside `file` (mode 0600) and renames it over `file`,
// so a reader sees the old file or the whole new one, never half of it.
std::error_code writeFileAtomically(const std::filesystem::path& file, std::string_view contents);

// The whole content of a regular file, or nothing when it can't be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace platform
