/*
 * Names the user-defaults keys as constants so that readers and writers share one spelling. The
 * defaults file stores the string, not the constant's name. Changing a string leaves values
 * written under the old one unread, while renaming a constant changes nothing on disk.
 */
#pragma once

// User-defaults keys of the session, the offline flags, the AD environment and the device token.
namespace tallowmere::defaults_keys {

inline constexpr const char* UserId = "UserId";
inline constexpr const char* UserName = "UserName";
inline constexpr const char* UserEmail = "UserEmail";
inline constexpr const char* EmployeeCode = "EmployeeCode";
// The stored key begins in lower case although the constant does not. Several keys below (roleId,
// roleName, shortTimeZone, isAzureLogin, offlineLogout and others) do the same, so use the
// constant rather than typing the key again.
inline constexpr const char* EmployeeName = "employeeName";
// Kept in the keystore, never in the defaults file (BearerToken).
inline constexpr const char* AppJwtToken = "appJwtToken";
inline constexpr const char* Culture = "Culture";
inline constexpr const char* ProfileImage = "ProfileImage";
inline constexpr const char* RoleId = "roleId";
inline constexpr const char* RoleName = "roleName";
inline constexpr const char* ShortTimeZone = "shortTimeZone";
inline constexpr const char* ShowIntroScreen = "showIntroScreen";
inline constexpr const char* SyncRoleAuthorization = "syncRoleAuthorization";
inline constexpr const char* SyncConfigSettings = "syncConfigSettings";
inline constexpr const char* DefaultCompany = "DefaultCompany";
inline constexpr const char* DefaultServiceCenter = "DefaultServiceCenter";
inline constexpr const char* DefaultServiceCenterDesc = "DefaultServiceCenterDesc";
inline constexpr const char* DefaultEquipmentOfficeCode = "defaultEquipmentOfficeCode";
inline constexpr const char* DefaultEquipmentOfficeDesc = "defaultEquipmentOfficeDesc";
inline constexpr const char* DefaultEquipmentOfficeServiceCenter =
    "defaultEquipmentOfficeServiceCenter";
inline constexpr const char* LastConfigSyncDate = "LastConfigSyncDate";
inline constexpr const char* LastRoleSyncDate = "LastRoleSyncDate";
inline constexpr const char* LocalizationSyncDate = "LocalizationSyncDate";
inline constexpr const char* ServiceUrl = "ServiceUrl";
inline constexpr const char* TenantCode = "TenantCode";
inline constexpr const char* OldServiceUrl = "oldServiceUrl";
inline constexpr const char* ADEnabledStatus = "ADEnabledStatus";
inline constexpr const char* ADEnvironment = "ADEnvironment";
// ADversion and ADversionCode differ only by the suffix; each is a separate key with its own
// value.
inline constexpr const char* ADversion = "ADversion";
inline constexpr const char* ADversionCode = "ADversionCode";
inline constexpr const char* ADValidationType = "ADValidationType";
inline constexpr const char* AzureUserName = "AzureUserName";
inline constexpr const char* IsAzureLogin = "isAzureLogin";
inline constexpr const char* OfflineUserId = "OfflineUserId";
inline constexpr const char* OfflineLogout = "offlineLogout";
// The forced and network offline flags are separate keys, so reading one says nothing about the
// other.
inline constexpr const char* IsForceOfflineModeActive = "IsForceOfflineModeActive";
inline constexpr const char* IsNetworkOfflineModeActive = "IsNetworkOfflineModeActive";
inline constexpr const char* DeviceToken = "DeviceToken";

}  // namespace tallowmere::defaults_keys
