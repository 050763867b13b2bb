/*
 * Tests the SQLite-backed object store through the StoreTest fixture, whose helpers insert named
 * Item rows, save, reopen with a model, run raw SQL and fetch names. A save moves a context's
 * pending changes to the file, and fetches merge stored rows with pending inserts, edits and
 * deletes. A child context's save hands its changes to the parent instead. Other groups cover
 * merge policies on a unique key, batch deletes, migration on reopening, model validation and
 * fetches from reader threads during writes. Failures come back as optional errors, where an empty
 * result means success.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "platform/dispatch/MainQueue.h"
#include "tests/platform/StoreFixture.h"
#include "tests/support/MainQueuePump.h"

namespace tests {
namespace {

using store::AttributeType;
using store::MergePolicy;
using Names = std::vector<std::string>;

using StoreRoundTrip = StoreTest;

TEST_F(StoreRoundTrip, EveryAttributeTypeSurvivesReopening) {
  // A nanosecond count checks that dates keep their full precision through the file.
  const store::Date when = store::Date(std::chrono::nanoseconds(1'709'647'407'123'456'789LL));
  auto item = insertItem("full");
  // INT32_MIN is written as -2147483647 - 1 because 2147483648 doesn't fit an int literal before
  // negation.
  item->setValue("count", std::int32_t{-2147483647 - 1});
  item->setValue("flag", true);
  item->setValue("when", when);
  item->setValue("blob", store::Bytes{0, 1, 255});
  insertItem("empty");
  save();

  // Reopening reads the rows back, so each value has made the round trip through the file.
  open(storeTestModel());
  auto fetched = context()->fetch(store::FetchRequest("Item"));
  ASSERT_TRUE(fetched.ok());
  ASSERT_EQ(fetched.value().size(), 2u);
  const auto& full = fetched.value()[0];
  EXPECT_EQ(full->string("name"), "full");
  EXPECT_EQ(full->integer32("count"), -2147483647 - 1);
  EXPECT_EQ(full->boolean("flag"), true);
  EXPECT_EQ(full->date("when"), when);
  EXPECT_EQ(full->data("blob"), (store::Bytes{0, 1, 255}));
  // Attributes that were never set come back as empty optionals, not as zero, false or empty
  // values.
  const auto& empty = fetched.value()[1];
  EXPECT_FALSE(empty->integer32("count"));
  EXPECT_FALSE(empty->boolean("flag"));
  EXPECT_FALSE(empty->date("when"));
  EXPECT_FALSE(empty->data("blob"));
}

TEST_F(StoreRoundTrip, RejectsUnknownAttributesAndMistypedValues) {
  auto item = insertItem("x");
  // setValue returns false for an unknown attribute or a value of the wrong type, with no
  // conversion from "12". monostate clears an attribute and is accepted.
  EXPECT_FALSE(item->setValue("nope", std::string("v")));
  EXPECT_FALSE(item->setValue("count", std::string("12")));
  EXPECT_FALSE(item->setValue("name", std::int32_t{12}));
  EXPECT_TRUE(item->setValue("name", std::monostate{}));
  EXPECT_EQ(context()->insertNewObject("NoSuchEntity"), nullptr);
}

TEST_F(StoreRoundTrip, RowsComeBackInInsertionOrder) {
  // Names sort differently from their insertion order; deletes leave gaps.
  Names inserted;
  // 7919 % 100 = 19, and 19 shares no factor with 100, so the 40 names are distinct and unsorted:
  // "0", "19", "38", "57", "76", "95", "14", and so on.
  for (int i = 0; i < 40; ++i) inserted.push_back(std::to_string((i * 7919) % 100));
  for (const auto& name : inserted) insertItem(name);
  save();
  auto all = context()->fetch(store::FetchRequest("Item")).value();
  // all is in insertion order, so this deletes inserted[0], [3], ... [39]. That is 14 rows,
  // leaving 26 plus "last".
  for (std::size_t i = 0; i < all.size(); i += 3) context()->deleteObject(all[i]);
  save();
  insertItem("last");
  save();

  Names expected;
  for (std::size_t i = 0; i < inserted.size(); ++i) {
    if (i % 3 != 0) expected.push_back(inserted[i]);
  }
  expected.push_back("last");
  EXPECT_EQ(fetchNames(), expected);
  open(storeTestModel());
  EXPECT_EQ(fetchNames(), expected);
}

TEST_F(StoreRoundTrip, UpdatesAndDeletesReachTheFile) {
  insertItem("a");
  insertItem("b");
  save();
  auto rows = context()->fetch(store::FetchRequest("Item")).value();
  rows[0]->setValue("name", std::string("a2"));
  context()->deleteObject(rows[1]);
  // deleteObject marks the object at once; the row goes away only on save.
  EXPECT_TRUE(rows[1]->isDeleted());
  EXPECT_TRUE(context()->hasChanges());
  save();
  EXPECT_FALSE(context()->hasChanges());
  open(storeTestModel());
  EXPECT_EQ(fetchNames(), Names{"a2"});
}

TEST_F(StoreRoundTrip, OneObjectPerRowInAContext) {
  insertItem("a");
  save();
  auto first = context()->fetch(store::FetchRequest("Item")).value();
  auto second = context()->fetch(store::FetchRequest("Item")).value();
  // Two fetches in the same context hand back the same object for a row, not copies.
  EXPECT_EQ(first[0].get(), second[0].get());
}

using StorePendingChanges = StoreTest;

TEST_F(StorePendingChanges, FetchesSeeUnsavedChanges) {
  insertItem("stays");
  insertItem("renamed");
  insertItem("deleted");
  save();
  auto rows = context()->fetch(store::FetchRequest("Item")).value();
  rows[1]->setValue("name", std::string("matches now"));
  context()->deleteObject(rows[2]);
  insertItem("new match");

  // [cd] matches ignoring case and diacritics. The renamed saved row and the unsaved insert both
  // match, the deleted row doesn't, and the old name "renamed" no longer matches anything.
  EXPECT_EQ(fetchNames("Item", "name CONTAINS[cd] %@", {"match"}),
            (Names{"matches now", "new match"}));
  EXPECT_EQ(fetchNames("Item", "name == %@", {"renamed"}), Names{});
  // Pending inserts follow the saved rows in the result.
  EXPECT_EQ(fetchNames(), (Names{"stays", "matches now", "new match"}));
}

TEST_F(StorePendingChanges, DeletingAnUnsavedInsertForgetsIt) {
  auto item = insertItem("gone");
  context()->deleteObject(item);
  // An insert deleted before any save cancels out and leaves nothing pending.
  EXPECT_FALSE(context()->hasChanges());
  save();
  EXPECT_EQ(fetchNames(), Names{});
}

using StoreMergePolicy = StoreTest;

TEST_F(StoreMergePolicy, DuplicateKeyFailsTheSaveUnderTheErrorPolicy) {
  auto first = context()->insertNewObject("Entry");
  first->setValue("key", std::string("k"));
  save();
  auto second = context()->insertNewObject("Entry");
  second->setValue("key", std::string("k"));
  second->setValue("value", std::string("new"));
  auto other = context()->insertNewObject("Entry");
  other->setValue("key", std::string("other"));

  // No merge policy is set, so the second "k" makes the whole save fail, the unrelated "other"
  // included.
  EXPECT_TRUE(context()->save().has_value());
  // Nothing of the failed save reached the file; its changes are still pending.
  EXPECT_TRUE(context()->hasChanges());
  open(storeTestModel());
  EXPECT_EQ(fetchNames("Entry"), Names{"k"});
}

TEST_F(StoreMergePolicy, ObjectTrumpOverwritesTheStoredRowInPlace) {
  for (const char* key : {"a", "b"}) {
    auto entry = context()->insertNewObject("Entry");
    entry->setValue("key", std::string(key));
    entry->setValue("value", std::string("old ") + key);
  }
  save();
  // Under object trump, a new object whose key is taken overwrites the stored row's values. The
  // row keeps its place, so "a" still comes before "b".
  context()->setMergePolicy(MergePolicy::MergeByPropertyObjectTrump);
  for (const char* value : {"first", "second"}) {
    auto entry = context()->insertNewObject("Entry");
    entry->setValue("key", std::string("a"));
    entry->setValue("value", std::string(value));
    save();
  }
  open(storeTestModel());
  EXPECT_EQ(fetchNames("Entry"), (Names{"a", "b"}));
  store::FetchRequest request("Entry");
  // Only the last of the two writes to key "a" survives.
  EXPECT_EQ(names(context()->fetch(request), "value"), (Names{"second", "old b"}));
}

TEST_F(StoreMergePolicy, WithoutAUniqueKeyEveryInsertAddsARow) {
  // With the key not unique, the policy has nothing to merge on.
  open(storeTestModel(/*entryKeyUnique=*/false));
  context()->setMergePolicy(MergePolicy::MergeByPropertyObjectTrump);
  for (int i = 0; i < 2; ++i) {
    context()->insertNewObject("Entry")->setValue("key", std::string("a"));
    save();
  }
  EXPECT_EQ(fetchNames("Entry"), (Names{"a", "a"}));
}

