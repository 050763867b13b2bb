/*
 * Opens the SQLite file for a model and turns fetches and saves of rows into SQL. open() checks
 * the model and the paths, sets up the connection, registers the text-folding SQL function and
 * migrates the schema before any store object exists. fetch() and save() each hold the store's
 * mutex for a whole statement or transaction, so one thread at a time uses the single connection.
 * Text attributes that keep folded copies are written twice: as the value and, in an extra column,
 * as its folded form. A per-entity map from row key to weak identity makes live fetches of a row
 * share one ObjectIdentity.
 */
#include "platform/store/PersistentStore.h"

#include <sqlite3.h>

#include <atomic>

#include "platform/foundation/KeptFile.h"
#include "platform/store/PredicateSql.h"
#include "platform/store/SqliteDatabase.h"
#include "platform/store/StoreFile.h"
#include "platform/store/StoreSchema.h"
#include "platform/store/StoredFolding.h"
#include "platform/store/TextFolding.h"

namespace platform::store {
namespace {

// How long a store held by another connection or process is waited for.
std::atomic<int> busyTimeoutMilliseconds = 5000;

// tm_fold(text, option bits): the text as `foldText` compares it; NULL stays NULL.
void foldFunction(sqlite3_context* context, int, sqlite3_value** arguments) {
  // SQL NULL passes through as NULL instead of being folded as empty text.
  if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
    sqlite3_result_null(context);
    return;
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
  auto size = static_cast<std::size_t>(sqlite3_value_bytes(arguments[0]));
  std::string folded = foldText(std::string_view(text, size),
                                FoldOptions::fromBits(sqlite3_value_int(arguments[1])));
  // SQLITE_TRANSIENT makes SQLite copy the bytes; this is needed because folded is destroyed when
  // the function returns.
  sqlite3_result_text64(context, folded.data(), folded.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

std::string columnList(const EntityDescription& entity) {
  std::string columns;
  for (const auto& attribute : entity.attributes()) {
    // Each name is preceded by ", " because the list is appended after the row key column in the
    // SELECT.
    columns += ", " + quoteIdentifier(attribute.name);
  }
  return columns;
}

// The folded copy of a text attribute's value; an absent value stays absent.
AttributeValue foldedCopy(const AttributeValue& value) {
  // Non-text values, an absent one included, give an absent folded copy.
  if (const auto* text = std::get_if<std::string>(&value)) return foldText(*text, kStoredFolding);
  return std::monostate{};
}

// The attributes' columns, then the folded copies' columns in attribute order.
std::vector<std::string> storedColumns(const EntityDescription& entity) {
  // For attributes a, b and c, where only a and c keep folded text, the result is a, b, c, folded
  // a, folded c. insert() binds its values in this same order.
  std::vector<std::string> columns;
  for (const auto& attribute : entity.attributes()) columns.push_back(attribute.name);
  for (const auto& attribute : entity.attributes()) {
    if (keepsFoldedText(entity.name(), attribute.name))
      columns.push_back(foldedColumnName(attribute.name));
  }
  return columns;
}

std::string insertStatement(const EntityDescription& entity, MergePolicy policy) {
  std::string table = quoteIdentifier(entity.name());
  std::string columns;
  std::string placeholders;
  std::string updates;
  for (const auto& name : storedColumns(entity)) {
    std::string column = quoteIdentifier(name);
    columns += (columns.empty() ? "" : ", ") + column;
    placeholders += placeholders.empty() ? "?" : ", ?";
    // Every column also gets "col = excluded.col", so an upsert overwrites each stored column with
    // the new row's value, folded copies included.
    updates += (updates.empty() ? "" : ", ") + column + " = excluded." + column;
  }
  std::string sql = "INSERT INTO " + table + " (" + columns + ") VALUES (" + placeholders + ")";
  const auto& unique = entity.uniqueAttributes();
  // Only this policy, combined with a declared unique key, adds the upsert clause; in every other
  // case the statement is a plain INSERT with RETURNING.
  if (policy == MergePolicy::MergeByPropertyObjectTrump && !unique.empty()) {
    std::string key;
    for (const auto& name : unique) key += (key.empty() ? "" : ", ") + quoteIdentifier(name);
    sql += " ON CONFLICT (" + key + ") DO UPDATE SET " + updates;
  }
  // RETURNING yields the row key, whether the row is new or is one the upsert overwrote.
  return sql + " RETURNING " + quoteIdentifier(kRowKeyColumn);
}

// The first of the store's files (the file, its journal and shared memory) that is no file at
// all: SQLite would wait on a pipe for good.
std::optional<std::filesystem::path> notAFileAmongStoreFiles(const std::filesystem::path& file) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::path candidate = file.string() + suffix;
    if (isNotAFile(candidate)) return candidate;
  }
  return std::nullopt;
}

}  // namespace

Result<std::shared_ptr<PersistentStore>> PersistentStore::open(
    const std::filesystem::path& file, std::shared_ptr<const ManagedObjectModel> model) {
  // The model is checked first, so an invalid name never reaches the file system or any SQL.
  if (auto error = model->validate()) return *error;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return StoreError{"can't create " + file.parent_path().string() + ": " + ec.message()};

  // Runs before SqliteDatabase::open, so such a path is refused before SQLite touches it.
  if (auto odd = notAFileAmongStoreFiles(file)) return StoreError{"not a file: " + odd->string()};
  auto opened = SqliteDatabase::open(file);
  if (!opened) return opened.error();
  auto db = std::move(opened).value();
  // Set before the first statement, so even the journal-mode switch waits up to the timeout for
  // another holder of the file.
  sqlite3_busy_timeout(db->handle(), busyTimeoutMilliseconds);
  // The first statement reads the file's header: a file that is no database fails here.
  if (auto error = db->execute("PRAGMA journal_mode = WAL")) {
    return StoreError{error->description + " opening " + file.string()};
  }
  // In WAL mode this keeps the file consistent on a crash; only the last commits may be lost
  // on a power failure.
  if (auto error = db->execute("PRAGMA synchronous = NORMAL")) return *error;
  // DETERMINISTIC lets SQLite use the function in indexes. INNOCUOUS lets it run from the schema
  // when schema use is restricted.
  int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
  if (sqlite3_create_function_v2(db->handle(), kFoldFunction, 2, flags, nullptr, foldFunction,
                                 nullptr, nullptr, nullptr) != SQLITE_OK) {
    return db->lastError("registering " + std::string(kFoldFunction));
  }
  // The fold function is registered first, so SQL run during migration can already call it.
  if (auto error = migrateSchema(*db, *model)) {
    return StoreError{error->description + " in " + file.string()};
  }
  // Built with new because the constructor is private.
  return std::shared_ptr<PersistentStore>(
      new PersistentStore(file, std::move(model), std::move(db)));
}

void setStoreBusyTimeoutForTesting(std::chrono::milliseconds timeout) {
  // Read only by later open() calls; stores that are already open keep their timeout.
  busyTimeoutMilliseconds = static_cast<int>(timeout.count());
}

bool isDamagedStoreFile(const std::filesystem::path& file) {
  // A pipe or other non-file among the store paths counts as damaged without anything being
  // opened.
  if (notAFileAmongStoreFiles(file)) return true;
  sqlite3* db = nullptr;
  // Read-only open: a missing file fails to open instead of being created, and so it is not
  // reported as damaged.
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  // Reading the schema reads the header and the first page: what tells a database from
  // anything else. A busy file answers SQLITE_BUSY at once here, without waiting.
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
  // sqlite3_close accepts a null handle, and it also frees a handle whose open failed.
  sqlite3_close(db);
  // Masking with 0xff reduces an extended result code to its primary code, so the variants of
  // corrupt also match. Busy, missing or unreadable files return false.
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

PersistentStore::PersistentStore(std::filesystem::path file,
                                 std::shared_ptr<const ManagedObjectModel> model,
                                 std::unique_ptr<SqliteDatabase> db)
    : file_(std::move(file)),
      model_(std::move(model)),
      db_(std::move(db)),
      identities_(model_->entities().size()) {
  // One SELECT per entity in model order, so selects_[indexOf(entity)] matches its entity;
  // identities_ is sized the same way.
  for (const auto& entity : model_->entities()) {
    selects_.push_back("SELECT " + quoteIdentifier(kRowKeyColumn) + columnList(entity) + " FROM " +
                       quoteIdentifier(entity.name()));
  }
}

PersistentStore::~PersistentStore() = default;

Result<std::vector<PersistentStore::Row>> PersistentStore::fetch(
    const EntityDescription& entity, const Predicate* predicate,
    const std::vector<PredicateArgument>& arguments) {
  // Ordering by row key gives the insertion order that the header promises.
  static const std::string kOrder = " ORDER BY " + quoteIdentifier(kRowKeyColumn);
  SqlFilter filter;
  // This first compile, without the WHERE keyword, supplies the shape for the cache key and the
  // bindings.
  if (predicate != nullptr)
    filter = compileToSql(entity, *predicate, arguments, /*withWhere=*/false);
  // The statement depends on the entity, the format and the arguments' shape only; the key
  // starts with a byte no SQL text starts with.
  std::string key = "\x1e" + entity.name();
  // Fetches of an entity without a predicate all share the key made of the entity name alone.
  if (predicate != nullptr) {
    key += '\x1f';
    key += predicate->format();
    key += '\x1f';
    key += filter.shape;
  }
  // Builds the full SQL with its WHERE clause; prepare receives it together with the key.
  auto makeSql = [&] {
    std::string sql = selects_[model_->indexOf(entity)];
    if (predicate != nullptr) sql += " WHERE " + compileToSql(entity, *predicate, arguments).where;
    return sql + kOrder;
  };

  std::lock_guard lock(mutex_);
  db_->trimStatementCache();
  auto statement = db_->prepare(key, makeSql);
  if (!statement) return statement.error();
  for (std::size_t i = 0; i < filter.bindings.size(); ++i) {
    // SQL parameters are numbered from 1, hence i + 1.
    statement.value().bindText(static_cast<int>(i + 1), filter.bindings[i]);
  }
  std::vector<Row> rows;
  const auto& attributes = entity.attributes();
  int rc;
  while ((rc = statement.value().step()) == SQLITE_ROW) {
    Row row;
    // Column 0 is the row key; identityFor returns the identity already live for that key, if
    // there is one.
    row.identity = identityFor(entity, statement.value().integerColumn(0));
    row.values.reserve(attributes.size());
    for (std::size_t i = 0; i < attributes.size(); ++i) {
      // Attribute i is read from column i + 1 with its declared type.
      row.values.push_back(statement.value().column(static_cast<int>(i + 1), attributes[i].type));
    }
    rows.push_back(std::move(row));
  }
  // Any end other than SQLITE_DONE discards the rows read so far and returns the connection's
  // error.
  if (rc != SQLITE_DONE) return db_->lastError("fetching " + entity.name());
  // Runs only after a successful fetch, while the lock is still held.
  pruneIdentities();
  return rows;
}

std::optional<StoreError> PersistentStore::save(const std::vector<Change>& changes,
                                                MergePolicy policy) {
  // Returns before locking or opening a transaction when there is nothing to write.
  if (changes.empty()) return std::nullopt;
  std::lock_guard lock(mutex_);
  db_->trimStatementCache();
  // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
  // not partway through the changes.
  if (auto error = db_->execute("BEGIN IMMEDIATE")) return error;

  std::optional<StoreError> error;
  for (const auto& change : changes) {
    // Stops at the first failing change; the changes after it are not attempted.
    if ((error = apply(change, policy))) break;
  }
  if (!error) error = db_->execute("COMMIT");
  if (error) {
    // The rollback's own result is ignored; the first error is the one returned.
    db_->execute("ROLLBACK");
    for (const auto& change : changes) {
      // Inserts that ran before the failure got keys that the rollback undid, so those keys are
      // reset to 0, the never-saved value.
      if (change.kind == Change::Kind::Insert) change.identity->rowKey = 0;
    }
    return error;
  }
  // New keys are entered in identities_ only after the commit, so a rolled-back key is never
  // recorded.
  for (const auto& change : changes) {
    if (change.kind != Change::Kind::Insert) continue;
    auto& known = identities_[model_->indexOf(*change.identity->entity)][change.identity->rowKey];
    // A live identity for the key is kept. When an upsert took existing row 7 and row 7's identity
    // is still held, later fetches keep returning that identity, not the inserting object's.
    if (known.expired()) known = change.identity;
  }
  return std::nullopt;
}

std::optional<StoreError> PersistentStore::apply(const Change& change, MergePolicy policy) {
  const EntityDescription& entity = *change.identity->entity;
  std::string table = quoteIdentifier(entity.name());
  std::string rowKey = quoteIdentifier(kRowKeyColumn);
  switch (change.kind) {
    case Change::Kind::Insert:
      return insert(change, policy);
    case Change::Kind::Update: {
      std::string assignments;
      std::vector<const AttributeValue*> values;
      // Reserved to the attribute count, an upper bound on the folded copies, so push_back never
      // reallocates and the pointers into the vector kept in values stay valid.
      std::vector<AttributeValue> foldedCopies;
      foldedCopies.reserve(entity.attributes().size());
      for (std::size_t i = 0; i < entity.attributes().size(); ++i) {
        // Only flagged attributes are written; when changed is shorter than the attributes, the
        // rest are left untouched.
        if (i >= change.changed.size() || !change.changed[i]) continue;
        const auto& attribute = entity.attributes()[i];
        assignments += (assignments.empty() ? "" : ", ") + quoteIdentifier(attribute.name) + " = ?";
        values.push_back(&change.values[i]);
        if (!keepsFoldedText(entity.name(), attribute.name)) continue;
        assignments += ", " + quoteIdentifier(foldedColumnName(attribute.name)) + " = ?";
        foldedCopies.push_back(foldedCopy(change.values[i]));
        values.push_back(&foldedCopies.back());
      }
      // An update with no flagged attribute issues no SQL.
      if (values.empty()) return std::nullopt;
      auto statement =
          db_->prepare("UPDATE " + table + " SET " + assignments + " WHERE " + rowKey + " = ?");
      if (!statement) return statement.error();
      for (std::size_t i = 0; i < values.size(); ++i) {
        statement.value().bind(static_cast<int>(i + 1), *values[i]);
      }
      // The row key is the last parameter, after every SET value.
      statement.value().bindInteger(static_cast<int>(values.size() + 1), change.identity->rowKey);
      if (statement.value().step() != SQLITE_DONE)
        return db_->lastError("updating " + entity.name());
      return std::nullopt;
    }
    case Change::Kind::Delete: {
      auto statement = db_->prepare("DELETE FROM " + table + " WHERE " + rowKey + " = ?");
      if (!statement) return statement.error();
      statement.value().bindInteger(1, change.identity->rowKey);
      if (statement.value().step() != SQLITE_DONE)
        return db_->lastError("deleting " + entity.name());
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<StoreError> PersistentStore::insert(const Change& change, MergePolicy policy) {
  const EntityDescription& entity = *change.identity->entity;
  auto statement = db_->prepare(insertStatement(entity, policy));
  if (!statement) return statement.error();
  int index = 0;
  // Values are bound in attribute order, then the folded copies in the same attribute order,
  // matching storedColumns.
  for (const auto& value : change.values) statement.value().bind(++index, value);
  const auto& attributes = entity.attributes();
  for (std::size_t i = 0; i < attributes.size() && i < change.values.size(); ++i) {
    if (keepsFoldedText(entity.name(), attributes[i].name))
      statement.value().bind(++index, foldedCopy(change.values[i]));
  }
  // The first step returns the RETURNING row; its column 0 is the new or overwritten row key.
  if (statement.value().step() != SQLITE_ROW) return db_->lastError("inserting " + entity.name());
  change.identity->rowKey = statement.value().integerColumn(0);
  // A second step completes the statement.
  if (statement.value().step() != SQLITE_DONE) return db_->lastError("inserting " + entity.name());
  return std::nullopt;
}

std::optional<StoreError> PersistentStore::deleteAll(const EntityDescription& entity) {
  std::lock_guard lock(mutex_);
  // Rows are removed straight from the table; identities_ and the objects held by contexts are
  // left untouched.
  if (auto error = db_->execute("DELETE FROM " + quoteIdentifier(entity.name()))) {
    return StoreError{error->description + " deleting all " + entity.name()};
  }
  return std::nullopt;
}

std::shared_ptr<ObjectIdentity> PersistentStore::identityFor(const EntityDescription& entity,
                                                             std::int64_t key) {
  // operator[] inserts an empty weak slot the first time a key is seen; an expired slot is
  // refilled with a fresh identity.
  auto& known = identities_[model_->indexOf(entity)][key];
  if (auto identity = known.lock()) return identity;
  auto identity = std::make_shared<ObjectIdentity>(entity, key);
  known = identity;
  return identity;
}

void PersistentStore::pruneIdentities() {
  // Every fetch is counted, but only every 256th one goes on to consider pruning.
  if (++fetchesSincePrune_ < 256) return;
  fetchesSincePrune_ = 0;
  std::size_t total = 0;
  for (const auto& map : identities_) total += map.size();
  // Prunes only once the maps have grown to twice the last pruned size plus 1024. After pruning
  // down to 500 entries, for example, the next prune needs at least 2024.
  if (total < 2 * identitiesAtLastPrune_ + 1024) return;
  total = 0;
  for (auto& map : identities_) {
    std::erase_if(map, [](const auto& entry) { return entry.second.expired(); });
    total += map.size();
  }
  identitiesAtLastPrune_ = total;
}

}  // namespace platform::store
