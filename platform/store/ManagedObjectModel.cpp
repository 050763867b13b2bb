/*
 * Holds the entity and attribute declarations of a store's model and checks, before a store is
 * opened, that every name can serve as a SQL table or column name. Entities live by value in a
 * vector in the order added, and lookups by name scan it. indexOf turns an entity reference back
 * into its position, which the store uses to index its per-entity tables. validate() checks each
 * entity's names, duplicate attributes and unique attributes, then duplicate entity names, and
 * stops at the first problem.
 */
#include "platform/store/ManagedObjectModel.h"

#include <set>

namespace platform::store {
namespace {

// The store's own columns (the row key, folded copies) start so; no attribute may.
constexpr std::string_view kReservedPrefix = "Z_";

// Accepts 1 to 64 characters: an ASCII letter or underscore first, then letters, digits or
// underscores. So "_x9" passes, while "2nd", "a-b" and "" fail.
bool isIdentifier(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
  if (!letter(name.front())) return false;
  for (char c : name) {
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  }
  return true;
}

std::optional<StoreError> validateEntity(const EntityDescription& entity) {
  if (!isIdentifier(entity.name())) return StoreError{"invalid entity name: " + entity.name()};
  // Views into the attributes' own names; they stay valid because the entity outlives both the
  // loop and the set.
  std::set<std::string_view> seen;
  for (const auto& attribute : entity.attributes()) {
    if (!isIdentifier(attribute.name) || attribute.name.starts_with(kReservedPrefix)) {
      return StoreError{"invalid attribute name in " + entity.name() + ": " + attribute.name};
    }
    if (!seen.insert(attribute.name).second) {
      return StoreError{"duplicate attribute in " + entity.name() + ": " + attribute.name};
    }
  }
  // Each unique attribute must be one declared above; this runs after the loop so that the set
  // already holds every attribute name.
  for (const auto& unique : entity.uniqueAttributes()) {
    if (!seen.contains(unique)) {
      return StoreError{"unique attribute not in " + entity.name() + ": " + unique};
    }
  }
  return std::nullopt;
}

}  // namespace

EntityDescription::EntityDescription(std::string name, std::vector<AttributeDescription> attributes,
                                     std::vector<std::string> uniqueAttributes)
    : name_(std::move(name)),
      attributes_(std::move(attributes)),
      uniqueAttributes_(std::move(uniqueAttributes)) {}

// Linear scan that returns the first matching position; names are distinct once validate() has
// passed.
std::optional<std::size_t> EntityDescription::indexOf(std::string_view attribute) const {
  for (std::size_t i = 0; i < attributes_.size(); ++i) {
    if (attributes_[i].name == attribute) return i;
  }
  return std::nullopt;
}

// Adding can reallocate the vector, so pointers returned by entity() stay valid only if every
// entity is added before they are handed out.
void ManagedObjectModel::addEntity(EntityDescription entity) {
  entities_.push_back(std::move(entity));
}

const EntityDescription* ManagedObjectModel::entity(std::string_view name) const {
  for (const auto& entity : entities_) {
    if (entity.name() == name) return &entity;
  }
  return nullptr;
}

// Pointer distance into entities_: the argument must be an element of this model's own vector,
// such as a result of entity(). A copy, or an entity of another model, gives a meaningless index.
std::size_t ManagedObjectModel::indexOf(const EntityDescription& entity) const {
  return static_cast<std::size_t>(&entity - entities_.data());
}

std::vector<std::string> ManagedObjectModel::entityNames() const {
  std::vector<std::string> names;
  names.reserve(entities_.size());
  for (const auto& entity : entities_) names.push_back(entity.name());
  return names;
}

std::optional<StoreError> ManagedObjectModel::validate() const {
  std::set<std::string_view> names;
  // Per-entity checks run before the duplicate test, so a bad attribute in the second of two
  // same-named entities is reported instead of the duplicate.
  for (const auto& entity : entities_) {
    if (auto error = validateEntity(entity)) return error;
    if (!names.insert(entity.name()).second) {
      return StoreError{"duplicate entity: " + entity.name()};
    }
  }
  return std::nullopt;
}

}  // namespace platform::store
