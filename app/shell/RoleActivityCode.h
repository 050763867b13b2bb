#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tallowmere {

// The activities a user role may be granted, in the server's order. Each raw value is compared
// exactly (case and whole text) with the code of the stored role authorisation rows.
enum class RoleActivityCode {
  PerformActions,
  EquipmentHistory,
  DownloadPdf,
  ResendEmail,
  RegenerateSo,
  RentReady,
  BarcodeScan,
  AddEquipment,
  DownloadEquipment,
  SyncOffline,
  Sync,
  Delete,
  InprogressAct,
  Continue,
  Submit,
  Chat,
  AllowCycleCount,
  AllowMultipleCycleCount,
  Troubleshoot,
  CollectDiagnosis,
  TestNetworkSpeed,
  TestPushNotification,
  EnableNotification,
  EnableLocation,
  ReplaceMeter,
  UpdateMeter,
};

inline constexpr std::size_t kRoleActivityCodeCount = 26;

// Every code, in order.
const std::array<RoleActivityCode, kRoleActivityCodeCount>& allRoleActivityCodes();
std::string_view rawValue(RoleActivityCode code);

// The menu groups an activity may belong to; the raw value is the rows' parent id.
enum class RoleMenuGroup : std::int32_t { group14 = 14, group22 = 22, group25 = 25 };

inline constexpr std::int32_t rawValue(RoleMenuGroup group) {
  return static_cast<std::int32_t>(group);
}

// Whether the signed-in user's role allows the activity, in the group when one is given.
bool isActivityAuthorized(RoleActivityCode code, std::optional<RoleMenuGroup> group = std::nullopt);

}  // namespace tallowmere
