/*
 * Keeps one context's unsaved inserts, updates and deletes, and a registry that maps each identity
 * to the one live object this context hands out for it. Contexts form a chain: saving a child
 * hands its changes to the parent through absorb, and saving the root writes them to the
 * persistent store that rootStore finds at the top. fetch reads stored rows and overlays the
 * pending changes of this context and all its ancestors, so it returns what a save would leave.
 * Work runs either on the main queue or through a queue drained one piece at a time, each piece
 * with the context's mutex held.
 */
#include "platform/store/ManagedObjectContext.h"

#include <algorithm>
#include <unordered_set>

#include "platform/dispatch/GlobalQueue.h"
#include "platform/dispatch/MainQueue.h"

namespace platform::store {

// Pending changes for one entity merged across the context chain by collectPending.
struct ManagedObjectContext::PendingView {
  struct Pending {
    std::shared_ptr<ObjectIdentity> identity;
    std::vector<AttributeValue> values;
  };
  // Latest values of inserted and changed objects, nearest context last.
  std::unordered_map<const ObjectIdentity*, Pending> values;
  std::unordered_set<const ObjectIdentity*> deleted;
  // Pending inserts, ancestors' first, each in insertion order.
  std::vector<const ObjectIdentity*> inserted;

  // Pending inserts are also in values, so inserted needs no check of its own.
  bool empty() const { return values.empty() && deleted.empty(); }
};

// One pending change copied from a child for its parent to absorb; for updates, changed holds the
// child's written-attribute flags.
struct ManagedObjectContext::Handover {
  enum class Kind { Insert, Update, Delete };
  Kind kind;
  std::shared_ptr<ObjectIdentity> identity;
  std::vector<AttributeValue> values;
  std::vector<bool> changed;
};

namespace {

StoreError noStore() { return StoreError{"the context has no persistent store"}; }

template <class Objects>
void eraseObject(Objects& objects, const ObjectPtr& object) {
  objects.erase(std::remove(objects.begin(), objects.end(), object), objects.end());
}

}  // namespace

std::shared_ptr<ManagedObjectContext> ManagedObjectContext::create(ConcurrencyType type) {
  // The constructor is private, so make_shared can't reach it; contexts must be shared because
  // perform and new objects use shared_from_this and weak_from_this.
  return std::shared_ptr<ManagedObjectContext>(new ManagedObjectContext(type));
}

ManagedObjectContext::~ManagedObjectContext() = default;

void ManagedObjectContext::setPersistentStore(std::shared_ptr<PersistentStore> store) {
  std::lock_guard lock(mutex_);
  store_ = std::move(store);
}

void ManagedObjectContext::setParent(std::shared_ptr<ManagedObjectContext> parent) {
  std::lock_guard lock(mutex_);
  parent_ = std::move(parent);
}

std::shared_ptr<ManagedObjectContext> ManagedObjectContext::parent() const {
  std::lock_guard lock(mutex_);
  return parent_;
}

void ManagedObjectContext::setMergePolicy(MergePolicy policy) {
  std::lock_guard lock(mutex_);
  mergePolicy_ = policy;
}

MergePolicy ManagedObjectContext::mergePolicy() const {
  std::lock_guard lock(mutex_);
  return mergePolicy_;
}

void ManagedObjectContext::perform(std::function<void()> work) {
  auto self = shared_from_this();
  if (type_ == ConcurrencyType::MainQueue) {
    dispatch::mainQueue().async([self, work = std::move(work)] {
      std::lock_guard lock(self->mutex_);
      work();
    });
    return;
  }
  // Other contexts append to queued_ and start a drain task only when none is running, so pieces
  // run one at a time in submission order.
  std::lock_guard lock(queueMutex_);
  queued_.push_back(std::move(work));
  if (draining_) return;
  draining_ = true;
  dispatch::globalQueue().async([self] { self->runQueuedWork(); });
}

void ManagedObjectContext::runQueuedWork() {
  for (;;) {
    std::function<void()> work;
    {
      std::lock_guard lock(queueMutex_);
      // draining_ is cleared under the same lock as the empty check, so work queued after this
      // starts a new drain instead of being left behind.
      if (queued_.empty()) {
        draining_ = false;
        return;
      }
      work = std::move(queued_.front());
      queued_.pop_front();
    }
    // Work runs without queueMutex_, so perform can enqueue more while it runs.
    std::lock_guard lock(mutex_);
    work();
  }
}

void ManagedObjectContext::performAndWait(const std::function<void()>& work) {
  std::lock_guard lock(mutex_);
  work();
}

std::shared_ptr<PersistentStore> ManagedObjectContext::rootStore() const {
  std::lock_guard lock(mutex_);
  // A context with a parent never uses its own store_.
  if (parent_) return parent_->rootStore();
  return store_;
}

const ManagedObjectModel* ManagedObjectContext::model() const {
  auto store = rootStore();
  return store ? &store->model() : nullptr;
}

ObjectPtr ManagedObjectContext::insertNewObject(std::string_view entityName) {
  const ManagedObjectModel* model = this->model();
  const EntityDescription* entity = model ? model->entity(entityName) : nullptr;
  if (entity == nullptr) return nullptr;
  auto object = std::make_shared<ManagedObject>(std::make_shared<ObjectIdentity>(*entity),
                                                weak_from_this(), std::vector<AttributeValue>{});
  // Every attribute is flagged so the first save writes the whole row; no lock is needed yet
  // because no other thread can see the object.
  object->state_.inserted = true;
  object->state_.changed.assign(entity->attributes().size(), true);
  std::lock_guard lock(mutex_);
  registerObject(object);
  inserted_.push_back(object);
  return object;
}

void ManagedObjectContext::deleteObject(const ObjectPtr& object) {
  if (!object || object->managedObjectContext().get() != this) return;
  std::lock_guard lock(mutex_);
  std::lock_guard objectLock(object->mutex_);
  markDeleted(object);
}

// Caller holds the context's and the object's mutex, and repeated calls do nothing. A pending
// insert simply disappears from inserted_ and the registry and never reaches deleted_; a pending
// update leaves updated_ before the object joins deleted_.
void ManagedObjectContext::markDeleted(const ObjectPtr& object) {
  auto& state = object->state_;
  if (state.deleted) return;
  state.deleted = true;
  if (state.inserted) {
    state.inserted = false;
    eraseObject(inserted_, object);
    registry_.erase(object->identity().get());
    return;
  }
  if (state.pendingUpdate) {
    state.pendingUpdate = false;
    eraseObject(updated_, object);
  }
  deleted_.push_back(object);
}

void ManagedObjectContext::objectDidChange(const ObjectPtr& object) {
  std::lock_guard lock(mutex_);
  std::lock_guard objectLock(object->mutex_);
  auto& state = object->state_;
  // Inserted objects are saved whole and deleted ones not at all, and a pending update is listed
  // once, so only a first write to a settled object joins updated_.
  if (state.inserted || state.deleted || state.pendingUpdate) return;
  state.pendingUpdate = true;
  updated_.push_back(object);
}

bool ManagedObjectContext::hasChanges() const {
  std::lock_guard lock(mutex_);
  return !inserted_.empty() || !updated_.empty() || !deleted_.empty();
}

void ManagedObjectContext::collectPending(const EntityDescription& entity,
                                          PendingView& view) const {
  std::lock_guard lock(mutex_);
  // Ancestors are collected first, so a nearer context's snapshot of the same identity overwrites
  // theirs.
  if (parent_) parent_->collectPending(entity, view);
  auto snapshot = [&](const ObjectPtr& object) {
    std::lock_guard objectLock(object->mutex_);
    view.values[object->identity().get()] = {object->identity(), object->values_};
  };
  for (const auto& object : inserted_) {
    // Entities are compared by address, as the whole chain takes its descriptions from the root
    // store's model.
    if (&object->entity() != &entity) continue;
    snapshot(object);
    view.inserted.push_back(object->identity().get());
  }
  for (const auto& object : updated_) {
    if (&object->entity() == &entity) snapshot(object);
  }
  for (const auto& object : deleted_) {
    if (&object->entity() == &entity) view.deleted.insert(object->identity().get());
  }
}

Result<std::vector<ObjectPtr>> ManagedObjectContext::fetch(const FetchRequest& request) {
  std::lock_guard lock(mutex_);
  auto store = rootStore();
  if (!store) return noStore();
  const EntityDescription* entity = store->model().entity(request.entityName());
  if (entity == nullptr) return StoreError{"no entity named " + request.entityName()};

  std::shared_ptr<const Predicate> predicate;
  const auto& arguments = request.arguments();
  if (request.predicateFormat()) {
    // A format that fails to parse or that check rejects for this entity and these arguments fails
    // the fetch before the store is asked.
    auto parsed = Predicate::parse(*request.predicateFormat());
    if (!parsed) return parsed.error();
    predicate = std::move(parsed).value();
    if (auto error = predicate->check(*entity, arguments)) return *error;
  }
  auto matches = [&](const std::vector<AttributeValue>& values) {
    return !predicate || predicate->evaluate(*entity, values, arguments);
  };

  // The store judges stored values only; the pending changes are overlaid below.
  auto rows = store->fetch(*entity, predicate.get(), arguments);
  if (!rows) return rows.error();
  PendingView view;
  collectPending(*entity, view);

  std::vector<ObjectPtr> objects;
  if (view.empty()) {
    objects.reserve(rows.value().size());
    for (auto& row : rows.value()) {
      objects.push_back(materialize(row.identity, std::move(row.values)));
    }
    return objects;
  }

  // Stored rows as the pending changes leave them: deleted ones drop out, changed ones are
  // matched on their new values, including those whose stored values did not match.
  std::vector<std::pair<std::int64_t, const PendingView::Pending*>> stored;
  std::vector<PendingView::Pending> unchanged;
  std::unordered_set<const ObjectIdentity*> seen;
  unchanged.reserve(rows.value().size());
  for (auto& row : rows.value()) {
    const ObjectIdentity* identity = row.identity.get();
    seen.insert(identity);
    if (view.deleted.contains(identity)) continue;
    if (auto changed = view.values.find(identity); changed != view.values.end()) {
      // A changed row is judged on its pending values, so it drops out when the change no longer
      // matches even though the stored values did.
      if (matches(changed->second.values)) stored.emplace_back(identity->rowKey, &changed->second);
      continue;
    }
    unchanged.push_back({row.identity, std::move(row.values)});
  }
  for (const auto& pending : unchanged) stored.emplace_back(pending.identity->rowKey, &pending);
  // Changed objects the store didn't return failed on their stored values but may match on their
  // pending ones; row key 0 marks never-stored inserts, added at the end.
  for (const auto& [identity, pending] : view.values) {
    if (identity->rowKey == 0 || seen.contains(identity) || view.deleted.contains(identity)) {
      continue;
    }
    if (matches(pending.values)) stored.emplace_back(identity->rowKey, &pending);
  }
  // Stored rows come out in row-key order. Example: the store returns keys 3 and 7, key 7 is
  // deleted and key 5 has a change that now matches, giving 3, 5, then any matching new inserts.
  std::stable_sort(stored.begin(), stored.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });

