#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/StoreTypes.h"

namespace platform::store {

struct AttributeDescription {
  std::string name;
  AttributeType type;
};

// One entity: its attributes in declaration order and, optionally, the attributes that
// together identify a row (a uniqueness constraint).
class EntityDescription {
 public:
  EntityDescription(std::string name, std::vector<AttributeDescription> attributes,
                    std::vector<std::string> uniqueAttributes = {});

  const std::string& name() const { return name_; }
  const std::vector<AttributeDescription>& attributes() const { return attributes_; }
  const std::vector<std::string>& uniqueAttributes() const { return uniqueAttributes_; }
  std::optional<std::size_t> indexOf(std::string_view attribute) const;

 private:
  std::string name_;
  std::vector<AttributeDescription> attributes_;
  std::vector<std::string> uniqueAttributes_;
};

// The entities of one store, declared in code. Entity and attribute names become table and
// column names, so the model checks they are plain identifiers.
class ManagedObjectModel {
 public:
  void addEntity(EntityDescription entity);

  // In the order they were added.
  const std::vector<EntityDescription>& entities() const { return entities_; }
  const EntityDescription* entity(std::string_view name) const;
  std::size_t indexOf(const EntityDescription& entity) const;
  std::vector<std::string> entityNames() const;

  // Why the model can't back a store, or nothing when it can.
  std::optional<StoreError> validate() const;

 private:
  std::vector<EntityDescription> entities_;
};

}  // namespace platform::store