class StoreChildContext : public StoreTest {
 protected:
  // A private-queue context whose parent is the fixture's main context; the tests run its work
  // inside perform or performAndWait.
  std::shared_ptr<store::ManagedObjectContext> makeChild() {
    auto child = store::ManagedObjectContext::create(
        store::ManagedObjectContext::ConcurrencyType::PrivateQueue);
    child->setParent(context());
    return child;
  }

  Names storedNames() {
    // A fresh background context reads what the file holds, not the main context's pending
    // changes.
    auto background = container->newBackgroundContext();
    return names(background->fetch(store::FetchRequest("Item")));
  }
};

TEST_F(StoreChildContext, SaveHandsChangesToTheParentNotTheFile) {
  insertItem("kept");
  insertItem("changed");
  insertItem("removed");
  save();
  auto child = makeChild();
  child->performAndWait([&] {
    auto rows = child->fetch(store::FetchRequest("Item")).value();
    rows[1]->setValue("name", std::string("changed in child"));
    child->deleteObject(rows[2]);
    auto added = child->insertNewObject("Item");
    added->setValue("name", std::string("added in child"));
    // A child's save returns no error and pushes its inserts, edits and deletes into the parent.
    EXPECT_FALSE(child->save());
  });

  EXPECT_FALSE(child->hasChanges());
  EXPECT_TRUE(context()->hasChanges());
  // The file is untouched until the parent saves, yet the parent's fetch already shows the child's
  // changes.
  EXPECT_EQ(storedNames(), (Names{"kept", "changed", "removed"}));
  EXPECT_EQ(fetchNames(), (Names{"kept", "changed in child", "added in child"}));
  save();
  EXPECT_EQ(storedNames(), (Names{"kept", "changed in child", "added in child"}));
}

