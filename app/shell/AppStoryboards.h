#pragma once

namespace tallowmere {

// The app's storyboards, by name.
inline constexpr const char* kOnboardingStoryboard = "Onboarding";
inline constexpr const char* kMenuStoryboard = "Menu";

// Puts the app's scenes in their storyboards, each under its class name as identifier. Runs once
// per process; every screen's instantiate calls it first.
void registerAppStoryboards();

}  // namespace tallowmere