  for (const auto& [key, pending] : stored) {
    objects.push_back(materialize(pending->identity, pending->values));
  }
  // New inserts follow in the order of view.inserted, ancestors' first; entries with a non-zero
  // row key were handled above.
  for (const ObjectIdentity* identity : view.inserted) {
    if (view.deleted.contains(identity)) continue;
    const auto& pending = view.values.at(identity);
    if (identity->rowKey == 0 && matches(pending.values)) {
      objects.push_back(materialize(pending.identity, pending.values));
    }
  }
  return objects;
}

ObjectPtr ManagedObjectContext::registeredObject(const ObjectIdentity* identity) const {
  auto found = registry_.find(identity);
  return found == registry_.end() ? nullptr : found->second.lock();
}

ObjectPtr ManagedObjectContext::materialize(const std::shared_ptr<ObjectIdentity>& identity,
                                            std::vector<AttributeValue> values) {
  // Reusing the registered object keeps one object per identity here, so holders of it see what
  // fetch found.
  if (auto object = registeredObject(identity.get())) {
    std::lock_guard objectLock(object->mutex_);
    const auto& state = object->state_;
    // An object with unsaved changes here keeps them; others take the latest values.
    if (!state.inserted && !state.pendingUpdate && !state.deleted) {
      object->values_ = std::move(values);
    }
    return object;
  }
  auto object = std::make_shared<ManagedObject>(identity, weak_from_this(), std::move(values));
  registerObject(object);
  return object;
}