TEST_F(StoreChildContext, ChildFetchesSeeTheParentsUnsavedChanges) {
  insertItem("saved");
  save();
  insertItem("pending in parent");
  auto saved = context()->fetch(store::FetchRequest("Item")).value()[0];
  saved->setValue("owner", std::string("u2"));
  auto child = makeChild();
  Names seen;
  child->performAndWait([&] {
    // The child's predicate fetch sees the parent's unsaved owner change on a saved row.
    seen = names(child->fetch(store::FetchRequest("Item").setPredicate("owner == %@", {"u2"})));
  });
  EXPECT_EQ(seen, Names{"saved"});
  child->performAndWait([&] { seen = names(child->fetch(store::FetchRequest("Item"))); });
  // An unfiltered fetch also sees the parent's unsaved insert, placed after the saved row.
  EXPECT_EQ(seen, (Names{"saved", "pending in parent"}));
}

TEST_F(StoreChildContext, PerformRunsOnePrivateTaskAtATimeInOrder) {
  auto child = makeChild();
  std::mutex mutex;
  std::vector<int> order;
  std::atomic<int> done{0};
  for (int i = 0; i < 50; ++i) {
    // Tasks run on the child's private queue, not on the test thread, so order is guarded by the
    // mutex. done rises only after the push, so order is complete once done reaches 50.
    child->perform([&, i] {
      child->insertNewObject("Item")->setValue("name", std::to_string(i));
      std::lock_guard lock(mutex);
      order.push_back(i);
      ++done;
    });
  }
  // Polls for up to about five seconds in 1 ms steps.
  for (int spins = 0; done < 50 && spins < 5000; ++spins) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(done, 50);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
}

TEST_F(StoreChildContext, MainContextPerformRunsOnTheMainQueue) {
  VirtualMainQueue mainQueue;
  bool ran = false;
  // perform on the main context only posts the task. It runs on the main thread when the main
  // queue is drained.
  context()->perform([&] { ran = platform::dispatch::isMainThread(); });
  EXPECT_FALSE(ran);
  platform::dispatch::mainQueue().drain();
  EXPECT_TRUE(ran);
}

using StoreBatchDelete = StoreTest;

