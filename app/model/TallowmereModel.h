#pragma once

#include <memory>

#include "platform/store/ManagedObjectModel.h"

namespace tallowmere {

// The app's object model: its nineteen entities, declared by their classes.
std::shared_ptr<const platform::store::ManagedObjectModel> tallowmereModel();

}  // namespace tallowmere