void ManagedObjectContext::registerObject(const ObjectPtr& object) {
  registry_[object->identity().get()] = object;
  // Expired entries are pruned only once the registry reaches twice its size at the last prune
  // plus 1024: after a prune left 100 entries, the next comes at 1224.
  if (registry_.size() < 2 * registryAtLastPrune_ + 1024) return;
  std::erase_if(registry_, [](const auto& entry) { return entry.second.expired(); });
  registryAtLastPrune_ = registry_.size();
}

std::optional<StoreError> ManagedObjectContext::save() {
  std::lock_guard lock(mutex_);
  if (!hasChanges()) return std::nullopt;
  if (!parent_) {
    if (!store_) return noStore();
    return saveToStore(*store_);
  }
  // Snapshots go inserts, then updates, then deletes, each taken under the object's lock; handing
  // over can't fail, so the pending state here is always cleared afterwards.
  std::vector<Handover> changes;
  auto handOver = [&](Handover::Kind kind, const ObjectPtr& object) {
    std::lock_guard objectLock(object->mutex_);
    changes.push_back({kind, object->identity(), object->values_, object->state_.changed});
  };
  for (const auto& object : inserted_) handOver(Handover::Kind::Insert, object);
  for (const auto& object : updated_) handOver(Handover::Kind::Update, object);
  for (const auto& object : deleted_) handOver(Handover::Kind::Delete, object);
  // The parent's mutex is taken while this one is held, child before parent, as in collectPending.
  parent_->absorb(changes);
  forgetPendingChanges();
  return std::nullopt;
}

