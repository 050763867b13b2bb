#pragma once

#include <memory>

#include "platform/ui/UIStoryboard.h"

namespace tallowmere {

// The app's storyboards, by name.
inline constexpr const char* kOnboardingStoryboard = "Onboarding";
inline constexpr const char* kMenuStoryboard = "Menu";
inline constexpr const char* kTabBarStoryboard = "TabBar";

// Puts the app's scenes in their storyboards, each under its class name as identifier. Runs once
// per process; every screen's instantiate calls it first.
void registerAppStoryboards();

}  // namespace tallowmere

namespace tallowmere {

// The scene's controller when the storyboard gives a T; nothing otherwise.
template <class T>
std::shared_ptr<T> instantiateScene(const char* storyboard, const char* identifier) {
  registerAppStoryboards();
  return platform::ui::UIStoryboard::named(storyboard)->instantiate<T>(identifier);
}

// The scene's controller when it is a T, else a plain controller.
template <class T>
std::shared_ptr<platform::ui::UIViewController> instantiateSceneOrPlain(const char* storyboard,
                                                                        const char* identifier) {
  if (auto screen = instantiateScene<T>(storyboard, identifier)) return screen;
  return std::make_shared<platform::ui::UIViewController>();
}

}  // namespace tallowmere
