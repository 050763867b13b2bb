#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace corvina {

// Writes a new zip archive at `archive` holding the regular files and folders below `folder`,
// each entry named `entryPrefix` + its path relative to `folder` ('/' separated, folders ending
// in '/'). With a non-empty prefix the prefix itself is the first entry, so the archive is never
// empty. Symbolic links and special files are skipped. On failure no archive is left.
std::error_code archiveFolder(const std::filesystem::path& folder,
                              const std::filesystem::path& archive, const std::string& entryPrefix);

}  // namespace corvina
