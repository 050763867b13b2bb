/*
 * Brings an SQLite file's tables and unique indexes in line with a ManagedObjectModel.
 * migrateSchema opens one immediate transaction and handles each entity in turn. ensureTable
 * creates the table or adds the columns that table_info doesn't list. ensureUniqueness compares
 * the index's columns with the unique attributes and rebuilds the index when they differ. The
 * first failure rolls everything back and names the entity.
 */
#include "platform/store/StoreSchema.h"

#include <sqlite3.h>

#include <set>

#include "platform/store/PredicateSql.h"

namespace platform::store {
namespace {

const char* columnType(AttributeType type) {
  switch (type) {
    case AttributeType::String:
      return "TEXT";
    case AttributeType::Binary:
      return "BLOB";
    case AttributeType::Integer32:
    // Integers, booleans and dates share INTEGER, since SqliteDatabase binds all three as
    // integers.
    case AttributeType::Boolean:
    case AttributeType::Date:
      return "INTEGER";
  }
  return "";
}

// Without a suffix, names join with commas; with one, each name gets the suffix and they join with
// AND. For example, {"a","b"} with " IS NOT NULL" gives "a" IS NOT NULL AND "b" IS NOT NULL.
std::string joinQuoted(const std::vector<std::string>& names, const std::string& suffix = "") {
  std::string joined;
  for (const auto& name : names) {
    if (!joined.empty()) joined += suffix.empty() ? ", " : " AND ";
    joined += quoteIdentifier(name) + suffix;
  }
  return joined;
}

// The column names of a table (table_info) or an index (index_info), in order.
Result<std::vector<std::string>> pragmaNames(SqliteDatabase& db, const std::string& pragma,
                                             const std::string& object) {
  auto statement = db.prepare("SELECT name FROM pragma_" + pragma + "(?)");
  if (!statement) return statement.error();
  statement.value().bindText(1, object);
  std::vector<std::string> names;
  int rc;
  while ((rc = statement.value().step()) == SQLITE_ROW) {
    names.push_back(std::get<std::string>(statement.value().column(0, AttributeType::String)));
  }
  // A missing index yields no rows and so an empty list, which ensureUniqueness reads as no index.
  if (rc != SQLITE_DONE) return db.lastError("reading the schema of " + object);
  return names;
}

std::optional<StoreError> ensureTable(SqliteDatabase& db, const EntityDescription& entity) {
  std::string table = quoteIdentifier(entity.name());
  // Row keys are never reused, so an object still held after its row was deleted can't be
  // mistaken for a later row.
  std::string columns = quoteIdentifier(kRowKeyColumn) + " INTEGER PRIMARY KEY AUTOINCREMENT";
  for (const auto& attribute : entity.attributes()) {
    columns += ", " + quoteIdentifier(attribute.name) + " " + columnType(attribute.type);
  }
  // IF NOT EXISTS leaves an existing table alone, so the loop below adds what older files lack.
  if (auto error = db.execute("CREATE TABLE IF NOT EXISTS " + table + " (" + columns + ")")) {
    return error;
  }
  auto existing = pragmaNames(db, "table_info", entity.name());
  if (!existing) return existing.error();
  std::set<std::string> present(existing.value().begin(), existing.value().end());
  for (const auto& attribute : entity.attributes()) {
    // Presence is by name only; existing columns are never retyped or dropped.
    if (present.contains(attribute.name)) continue;
    if (auto error =
            db.execute("ALTER TABLE " + table + " ADD COLUMN " + quoteIdentifier(attribute.name) +
                       " " + columnType(attribute.type))) {
      return error;
    }
  }
  return std::nullopt;
}

std::optional<StoreError> ensureUniqueness(SqliteDatabase& db, const EntityDescription& entity) {
  std::string indexName = "Z_UNIQUE_" + entity.name();
  auto indexed = pragmaNames(db, "index_info", indexName);
  if (!indexed) return indexed.error();
  const auto& wanted = entity.uniqueAttributes();
  // The comparison is ordered, so {a,b} against {b,a} rebuilds the index.
  if (indexed.value() == wanted) return std::nullopt;

  // An empty list means there is no index to drop.
  if (!indexed.value().empty()) {
    if (auto error = db.execute("DROP INDEX " + quoteIdentifier(indexName))) return error;
  }
  if (wanted.empty()) return std::nullopt;

  // Rows stored before the key became unique: the newest of each key stays.
  std::string table = quoteIdentifier(entity.name());
  std::string rowKey = quoteIdentifier(kRowKeyColumn);
  // Only rows with every key column non-null can collide in a unique index. In each key group the
  // highest row key, the newest row, is kept.
  std::string keyed = joinQuoted(wanted, " IS NOT NULL");
  if (auto error = db.execute("DELETE FROM " + table + " WHERE " + keyed + " AND " + rowKey +
                              " NOT IN (SELECT MAX(" + rowKey + ") FROM " + table + " WHERE " +
                              keyed + " GROUP BY " + joinQuoted(wanted) + ")")) {
    return error;
  }
  return db.execute("CREATE UNIQUE INDEX " + quoteIdentifier(indexName) + " ON " + table + " (" +
                    joinQuoted(wanted) + ")");
}

}  // namespace

std::optional<StoreError> migrateSchema(SqliteDatabase& db, const ManagedObjectModel& model) {
  if (auto error = db.execute("BEGIN IMMEDIATE")) return error;
  for (const auto& entity : model.entities()) {
    auto error = ensureTable(db, entity);
    if (!error) error = ensureUniqueness(db, entity);
    if (error) {
      // The rollback's own result is ignored; the returned error is the original one, prefixed
      // with the entity.
      db.execute("ROLLBACK");
      return StoreError{"migrating " + entity.name() + ": " + error->description};
    }
  }
  // A failing COMMIT is returned as the error.
  return db.execute("COMMIT");
}

}  // namespace platform::store
