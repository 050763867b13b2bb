#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

namespace corvina {

// What a zip call made: the archive (or its bytes), or the failure. A file operation's failure is
// the file system's own error; an archive that could not be built carries a libzip error.
struct ZipResult {
  std::filesystem::path url;
  std::error_code error;
  explicit operator bool() const { return !error; }
};

struct ZipDataResult {
  std::vector<std::uint8_t> data;
  std::error_code error;
  explicit operator bool() const { return !error; }
};

// Zips the file or folder at `source` into a standard zip archive at `toFileAt`, or beside the
// source with ".zip" appended when no destination is given ("Logs" -> "Logs.zip",
// "X.sqlite" -> "X.sqlite.zip"); an archive already there is replaced. Blocks until done.
// A folder's entries sit under the folder's own name ("Logs/ErrorLog_5-Mar-2024.txt"); a single
// file is the archive's only entry, under its own name. Symbolic links and special files inside a
// folder are left out, so nothing outside the folder ends up in the archive.
// Work is staged in the app home's tmp folder, which is left as it was found.
ZipResult zip(const std::filesystem::path& source,
              const std::optional<std::filesystem::path>& toFileAt = std::nullopt);

// The bytes of a zip archive that holds `bytes` as its one entry. Leaves no file behind.
ZipDataResult zip(std::span<const std::uint8_t> bytes);

// Category of the errors that libzip reports without an operating-system cause.
const std::error_category& zipErrorCategory();

}  // namespace corvina
