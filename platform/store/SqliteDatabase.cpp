/*
 * Wraps one SQLite connection. open sets up the handle, execute runs plain SQL, and prepare hands
 * out Statement views over statements cached per key for the connection's life. A Statement does
 * not own its sqlite3_stmt; the map does, and finalizes each on trim or destruction. The
 * Statement's destructor only resets the statement and clears its bindings, so the next prepare of
 * the same key starts fresh. Failures become StoreError text carrying the SQLite code and message.
 */
#include "platform/store/SqliteDatabase.h"

#include <sqlite3.h>

#include "platform/store/SqliteOpens.h"

namespace platform::store {

SqliteDatabase::Statement::~Statement() {
  // A moved-from Statement holds null and skips the reset.
  if (statement_ == nullptr) return;
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

void SqliteDatabase::Statement::bind(int index, const AttributeValue& value) {
  // Maps each AttributeValue alternative to a storage class: absent to NULL, bool and int32 to
  // integers, dates to 64-bit nanoseconds since the clock's epoch. Text and bytes are copied with
  // SQLITE_TRANSIENT, so the caller's buffer may go away after the call.
  struct Binder {
    sqlite3_stmt* statement;
    int index;
    void operator()(std::monostate) const { sqlite3_bind_null(statement, index); }
    void operator()(const std::string& text) const {
      sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT,
                          SQLITE_UTF8);
    }
    void operator()(std::int32_t number) const { sqlite3_bind_int(statement, index, number); }
    void operator()(bool flag) const { sqlite3_bind_int(statement, index, flag ? 1 : 0); }
    void operator()(Date date) const {
      auto nanoseconds =
          std::chrono::duration_cast<std::chrono::nanoseconds>(date.time_since_epoch());
      sqlite3_bind_int64(statement, index, nanoseconds.count());
    }
    void operator()(const Bytes& bytes) const {
      sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    }
  };
  std::visit(Binder{statement_, index}, value);
}

void SqliteDatabase::Statement::bindText(int index, const std::string& text) {
  // Goes through bind so this text gets the same UTF-8 binding as attribute strings.
  bind(index, AttributeValue(text));
}

void SqliteDatabase::Statement::bindInteger(int index, std::int64_t value) {
  sqlite3_bind_int64(statement_, index, value);
}

int SqliteDatabase::Statement::step() { return sqlite3_step(statement_); }

std::int64_t SqliteDatabase::Statement::integerColumn(int column) const {
  return sqlite3_column_int64(statement_, column);
}

AttributeValue SqliteDatabase::Statement::column(int column, AttributeType type) const {
  // SQL NULL comes back as monostate whatever type is asked for. Otherwise the requested type, not
  // the stored one, decides how the value is read, so SQLite's own conversions apply on a
  // mismatch.
  if (sqlite3_column_type(statement_, column) == SQLITE_NULL) return std::monostate{};
  switch (type) {
    case AttributeType::String: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
      // The length comes from column_bytes called after column_text, so embedded NUL bytes are
      // kept.
      return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
    }
    case AttributeType::Integer32:
      return static_cast<std::int32_t>(sqlite3_column_int(statement_, column));
    case AttributeType::Boolean:
      return sqlite3_column_int(statement_, column) != 0;
    case AttributeType::Date:
      // Inverse of the date binding; duration_cast truncates if Date's tick is coarser than a
      // nanosecond.
      return Date(std::chrono::duration_cast<Date::duration>(
          std::chrono::nanoseconds(sqlite3_column_int64(statement_, column))));
    case AttributeType::Binary: {
      const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement_, column));
      auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement_, column));
      // SQLite returns a null pointer for a zero-length blob, which becomes empty Bytes.
      return data == nullptr ? Bytes{} : Bytes(data, data + size);
    }
  }
  // Reached only for a type value outside the enumerators.
  return std::monostate{};
}

Result<std::unique_ptr<SqliteDatabase>> SqliteDatabase::open(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  // NOMUTEX leaves locking to the owner, who serialises every use; CREATE makes a missing file.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  // Installed before the open so SQLite opens this file through the hook.
  makeSqliteOpensNeverWait();
  int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    StoreError error{"SQLite error " + std::to_string(rc) + " (" +
                     (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + ") opening " +
                     file.string()};
    sqlite3_close(db);
    return error;
  }
  // Makes lastError report extended codes, such as SQLITE_BUSY_SNAPSHOT, instead of only the
  // primary code.
  sqlite3_extended_result_codes(db, 1);
  return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(db));
}

SqliteDatabase::~SqliteDatabase() {
  // Every cached statement is finalized first, because close returns SQLITE_BUSY while unfinalized
  // statements remain.
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

std::optional<StoreError> SqliteDatabase::execute(const std::string& sql) {
  char* message = nullptr;
  int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
  if (rc == SQLITE_OK) return std::nullopt;
  StoreError error{"SQLite error " + std::to_string(rc) + " (" +
                   (message != nullptr ? message : sqlite3_errstr(rc)) + ")"};
  // The exec message is copied into the error above before it is freed with sqlite3_free.
  sqlite3_free(message);
  return error;
}

Result<SqliteDatabase::Statement> SqliteDatabase::prepare(const std::string& sql) {
  // The SQL text serves as its own cache key.
  return prepare(sql, [&] { return sql; });
}

Result<SqliteDatabase::Statement> SqliteDatabase::prepare(
    const std::string& key, const std::function<std::string()>& makeSql) {
  auto found = statements_.find(key);
  if (found == statements_.end()) {
    // makeSql runs only on a miss, so a cached statement costs no text building.
    std::string sql = makeSql();
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()),
                                SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    // A failed prepare is not cached, so the next call with this key tries again.
    if (rc != SQLITE_OK) return lastError("preparing a statement");
    found = statements_.emplace(key, statement).first;
  }
  return Statement(found->second);
}

void SqliteDatabase::trimStatementCache() {
  constexpr std::size_t kMaximumCached = 256;
  // Below 256 entries nothing happens; at 256 or more every statement is finalized at once rather
  // than evicting some.
  if (statements_.size() < kMaximumCached) return;
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  statements_.clear();
}

// Reads the connection's most recent error, so call it right after the failing call.
StoreError SqliteDatabase::lastError(const std::string& context) const {
  return StoreError{"SQLite error " + std::to_string(sqlite3_extended_errcode(db_)) + " (" +
                    sqlite3_errmsg(db_) + ") " + context};
}

}  // namespace platform::store
