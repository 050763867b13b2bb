#include "platform/store/DatabaseCopy.h"

#include <sqlite3.h>

#include <string>

#include "platform/foundation/KeptFile.h"

namespace fs = std::filesystem;

namespace platform::store {
namespace {

class SqliteErrorCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "sqlite"; }
  std::string message(int code) const override { return sqlite3_errstr(code); }
};

const std::error_category& sqliteErrorCategory() {
  static const SqliteErrorCategory category;
  return category;
}

std::error_code sqliteError(int code) { return {code, sqliteErrorCategory()}; }

// How often a backup locked out by a writer tries again, and how long it waits between tries.
constexpr int kBusyRetries = 50;
constexpr int kBusyWaitMilliseconds = 100;

struct Connection {
  sqlite3* db = nullptr;
  ~Connection() { sqlite3_close_v2(db); }
};

int open(const fs::path& file, int flags, Connection& connection) {
  const int rc = sqlite3_open_v2(file.c_str(), &connection.db, flags, nullptr);
  return rc == SQLITE_OK ? sqlite3_extended_errcode(connection.db) : rc;
}

}  // namespace

std::error_code copyDatabase(const fs::path& source, const fs::path& copy) {
  // A pipe or a device is no database, and opening it could wait for good.
  for (const char* suffix : {"", "-wal"}) {
    if (isNotAFile(source.string() + suffix)) return sqliteError(SQLITE_NOTADB);
  }
  Connection from;
  Connection to;
  if (const int rc = open(source, SQLITE_OPEN_READONLY, from); rc != SQLITE_OK) {
    return sqliteError(rc);
  }
  if (const int rc = open(copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, to); rc != SQLITE_OK) {
    return sqliteError(rc);
  }
  sqlite3_backup* backup = sqlite3_backup_init(to.db, "main", from.db, "main");
  if (backup == nullptr) return sqliteError(sqlite3_extended_errcode(to.db));
  int rc = sqlite3_backup_step(backup, -1);
  for (int tries = 0; (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && tries < kBusyRetries; ++tries) {
    sqlite3_sleep(kBusyWaitMilliseconds);
    rc = sqlite3_backup_step(backup, -1);
  }
  const int finished = sqlite3_backup_finish(backup);
  if (rc != SQLITE_DONE) return sqliteError(rc);
  if (finished != SQLITE_OK) return sqliteError(finished);
  // The copy travels alone, so it must not rely on a write-ahead log of its own.
  const int journal = sqlite3_exec(to.db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
  return journal == SQLITE_OK ? std::error_code{} : sqliteError(journal);
}

std::error_code executeOnDatabase(const fs::path& file, const std::string& sql) {
  Connection connection;
  if (const int rc = open(file, SQLITE_OPEN_READWRITE, connection); rc != SQLITE_OK) {
    return sqliteError(rc);
  }
  const int rc = sqlite3_exec(connection.db, sql.c_str(), nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? std::error_code{} : sqliteError(sqlite3_extended_errcode(connection.db));
}

}  // namespace platform::store
