#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/store/ManagedObjectModel.h"
#include "platform/store/ObjectIdentity.h"
#include "platform/store/Predicate.h"
#include "platform/store/StoreTypes.h"

namespace platform::store {

class SqliteDatabase;

// The SQLite file behind a model: one table per entity, one serialised connection, so any
// thread may call it. Contexts sit on top; this layer knows rows, not objects.
class PersistentStore {
 public:
  struct Row {
    std::shared_ptr<ObjectIdentity> identity;
    std::vector<AttributeValue> values;
  };

  struct Change {
    enum class Kind { Insert, Update, Delete };
    Kind kind;
    std::shared_ptr<ObjectIdentity> identity;
    // Insert and Update: all values, and which of them to write.
    std::vector<AttributeValue> values;
    std::vector<bool> changed;
  };

  // Opens (creating when missing) and migrates the file. Fails when the file is no database or
  // can't be brought in line with the model.
  static Result<std::shared_ptr<PersistentStore>> open(
      const std::filesystem::path& file, std::shared_ptr<const ManagedObjectModel> model);
  ~PersistentStore();

  const ManagedObjectModel& model() const { return *model_; }
  const std::filesystem::path& file() const { return file_; }

  // The stored rows of `entity` that match `predicate` (all rows without one), in insertion
  // order. The predicate must have passed `check`.
  Result<std::vector<Row>> fetch(const EntityDescription& entity, const Predicate* predicate,
                                 const std::vector<PredicateArgument>& arguments);

  // Writes the changes in one transaction: all or nothing. Inserts give their identities a row
  // key; under MergeByPropertyObjectTrump an insert whose unique key is stored overwrites that
  // row and takes its key.
  std::optional<StoreError> save(const std::vector<Change>& changes, MergePolicy policy);

  // Deletes every row of `entity` at once, past any context.
  std::optional<StoreError> deleteAll(const EntityDescription& entity);

 private:
  PersistentStore(std::filesystem::path file, std::shared_ptr<const ManagedObjectModel> model,
                  std::unique_ptr<SqliteDatabase> db);

  std::shared_ptr<ObjectIdentity> identityFor(const EntityDescription& entity, std::int64_t key);
  std::optional<StoreError> apply(const Change& change, MergePolicy policy);
  std::optional<StoreError> insert(const Change& change, MergePolicy policy);
  void pruneIdentities();

  std::filesystem::path file_;
  std::shared_ptr<const ManagedObjectModel> model_;
  std::mutex mutex_;
  std::unique_ptr<SqliteDatabase> db_;
  // Per entity (model order): row key -> identity, so every fetch of a row shares one identity.
  std::vector<std::unordered_map<std::int64_t, std::weak_ptr<ObjectIdentity>>> identities_;
  std::size_t identitiesAtLastPrune_ = 0;
  std::size_t fetchesSincePrune_ = 0;
  // Per entity: "SELECT <row key>, <attributes> FROM <table>".
  std::vector<std::string> selects_;
};

}  // namespace platform::store
