/*
 * Maps each role activity to the text the stored authorisation rows use, and asks the app manager
 * whether the signed-in user holds it. `kCodes` is indexed by the enumeration's value, and a
 * compile-time check proves each entry sits at its own index, so `rawValue` can look up by
 * position. The list of every code is built once from the same table.
 */
#include "app/shell/RoleActivityCode.h"

#include <string>

#include "app/core/AppManager.h"

namespace tallowmere {
namespace {

using enum RoleActivityCode;

struct CodeText {
  RoleActivityCode code;
  std::string_view text;
};

// The raw values, in the enumeration's order.
constexpr std::array<CodeText, kRoleActivityCodeCount> kCodes{{
    {PerformActions, "PerformActions"},
    {EquipmentHistory, "EquipmentHistory"},
    {DownloadPdf, "DownloadPdf"},
    {ResendEmail, "ResendEmail"},
    {RegenerateSo, "RegenerateSo"},
    {RentReady, "RentReady"},
    {BarcodeScan, "BarcodeScan"},
    {AddEquipment, "AddEquipment"},
    {DownloadEquipment, "DownloadEquipment"},
    {SyncOffline, "SyncOffline"},
    {Sync, "Sync"},
    {Delete, "Delete"},
    {InprogressAct, "InprogressAct"},
    {Continue, "Continue"},
    {Submit, "Submit"},
    {Chat, "Chat"},
    {AllowCycleCount, "AllowCycleCount"},
    {AllowMultipleCycleCount, "AllowMultipleCycleCount"},
    {Troubleshoot, "Troubleshoot"},
    {CollectDiagnosis, "CollectDiagnosis"},
    {TestNetworkSpeed, "TestNetworkSpeed"},
    {TestPushNotification, "TestPushNotification"},
    {EnableNotification, "EnableNotification"},
    {EnableLocation, "EnableLocation"},
    {ReplaceMeter, "ReplaceMeter"},
    {UpdateMeter, "UpdateMeter"},
}};

// For example, if `Sync` were moved before `SyncOffline` in the table, index 9 would hold value 10
// and the build would stop.
constexpr bool inEnumerationOrder() {
  for (std::size_t index = 0; index < kCodes.size(); ++index) {
    if (static_cast<std::size_t>(kCodes[index].code) != index) return false;
  }
  return true;
}
static_assert(inEnumerationOrder(), "raw values must follow the enumeration's order");

}  // namespace

const std::array<RoleActivityCode, kRoleActivityCodeCount>& allRoleActivityCodes() {
  // Built on the first call and kept for the life of the process.
  static const auto codes = [] {
    std::array<RoleActivityCode, kRoleActivityCodeCount> list{};
    for (std::size_t index = 0; index < kCodes.size(); ++index) list[index] = kCodes[index].code;
    return list;
  }();
  return codes;
}

// Indexes directly by the enumerator's value, which the static check keeps matched to the table
// for every named code.
std::string_view rawValue(RoleActivityCode code) {
  return kCodes[static_cast<std::size_t>(code)].text;
}

// A given group passes its parent id, so `group22` passes 22; without a group, 0 is passed.
bool isActivityAuthorized(RoleActivityCode code, std::optional<RoleMenuGroup> group) {
  // A group id below 1 asks across every group.
  return AppManager::shared().isActivityAuthorized(std::string(rawValue(code)),
                                                   group ? rawValue(*group) : 0);
}

}  // namespace tallowmere
