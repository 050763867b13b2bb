#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Writes bytes to a temp file beside path, flushes it and renames it over path, so a reader sees
// the old or the new content, never a torn one. The file gets mode 0600. False on any failure
// (the temp file is then removed and path is untouched).
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The whole content of a regular file, or nothing when it can't be read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace platform
