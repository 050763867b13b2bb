#pragma once

// The app's in-app notification names; every poster and observer uses these constants.
namespace tallowmere::NotificationName {

inline constexpr const char* networkReachable = "NetworkReachable";
inline constexpr const char* networkNotReachable = "NetworkNotReachable";
inline constexpr const char* launchEquipmentHistory = "launchEquipmentHistory";
inline constexpr const char* offlineSyncStarted = "OfflineSyncStarted";
inline constexpr const char* offlineSyncCompleted = "OfflineSyncCompleted";
inline constexpr const char* isForceOfflineModeActive = "IsForceOfflineModeActive";

}  // namespace tallowmere::NotificationName
