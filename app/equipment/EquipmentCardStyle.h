#pragma once

#include <memory>
#include <string>

#include "app/ui/Palette.h"
#include "platform/ui/NSLayoutConstraint.h"

namespace tallowmere {

// The green of the "Available offline" mark.
inline constexpr platform::ui::UIColor offlineGreen = palette::detail::rgb(106, 153, 78);
// The dark red of the looked-up unit on a contract line and of units not kept offline.
inline constexpr platform::ui::UIColor lookedUpRed = palette::detail::rgb(167, 30, 35);

// A constraint the cell lays itself out by: it holds the constant of one attribute of the view
// and is installed nowhere.
inline std::shared_ptr<platform::ui::NSLayoutConstraint> layoutConstant(
    const std::shared_ptr<platform::ui::UIView>& view,
    platform::ui::NSLayoutConstraint::Attribute attribute, platform::ui::CGFloat constant) {
  return platform::ui::NSLayoutConstraint::make(
      view, attribute, platform::ui::NSLayoutConstraint::Relation::equal, nullptr,
      platform::ui::NSLayoutConstraint::Attribute::notAnAttribute, 1, constant);
}

// A record's text as shown: "N/A" when it is empty.
inline std::string orNotAvailable(const std::string& text) { return text.empty() ? "N/A" : text; }

}  // namespace tallowmere
