#pragma once

#include <filesystem>

#include "corvina/LogUtility/Zipping.h"

namespace corvina {

// Zips a consistent copy of the SQLite database at `database` into an archive beside it, its name
// with ".zip" added; the archive's one entry carries the database's own file name. The copy is
// taken with SQLite's online backup, so rows still in the write-ahead log travel too and a store
// in use is neither changed nor checkpointed. A missing file, or one SQLite can't read, fails.
ZipResult zipDatabase(const std::filesystem::path& database);

}  // namespace corvina
