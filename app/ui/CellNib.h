#pragma once

#include <memory>
#include <string>

#include "platform/ui/UINib.h"

namespace tallowmere {

// The interface file `name`, registered with `builder` the first time (unless a test put its own
// in place).
std::shared_ptr<platform::ui::UINib> registeredNib(const std::string& name,
                                                   const platform::ui::UINib::Builder& builder);

}  // namespace tallowmere
