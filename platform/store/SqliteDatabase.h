#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/store/StoreTypes.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::store {

// One SQLite connection with a cache of prepared statements. Not thread-safe: its owner
// serialises every use.
class SqliteDatabase {
 public:
  // A cached statement in use: bindings and reads, reset when it goes out of scope.
  class Statement {
   public:
    explicit Statement(sqlite3_stmt* statement) : statement_(statement) {}
    Statement(Statement&& other) noexcept : statement_(std::exchange(other.statement_, nullptr)) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& operator=(Statement&&) = delete;
    ~Statement();

    void bind(int index, const AttributeValue& value);
    void bindText(int index, const std::string& text);
    void bindInteger(int index, std::int64_t value);
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step();
    std::int64_t integerColumn(int column) const;
    AttributeValue column(int column, AttributeType type) const;

   private:
    sqlite3_stmt* statement_;
  };

  static Result<std::unique_ptr<SqliteDatabase>> open(const std::filesystem::path& file);
  ~SqliteDatabase();

  std::optional<StoreError> execute(const std::string& sql);
  // A prepared statement for `sql`, prepared once per connection.
  Result<Statement> prepare(const std::string& sql);
  // The statement cached under `key`, prepared from `makeSql()` the first time; lets callers
  // find a statement without building its text.
  Result<Statement> prepare(const std::string& key, const std::function<std::string()>& makeSql);
  // Drops cached statements once there are many (IN lists of varying length make new ones);
  // call only while no Statement is in use.
  void trimStatementCache();
  StoreError lastError(const std::string& context) const;
  sqlite3* handle() const { return db_; }

 private:
  explicit SqliteDatabase(sqlite3* db) : db_(db) {}

  sqlite3* db_;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace platform::store
