#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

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

// The rows a query answers on a SQLite file, each row's columns joined by '|'; a failure fails
// the current test.
std::vector<std::string> queryRows(const std::filesystem::path& file, const std::string& sql);
// The same for a database held in memory as a file's bytes (a zip entry, say), written to
// `scratch`.
std::vector<std::string> queryRows(const std::string& databaseBytes,
                                   const std::filesystem::path& scratch, const std::string& sql);

// A store in use by another connection: write-ahead log on and never checkpointed, so rows
// written through it stay in the "-wal" file while it is open.
class LiveWalStore {
 public:
  explicit LiveWalStore(const std::filesystem::path& file);
  ~LiveWalStore();
  LiveWalStore(const LiveWalStore&) = delete;
  LiveWalStore& operator=(const LiveWalStore&) = delete;

  void run(const std::string& sql);

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace tests
