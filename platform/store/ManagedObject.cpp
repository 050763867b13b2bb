/*
 * Keeps one object's attribute values in a vector indexed like its entity's attributes, behind a
 * per-object mutex, along with flags for the attributes written since the last save. Getters and
 * setValue look the name up in the entity; setValue checks the value's type, records the write,
 * and then reports the object to its context so the context lists it for saving.
 */
#include "platform/store/ManagedObject.h"

#include "platform/store/ManagedObjectContext.h"

namespace platform::store {
namespace {

// The variant alternative that holds values of each attribute type.
std::size_t alternativeFor(AttributeType type) {
  switch (type) {
    case AttributeType::String:
      return 1;
    case AttributeType::Integer32:
      return 2;
    case AttributeType::Boolean:
      return 3;
    case AttributeType::Date:
      return 4;
    case AttributeType::Binary:
      return 5;
  }
  // Reached only for a type outside the listed ones; setValue then accepts only the absent value,
  // which is alternative 0.
  return 0;
}

}  // namespace

ManagedObject::ManagedObject(std::shared_ptr<ObjectIdentity> identity,
                             std::weak_ptr<ManagedObjectContext> context,
                             std::vector<AttributeValue> values)
    : identity_(std::move(identity)), context_(std::move(context)), values_(std::move(values)) {
  // Pads missing values with the absent value, or drops extras, so every attribute index is valid;
  // a new object passes an empty vector and starts all absent.
  values_.resize(identity_->entity->attributes().size());
}

void ManagedObject::markChanged(std::size_t attribute) {
  // The flags are allocated on the first write, one per attribute.
  if (state_.changed.empty()) state_.changed.assign(values_.size(), false);
  state_.changed[attribute] = true;
}

AttributeValue ManagedObject::value(std::string_view attribute) const {
  auto index = entity().indexOf(attribute);
  if (!index) return std::monostate{};
  std::lock_guard lock(mutex_);
  return values_[*index];
}

template <class T>
std::optional<T> ManagedObject::get(std::string_view attribute) const {
  auto index = entity().indexOf(attribute);
  if (!index) return std::nullopt;
  std::lock_guard lock(mutex_);
  if (const T* held = std::get_if<T>(&values_[*index])) return *held;
  return std::nullopt;
}

std::optional<std::string> ManagedObject::string(std::string_view attribute) const {
  return get<std::string>(attribute);
}
std::optional<std::int32_t> ManagedObject::integer32(std::string_view attribute) const {
  return get<std::int32_t>(attribute);
}
std::optional<bool> ManagedObject::boolean(std::string_view attribute) const {
  return get<bool>(attribute);
}
std::optional<Date> ManagedObject::date(std::string_view attribute) const {
  return get<Date>(attribute);
}
std::optional<Bytes> ManagedObject::data(std::string_view attribute) const {
  return get<Bytes>(attribute);
}

bool ManagedObject::setValue(std::string_view attribute, AttributeValue value) {
  auto index = entity().indexOf(attribute);
  if (!index) return false;
  // Index 0, the absent value, fits any attribute; any other value must hold the alternative
  // alternativeFor gives for the attribute's type.
  if (value.index() != 0 && value.index() != alternativeFor(entity().attributes()[*index].type)) {
    return false;
  }
  {
    std::lock_guard lock(mutex_);
    values_[*index] = std::move(value);
    markChanged(*index);
  }
  // Called after the object lock is released: objectDidChange takes the context's mutex and then
  // this object's, so holding this lock here would take them in the reverse order.
  if (auto context = context_.lock()) context->objectDidChange(shared_from_this());
  return true;
}

bool ManagedObject::isInserted() const {
  std::lock_guard lock(mutex_);
  return state_.inserted;
}

bool ManagedObject::isDeleted() const {
  std::lock_guard lock(mutex_);
  return state_.deleted;
}

bool ManagedObject::hasChanges() const {
  std::lock_guard lock(mutex_);
  // Inserted and deleted objects count as changed even with no attribute flag set.
  if (state_.inserted || state_.deleted) return true;
  for (bool changed : state_.changed) {
    if (changed) return true;
  }
  return false;
}

}  // namespace platform::store
