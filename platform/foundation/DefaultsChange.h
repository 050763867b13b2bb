#pragma once

namespace platform {

// Posted by UserDefaults after set() or remove() changed a key, on the changing thread, with the
// user info {"key": the key}; observers see the new value.
inline constexpr const char* userDefaultsDidChangeNotification =
    "NSUserDefaultsDidChangeNotification";

}  // namespace platform