std::optional<StoreError> ManagedObjectContext::saveToStore(PersistentStore& store) {
  std::vector<PersistentStore::Change> changes;
  auto add = [&](PersistentStore::Change::Kind kind, const ObjectPtr& object) {
    std::lock_guard objectLock(object->mutex_);
    // Updates and deletes of an identity with row key 0 have no stored row to act on and are left
    // out.
    if (kind != PersistentStore::Change::Kind::Insert && object->identity()->rowKey == 0) return;
    changes.push_back({kind, object->identity(), object->values_, object->state_.changed});
  };
  for (const auto& object : inserted_) add(PersistentStore::Change::Kind::Insert, object);
  for (const auto& object : updated_) add(PersistentStore::Change::Kind::Update, object);
  for (const auto& object : deleted_) add(PersistentStore::Change::Kind::Delete, object);
  // On a store error the pending lists stay, so a later save can try again.
  if (auto error = store.save(changes, mergePolicy_)) return error;
  forgetPendingChanges();
  return std::nullopt;
}

void ManagedObjectContext::absorb(const std::vector<Handover>& changes) {
  std::lock_guard lock(mutex_);
  for (const auto& change : changes) {
    ObjectPtr object = registeredObject(change.identity.get());
    // An identity the parent doesn't know yet gets a new object holding the handed values.
    if (!object) {
      object = std::make_shared<ManagedObject>(change.identity, weak_from_this(), change.values);
      registerObject(object);
    }
    std::lock_guard objectLock(object->mutex_);
    auto& state = object->state_;
    switch (change.kind) {
      case Handover::Kind::Insert:
        // An insert replaces every value, flags all attributes and joins inserted_ only once
        // however often it is handed over.
        object->values_ = change.values;
        state.changed.assign(change.values.size(), true);
        if (!state.inserted) inserted_.push_back(object);
        state.inserted = true;
        break;
      case Handover::Kind::Update:
        // Only attributes the child wrote are copied: flags {false, true} copy attribute 1 and
        // mark only it changed here; an empty flag list copies nothing.
        for (std::size_t i = 0; i < change.changed.size(); ++i) {
          if (!change.changed[i]) continue;
          object->values_[i] = change.values[i];
          object->markChanged(i);
        }
        if (!state.inserted && !state.deleted && !state.pendingUpdate) {
          state.pendingUpdate = true;
          updated_.push_back(object);
        }
        break;
      case Handover::Kind::Delete:
        // Deleting an object still pending insert in the parent just removes it, as markDeleted
        // does for any pending insert.
        markDeleted(object);
        break;
    }
  }
}

void ManagedObjectContext::forgetPendingChanges() {
  // The deleted flag is kept, so a deleted object still reports itself deleted after the save.
  auto settle = [](const ObjectPtr& object) {
    std::lock_guard objectLock(object->mutex_);
    auto& state = object->state_;
    state.inserted = false;
    state.pendingUpdate = false;
    state.changed.clear();
  };
  for (const auto& object : inserted_) settle(object);
  for (const auto& object : updated_) settle(object);
  for (const auto& object : deleted_) {
    settle(object);
    // Deleted objects leave the registry, so fetch and absorb no longer resolve the identity to
    // them.
    registry_.erase(object->identity().get());
  }
  inserted_.clear();
  updated_.clear();
  deleted_.clear();
}

std::optional<StoreError> ManagedObjectContext::executeBatchDelete(std::string_view entityName) {
  // Goes straight to the root store without this context's mutex; objects registered here and
  // pending changes are left as they are.
  auto store = rootStore();
  if (!store) return noStore();
  const EntityDescription* entity = store->model().entity(entityName);
  if (entity == nullptr) return StoreError{"no entity named " + std::string(entityName)};
  return store->deleteAll(*entity);
}

}  // namespace platform::store
