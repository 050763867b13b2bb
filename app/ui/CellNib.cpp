/*
 * Looks the name up and registers the builder only when nothing exists under it, so repeated calls
 * share one registration.
 */
#include "app/ui/CellNib.h"

namespace tallowmere {

std::shared_ptr<platform::ui::UINib> registeredNib(const std::string& name,
                                                   const platform::ui::UINib::Builder& builder) {
  if (!platform::ui::UINib::named(name)->exists()) platform::ui::UINib::registerNib(name, builder);
  return platform::ui::UINib::named(name);
}

}  // namespace tallowmere
