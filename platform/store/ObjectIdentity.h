#pragma once

#include <atomic>
#include <cstdint>

#include "platform/store/ManagedObjectModel.h"

namespace platform::store {

// Who an object is, shared by the objects that stand for the same row in different contexts.
// The row key is 0 until the object's row is first saved to the store.
struct ObjectIdentity {
  explicit ObjectIdentity(const EntityDescription& entity, std::int64_t rowKey = 0)
      : entity(&entity), rowKey(rowKey) {}

  const EntityDescription* entity;
  std::atomic<std::int64_t> rowKey;
};

}  // namespace platform::store