TEST_F(StoreBatchDelete, EmptiesTheTableButLeavesHeldObjectsAlone) {
  insertItem("a");
  insertItem("b");
  save();
  auto held = context()->fetch(store::FetchRequest("Item")).value();
  // A batch delete empties the table but leaves already fetched objects with their values in
  // memory. An unknown entity returns an error.
  EXPECT_FALSE(context()->executeBatchDelete("Item"));
  EXPECT_EQ(held[0]->string("name"), "a");
  EXPECT_EQ(fetchNames(), Names{});
  EXPECT_TRUE(context()->executeBatchDelete("NoSuchEntity").has_value());
}

TEST_F(StoreBatchDelete, ALaterRowIsNeverTakenForAHeldObject) {
  insertItem("before");
  save();
  auto held = context()->fetch(store::FetchRequest("Item")).value();
  ASSERT_FALSE(context()->executeBatchDelete("Item"));
  insertItem("after");
  save();
  auto fetched = context()->fetch(store::FetchRequest("Item")).value();
  ASSERT_EQ(fetched.size(), 1u);
  // After the batch delete, the new row must come back as a new object, not be bound to the held
  // object of the deleted row.
  EXPECT_NE(fetched[0].get(), held[0].get());
  EXPECT_EQ(fetched[0]->string("name"), "after");
  EXPECT_EQ(held[0]->string("name"), "before");
}

TEST_F(StoreBatchDelete, ReportsAFailedDelete) {
  insertItem("a");
  save();
  // A trigger that aborts every delete makes executeBatchDelete report an error, and row "a"
  // stays.
  rawSql("CREATE TRIGGER keep BEFORE DELETE ON Item BEGIN SELECT RAISE(ABORT, 'kept'); END");
  EXPECT_TRUE(context()->executeBatchDelete("Item").has_value());
  EXPECT_EQ(fetchNames(), Names{"a"});
}

TEST_F(StoreBatchDelete, FailedFetchAndSaveAreReported) {
  insertItem("a");
  save();
  // The insert trigger makes the save of "b" fail; dropping the table then makes a fetch fail.
  rawSql("CREATE TRIGGER no_insert BEFORE INSERT ON Item BEGIN SELECT RAISE(ABORT, 'no'); END");
  insertItem("b");
  EXPECT_TRUE(context()->save().has_value());
  rawSql("DROP TABLE Item");
  EXPECT_FALSE(context()->fetch(store::FetchRequest("Item")).ok());
}

class StoreMigration : public StoreTest {};

TEST_F(StoreMigration, AddedAttributesAndEntitiesKeepStoredRows) {
  open(storeTestModel(/*entryKeyUnique=*/false));
  for (const char* key : {"a", "b", "a"}) {
    auto entry = context()->insertNewObject("Entry");
    entry->setValue("key", std::string(key));
    entry->setValue("value", std::string("v") + key);
  }
  insertItem("item");
  save();
  // The container is closed before it is reopened with a changed model.
  container.reset();

  auto model = storeTestModel(/*entryKeyUnique=*/false);
  model->addEntity({"Added", {{"text", AttributeType::String}}});
  store::ManagedObjectModel grown;
  // The grown model copies every entity of the old model with its unique attributes, adds an extra
  // string attribute to Item, and adds the new Added entity.
  for (auto entity : model->entities()) {
    auto attributes = entity.attributes();
    if (entity.name() == "Item") attributes.push_back({"extra", AttributeType::String});
    grown.addEntity({entity.name(), attributes, entity.uniqueAttributes()});
  }
  open(std::make_shared<store::ManagedObjectModel>(grown));
  auto items = context()->fetch(store::FetchRequest("Item")).value();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->string("name"), "item");
  // Stored rows keep their values, and the new attribute reads as absent.
  EXPECT_FALSE(items[0]->string("extra"));
  EXPECT_EQ(fetchNames("Entry"), (Names{"a", "b", "a"}));
  // Inserting into Added and saving uses the table made for the new entity.
  context()->insertNewObject("Added")->setValue("text", std::string("t"));
  save();
}

TEST_F(StoreMigration, AKeyMadeUniqueKeepsTheNewestOfEachDuplicate) {
  open(storeTestModel(/*entryKeyUnique=*/false));
  const std::pair<const char*, const char*> rows[] = {
      {"a", "older"}, {"b", "only"}, {"a", "newer"}};
  for (const auto& [key, value] : rows) {
    auto entry = context()->insertNewObject("Entry");
    entry->setValue("key", std::string(key));
    entry->setValue("value", std::string(value));
  }
  // Rows without a key are kept, even two of them.
  context()->insertNewObject("Entry");  // no key: never a duplicate
  context()->insertNewObject("Entry");
  save();
  open(storeTestModel(/*entryKeyUnique=*/true));
  // Of the two "a" rows only the later one survives, so "a" now comes after "b". "<absent>" is
  // what fetchNames gives for a row with no key.
  EXPECT_EQ(fetchNames("Entry"), (Names{"b", "a", "<absent>", "<absent>"}));
  store::FetchRequest request("Entry");
  request.setPredicate("key == %@", {"a"});
  EXPECT_EQ(names(context()->fetch(request), "value"), Names{"newer"});
}

