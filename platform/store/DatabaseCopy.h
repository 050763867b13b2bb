#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace platform::store {

// Writes a consistent copy of the SQLite database at `source` to the new file `copy`, under one
// read transaction (SQLite's online backup): rows still in the write-ahead log travel too, and a
// database in use is neither changed nor checkpointed. The copy keeps no write-ahead log.
std::error_code copyDatabase(const std::filesystem::path& source,
                             const std::filesystem::path& copy);

// Runs the statements `sql` (fixed text, never outside input) on the database at `file`.
std::error_code executeOnDatabase(const std::filesystem::path& file, const std::string& sql);

}  // namespace platform::store
