/*
 * Test helpers that reach SQLite files through connections of their own, apart from the code under
 * test. They run one-shot SQL, hold an exclusive lock for an object's lifetime, run read-only
 * queries flattened to '|'-joined text rows, and keep a WAL-mode connection open. Problems are
 * reported as gtest failures rather than thrown.
 */
#include "tests/support/SqliteFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tests {
namespace {

// sqlite3_exec allocates the error message, so the text is copied before it is freed, keeping it
// for the failure output.
void exec(sqlite3* db, const std::string& sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  const std::string text = message ? message : "";
  sqlite3_free(message);
  EXPECT_EQ(rc, SQLITE_OK) << text << " in " << sql;
}

}  // namespace

void runSql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK) << file;
  exec(db, sql);
  sqlite3_close(db);
}

ExclusiveSqliteHold::ExclusiveSqliteHold(const std::filesystem::path& file) {
  EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK) << file;
  // Exclusive locking mode keeps the lock past each statement, and the open BEGIN EXCLUSIVE
  // transaction, made to write by CREATE TABLE, holds it until the destructor rolls back (undoing
  // the table) and closes.
  EXPECT_EQ(
      sqlite3_exec(db_, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; CREATE TABLE held (x);",
                   nullptr, nullptr, nullptr),
      SQLITE_OK)
      << sqlite3_errmsg(db_);
}

ExclusiveSqliteHold::~ExclusiveSqliteHold() {
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db_);
}

std::vector<std::string> queryRows(const std::filesystem::path& file, const std::string& sql) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << "can't open " << file;
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(db) << " in " << sql;
  }
  // A failed prepare leaves the statement null, so no rows are read. A NULL column becomes empty
  // text: the row (1, NULL, 'x') gives "1||x".
  while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW) {
    std::string row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      if (column > 0) row += '|';
      const unsigned char* text = sqlite3_column_text(statement, column);
      row += text ? reinterpret_cast<const char*>(text) : "";
    }
    rows.push_back(row);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

std::vector<std::string> queryRows(const std::string& databaseBytes,
                                   const std::filesystem::path& scratch, const std::string& sql) {
  std::ofstream(scratch, std::ios::binary | std::ios::trunc) << databaseBytes;
  return queryRows(scratch, sql);
}

LiveWalStore::LiveWalStore(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK) << file;
  exec(db_, "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;");
}

LiveWalStore::~LiveWalStore() { sqlite3_close(db_); }

void LiveWalStore::run(const std::string& sql) { exec(db_, sql); }

}  // namespace tests
