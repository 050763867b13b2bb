#pragma once

#include <memory>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/UINib.h"

namespace platform::ui {
class UIView;
}

namespace tallowmere {

// Loads the interface file `name` with `owner` as its owner: its first top-level view gets
// `frame` and a clear background and goes into `owner`, and is returned. `builder` is the file's
// content; it is registered under `name` the first time, unless a file of that name is already
// known (a test may put its own in place).
std::shared_ptr<platform::ui::UIView> loadNibContent(platform::ui::UIView& owner,
                                                     const std::string& name,
                                                     const platform::ui::UINib::Builder& builder,
                                                     platform::ui::CGRect frame);

// The owner of an interface file, as the builder sees it.
template <class Owner>
Owner& nibOwner(platform::ui::UIResponder* owner) {
  return dynamic_cast<Owner&>(*owner);
}

}  // namespace tallowmere
