/*
 * Registers the named interface file when it is not yet known, instantiates it for the owner, and
 * installs its first top-level view inside the owner.
 */
#include "app/ui/NibLoading.h"

#include "platform/ui/UIView.h"

namespace tallowmere {

std::shared_ptr<platform::ui::UIView> loadNibContent(platform::ui::UIView& owner,
                                                     const std::string& name,
                                                     const platform::ui::UINib::Builder& builder,
                                                     platform::ui::CGRect frame) {
  // The existence check leaves an already known file of that name in place, so the builder is used
  // only when none exists.
  if (!platform::ui::UINib::named(name)->exists()) platform::ui::UINib::registerNib(name, builder);
  const auto topLevel = platform::ui::UINib::named(name)->instantiate(&owner);
  if (topLevel.empty()) return nullptr;
  const auto& content = topLevel.front();
  content->setFrame(frame);
  content->setBackgroundColor(platform::ui::UIColor::clear());
  owner.addSubview(content);
  return content;
}

}  // namespace tallowmere
