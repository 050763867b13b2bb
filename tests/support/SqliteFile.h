#pragma once

#include <filesystem>
#include <string>

namespace tests {

// Runs SQL on a SQLite file through a connection of its own, as another program would; a
// failure fails the current test.
void runSql(const std::filesystem::path& file, const std::string& sql);

}  // namespace tests
