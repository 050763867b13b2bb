#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/store/ManagedObject.h"
#include "platform/store/ManagedObjectModel.h"

namespace tallowmere {

// Base of the stored entity classes: a typed view of one object of the store. Copies share the
// object.
class StoreEntity {
 public:
  explicit StoreEntity(platform::store::ObjectPtr object) : object_(std::move(object)) {}

  const platform::store::ObjectPtr& managedObject() const { return object_; }

 protected:
  template <class T>
  void setAttribute(const char* name, std::optional<T> value) {
    if (value) {
      object_->setValue(name, std::move(*value));
    } else {
      object_->setValue(name, std::monostate{});
    }
  }

  platform::store::ObjectPtr object_;
};

// Attribute kinds of the entity lists below: C++ type, reader and model type of each.
#define TM_ATTRIBUTE_CPP_Text std::string
#define TM_ATTRIBUTE_CPP_Int32 std::int32_t
#define TM_ATTRIBUTE_CPP_Bool bool
#define TM_ATTRIBUTE_CPP_Date platform::store::Date
#define TM_ATTRIBUTE_CPP_Binary platform::store::Bytes
#define TM_ATTRIBUTE_READ_Text string
#define TM_ATTRIBUTE_READ_Int32 integer32
#define TM_ATTRIBUTE_READ_Bool boolean
#define TM_ATTRIBUTE_READ_Date date
#define TM_ATTRIBUTE_READ_Binary data
#define TM_ATTRIBUTE_TYPE_Text String
#define TM_ATTRIBUTE_TYPE_Int32 Integer32
#define TM_ATTRIBUTE_TYPE_Bool Boolean
#define TM_ATTRIBUTE_TYPE_Date Date
#define TM_ATTRIBUTE_TYPE_Binary Binary

// Each entity declares its attributes once, as a list X(name, setterName, kind); these two turn
// the list into accessors and into the model's attribute descriptions.
#define TM_ENTITY_ACCESSORS(name, setter, kind)                     \
  std::optional<TM_ATTRIBUTE_CPP_##kind> name() const {             \
    return object_->TM_ATTRIBUTE_READ_##kind(#name);                \
  }                                                                 \
  void setter(std::optional<TM_ATTRIBUTE_CPP_##kind> value) {       \
    setAttribute<TM_ATTRIBUTE_CPP_##kind>(#name, std::move(value)); \
  }

#define TM_ENTITY_ATTRIBUTE(name, setter, kind) \
  platform::store::AttributeDescription{#name,  \
                                        platform::store::AttributeType::TM_ATTRIBUTE_TYPE_##kind},

}  // namespace tallowmere
