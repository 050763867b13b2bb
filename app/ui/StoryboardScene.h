#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "platform/ui/UIStoryboard.h"

namespace tallowmere {

// The app's storyboards, by name.
inline constexpr const char* kOnboardingStoryboard = "Onboarding";
inline constexpr const char* kMenuStoryboard = "Menu";
inline constexpr const char* kTabBarStoryboard = "TabBar";

// A screen's scene, registered by the screen itself the first time it is asked for (with its
// layout when given), then woken; nothing when the storyboard gives another class.
template <class T>
std::shared_ptr<T> instantiateScene(
    const char* storyboard, const char* identifier,
    std::function<void(platform::ui::NibBuilder&, T&)> layout = {}) {
  static std::once_flag registered;
  std::call_once(registered, [&] {
    platform::ui::UIStoryboard::registerScene<T>(storyboard, identifier, std::move(layout));
  });
  return platform::ui::UIStoryboard::named(storyboard)->instantiate<T>(identifier);
}

// The scene's controller when it is a T, else a plain controller.
template <class T>
std::shared_ptr<platform::ui::UIViewController> instantiateSceneOrPlain(
    const char* storyboard, const char* identifier,
    std::function<void(platform::ui::NibBuilder&, T&)> layout = {}) {
  if (auto screen = instantiateScene<T>(storyboard, identifier, std::move(layout))) return screen;
  return std::make_shared<platform::ui::UIViewController>();
}

}  // namespace tallowmere
