#pragma once

#include <cstdint>
#include <memory>

namespace platform::ui {
class UIActivityIndicatorView;
class UIViewController;
}  // namespace platform::ui

namespace tallowmere {

// Every loader overlay carries this tag; hiding finds overlays by it alone.
inline constexpr std::int64_t loaderViewTag = 789456123;

// On the main queue. true: blocks the screen (and its navigation bar) with a dark box and a
// spinner on top of its root view and returns that spinner. false: takes every overlay off the
// root view, lets touches in again and clears a loader left on the container screen; returns
// nothing. Shows and hides are not counted: one hide ends any number of shows.
std::shared_ptr<platform::ui::UIActivityIndicatorView> showLoader(
    platform::ui::UIViewController& owner, bool show);

}  // namespace tallowmere
