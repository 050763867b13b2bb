#pragma once

#include <cstdint>
#include <vector>

namespace platform::media {

using SystemSoundID = std::uint32_t;
// The sound that makes the device vibrate.
inline constexpr SystemSoundID kSystemSoundIDVibrate = 4095;

// This machine plays no sounds: each one asked for is recorded, so a test or the front end can
// tell what the user would have heard. Safe from any thread.
void AudioServicesPlaySystemSound(SystemSoundID sound);
std::vector<SystemSoundID> playedSystemSounds();
void resetPlayedSystemSoundsForTesting();

}  // namespace platform::media
