#pragma once

#include <filesystem>
#include <string>

struct sqlite3;

namespace tests {

// Runs SQL on a SQLite file through a connection of its own, as another program would; a
// failure fails the current test.
void runSql(const std::filesystem::path& file, const std::string& sql);

// Holds a SQLite file exclusively through a connection of its own, as another program in the
// middle of a write would, until it goes.
class ExclusiveSqliteHold {
 public:
  explicit ExclusiveSqliteHold(const std::filesystem::path& file);
  ~ExclusiveSqliteHold();
  ExclusiveSqliteHold(const ExclusiveSqliteHold&) = delete;
  ExclusiveSqliteHold& operator=(const ExclusiveSqliteHold&) = delete;

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace tests
