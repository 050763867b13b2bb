#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/store/FetchRequest.h"
#include "platform/store/ManagedObject.h"
#include "platform/store/PersistentStore.h"

namespace platform::store {

// A scratch pad of objects over a store or over a parent context. Changes stay in the context
// until save(): a context on the store writes them in one transaction, a child context hands
// them to its parent. Fetches see the stored rows with the pending changes of the context and
// its ancestors applied, in insertion order.
//
// Every operation is serialised by the context's own lock, so any thread may use it; perform()
// and performAndWait() run work on the context's queue as the app's threading rules expect.
class ManagedObjectContext : public std::enable_shared_from_this<ManagedObjectContext> {
 public:
  enum class ConcurrencyType { MainQueue, PrivateQueue };

  static std::shared_ptr<ManagedObjectContext> create(ConcurrencyType type);
  ~ManagedObjectContext();

  ConcurrencyType concurrencyType() const { return type_; }
  void setPersistentStore(std::shared_ptr<PersistentStore> store);
  void setParent(std::shared_ptr<ManagedObjectContext> parent);
  std::shared_ptr<ManagedObjectContext> parent() const;
  void setMergePolicy(MergePolicy policy);
  MergePolicy mergePolicy() const;

  // Runs `work` later: on the main queue for a main-queue context, else on a pool thread, one
  // task of this context at a time in the order posted. The context lives until it has run.
  void perform(std::function<void()> work);
  // Runs `work` now on the calling thread, holding the context's lock.
  void performAndWait(const std::function<void()>& work);

  // A new object of the entity, pending insert; null when the model has no such entity.
  ObjectPtr insertNewObject(std::string_view entityName);
  // Marks an object of this context deleted; a pending insert is simply dropped.
  void deleteObject(const ObjectPtr& object);
  Result<std::vector<ObjectPtr>> fetch(const FetchRequest& request);
  // Saves pending changes; nothing to save is a success.
  std::optional<StoreError> save();
  bool hasChanges() const;
  // Deletes every stored row of the entity in the store itself; objects this context already
  // holds are left as they are.
  std::optional<StoreError> executeBatchDelete(std::string_view entityName);

 private:
  friend class ManagedObject;

  // Pending changes of a context chain for one entity, as a fetch must see them.
  struct PendingView;
  // A change handed from a child to its parent on save.
  struct Handover;

  explicit ManagedObjectContext(ConcurrencyType type) : type_(type) {}

  std::shared_ptr<PersistentStore> rootStore() const;
  const ManagedObjectModel* model() const;
  void collectPending(const EntityDescription& entity, PendingView& view) const;
  ObjectPtr registeredObject(const ObjectIdentity* identity) const;
  ObjectPtr materialize(const std::shared_ptr<ObjectIdentity>& identity,
                        std::vector<AttributeValue> values);
  void registerObject(const ObjectPtr& object);
  void objectDidChange(const ObjectPtr& object);
  // Deletes a pending insert outright, anything else at the next save. Call with the context's
  // and the object's lock held.
  void markDeleted(const ObjectPtr& object);
  std::optional<StoreError> saveToStore(PersistentStore& store);
  void absorb(const std::vector<Handover>& changes);
  void forgetPendingChanges();
  void runQueuedWork();

  const ConcurrencyType type_;
  mutable std::recursive_mutex mutex_;
  std::shared_ptr<PersistentStore> store_;
  std::shared_ptr<ManagedObjectContext> parent_;
  MergePolicy mergePolicy_ = MergePolicy::Error;

  // Objects of this context by identity, held weakly; pending ones are also held below.
  std::unordered_map<const ObjectIdentity*, std::weak_ptr<ManagedObject>> registry_;
  std::size_t registryAtLastPrune_ = 0;
  std::vector<ObjectPtr> inserted_;
  std::vector<ObjectPtr> updated_;
  std::vector<ObjectPtr> deleted_;

  // perform() on a private context: queued work and whether a pool thread is draining it.
  std::mutex queueMutex_;
  std::deque<std::function<void()>> queued_;
  bool draining_ = false;
};

}  // namespace platform::store