TEST_F(StoreMigration, AFileThatIsNoDatabaseFailsToLoad) {
  container.reset();
  auto file = store::PersistentContainer::defaultDirectory() / "Test.sqlite";
  // With the -wal and -shm files gone, only the overwritten main file is read, and 4096 bytes of
  // 'x' can't pass as a database.
  std::filesystem::remove(file.string() + "-wal");
  std::filesystem::remove(file.string() + "-shm");
  std::ofstream(file, std::ios::trunc) << std::string(4096, 'x');
  store::PersistentContainer damaged("Test", storeTestModel());
  auto error = damaged.loadPersistentStores();
  ASSERT_TRUE(error.has_value());
  // The error must carry SQLite's "not a database" text. The failed container stays unloaded, and
  // fetches through its view context fail.
  EXPECT_NE(error->description.find("not a database"), std::string::npos) << error->description;
  EXPECT_FALSE(damaged.isLoaded());
  EXPECT_FALSE(damaged.viewContext()->fetch(store::FetchRequest("Item")).ok());
}

TEST(StoreModel, RejectsNamesThatAreNoPlainIdentifiers) {
  // Empty, spaced, quoted, digit-leading and semicolon names are rejected for both entities and
  // attributes. Z_PK is rejected as an attribute name, but as an entity name it is not checked
  // here.
  const char* badNames[] = {"", "has space", "quote\"", "1leading", "Z_PK", "semi;colon"};
  for (const char* name : badNames) {
    store::ManagedObjectModel entityModel;
    entityModel.addEntity({name, {{"a", AttributeType::String}}});
    store::ManagedObjectModel attributeModel;
    attributeModel.addEntity({"E", {{name, AttributeType::String}}});
    EXPECT_TRUE(attributeModel.validate().has_value()) << name;
    if (std::string(name) != "Z_PK") {
      EXPECT_TRUE(entityModel.validate().has_value()) << name;
    }
  }
  // Two attributes with one name, and a unique key naming a missing attribute, are invalid too.
  store::ManagedObjectModel duplicate;
  duplicate.addEntity({"E", {{"a", AttributeType::String}, {"a", AttributeType::Boolean}}});
  EXPECT_TRUE(duplicate.validate().has_value());
  store::ManagedObjectModel badKey;
  badKey.addEntity({"E", {{"a", AttributeType::String}}, {"b"}});
  EXPECT_TRUE(badKey.validate().has_value());
}

using StoreThreads = StoreTest;

TEST_F(StoreThreads, ReadersOnOtherThreadsRaceNoWriter) {
  for (int i = 0; i < 20; ++i) insertItem("seed " + std::to_string(i));
  save();
  std::atomic<bool> stop{false};
  std::atomic<int> failures{0};
  std::vector<std::thread> readers;
  for (int r = 0; r < 4; ++r) {
    readers.emplace_back([&] {
      store::FetchRequest request("Item");
      // CONTAINS[cd] matches the 20 "seed" names despite the uppercase pattern, and no writer name
      // contains it. So every fetch must return at least 20 rows.
      request.setPredicate("name CONTAINS[cd] %@", {"SEED"});
      while (!stop) {
        auto fetched = context()->fetch(request);
        // Readers fetch through the main context while the test thread inserts and saves. Any
        // failed fetch or missing seed counts as a failure.
        if (!fetched.ok() || fetched.value().size() < 20) ++failures;
        for (const auto& object : fetched.value()) (void)object->string("name");
      }
    });
  }
  for (int i = 0; i < 200; ++i) {
    auto item = insertItem("writer " + std::to_string(i));
    item->setValue("owner", std::string("w"));
    // Saves at i = 0, 10, ... 190, and once more after the loop.
    if (i % 10 == 0) save();
  }
  save();
  stop = true;
  for (auto& reader : readers) reader.join();
  EXPECT_EQ(failures, 0);
  // 20 seeds plus 200 writer rows.
  EXPECT_EQ(fetchNames().size(), 220u);
}

}  // namespace
}  // namespace tests
