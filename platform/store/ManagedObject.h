#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/ObjectIdentity.h"
#include "platform/store/StoreTypes.h"

namespace platform::store {

class ManagedObjectContext;

// One entity object as one context sees it. Reads and writes are safe from any thread; a write
// is recorded as a change of the object's context, to be saved with it.
class ManagedObject : public std::enable_shared_from_this<ManagedObject> {
 public:
  ManagedObject(std::shared_ptr<ObjectIdentity> identity,
                std::weak_ptr<ManagedObjectContext> context, std::vector<AttributeValue> values);

  const EntityDescription& entity() const { return *identity_->entity; }
  const std::string& entityName() const { return identity_->entity->name(); }
  const std::shared_ptr<ObjectIdentity>& identity() const { return identity_; }
  std::shared_ptr<ManagedObjectContext> managedObjectContext() const { return context_.lock(); }

  // The attribute's value; absent for an attribute the entity doesn't have.
  AttributeValue value(std::string_view attribute) const;
  std::optional<std::string> string(std::string_view attribute) const;
  std::optional<std::int32_t> integer32(std::string_view attribute) const;
  std::optional<bool> boolean(std::string_view attribute) const;
  std::optional<Date> date(std::string_view attribute) const;
  std::optional<Bytes> data(std::string_view attribute) const;

  // Sets an attribute; returns false (and changes nothing) for an attribute the entity doesn't
  // have or a value of another type. The absent value is always accepted.
  bool setValue(std::string_view attribute, AttributeValue value);

  bool isInserted() const;
  bool isDeleted() const;
  bool hasChanges() const;

 private:
  friend class ManagedObjectContext;

  // What the owning context keeps on the object; guarded by mutex_.
  struct State {
    bool inserted = false;       // a pending insert of its context
    bool deleted = false;        // deleted in its context
    bool pendingUpdate = false;  // listed among its context's updates
    // Attributes written since the last save; empty until the first write.
    std::vector<bool> changed;
  };

  template <class T>
  std::optional<T> get(std::string_view attribute) const;
  // Call with mutex_ held.
  void markChanged(std::size_t attribute);

  std::shared_ptr<ObjectIdentity> identity_;
  std::weak_ptr<ManagedObjectContext> context_;
  mutable std::mutex mutex_;
  std::vector<AttributeValue> values_;
  State state_;
};

using ObjectPtr = std::shared_ptr<ManagedObject>;

}  // namespace platform::store
