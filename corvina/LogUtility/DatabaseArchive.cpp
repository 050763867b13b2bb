#include "corvina/LogUtility/DatabaseArchive.h"

#include <sqlite3.h>

#include <string>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/UUID.h"

namespace fs = std::filesystem;

namespace corvina {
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

// Copies every page of `source` into a new database file at `copy`, under one read transaction.
std::error_code backUp(const fs::path& source, const fs::path& copy) {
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

}  // namespace

ZipResult zipDatabase(const fs::path& database) {
  std::error_code ec;
  if (!fs::is_regular_file(database, ec)) {
    return {{}, ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory)};
  }
  const fs::path staging = platform::AppHome::shared().tmp() / platform::makeUUIDString();
  fs::create_directories(staging, ec);
  const fs::path copy = staging / database.filename();
  if (!ec) ec = backUp(database, copy);
  ZipResult result{{}, ec};
  if (!ec) result = zip(copy, fs::path(database.native() + ".zip"));
  // Nothing clears the app's tmp folder on this system, so the copy goes now.
  std::error_code ignored;
  fs::remove_all(staging, ignored);
  return result;
}

}  // namespace corvina
