/*
 * Stores the signed-in user's `LoginDetails` in user defaults, with the JWT kept through
 * `BearerToken` and the credentials in the keychain, and rebuilds it again. `loadSavedUser` uses
 * member-pointer tables that pair each field with its defaults key. `clearUserSession` removes
 * only the session keys, the token and the keychain item. `isUserSignedIn` depends only on whether
 * an integer user id is stored. Other helpers record update, AD environment, Azure name and
 * trace-log settings.
 */
#include <cstdint>

#include "app/core/AppManager.h"
#include "app/core/BearerToken.h"
#include "app/core/DefaultsKeys.h"
#include "app/core/LogManager.h"
#include "app/ui/AppWideValues.h"
#include "corvina/LogUtility/CommonParameters.h"
#include "corvina/LogUtility/LogTracerManager.h"
#include "platform/foundation/UserDefaults.h"

namespace tallowmere {
namespace {

namespace keys = defaults_keys;
using platform::UserDefaults;
using OptionalText = std::optional<std::string> LoginDetails::*;
using OptionalFlag = std::optional<bool> LoginDetails::*;

// The text fields rebuilt from user defaults, with their keys.
const std::vector<std::pair<OptionalText, const char*>>& savedTexts() {
  // Used only by `loadSavedUser`; `saveUser` writes these fields one by one and writes some of
  // them only under conditions.
  static const std::vector<std::pair<OptionalText, const char*>> fields = {
      {&LoginDetails::userName, keys::UserName},
      {&LoginDetails::email, keys::UserEmail},
      {&LoginDetails::employeeCode, keys::EmployeeCode},
      {&LoginDetails::employeeName, keys::EmployeeName},
      {&LoginDetails::defaultCompany, keys::DefaultCompany},
      {&LoginDetails::defaultServCenter, keys::DefaultServiceCenter},
      {&LoginDetails::defaultServCenterDesc, keys::DefaultServiceCenterDesc},
      {&LoginDetails::culture, keys::Culture},
      {&LoginDetails::profileImage, keys::ProfileImage},
      {&LoginDetails::roleName, keys::RoleName},
      {&LoginDetails::shortTimeZone, keys::ShortTimeZone},
      {&LoginDetails::defaultEquipmentOfficeCode, keys::DefaultEquipmentOfficeCode},
      {&LoginDetails::defaultEquipmentOfficeDesc, keys::DefaultEquipmentOfficeDesc},
      {&LoginDetails::defaultEquipmentOfficeServiceCenter,
       keys::DefaultEquipmentOfficeServiceCenter},
  };
  return fields;
}

const std::vector<std::pair<OptionalFlag, const char*>>& savedFlags() {
  // Used in both directions, so a flag added here is saved and restored alike.
  static const std::vector<std::pair<OptionalFlag, const char*>> fields = {
      {&LoginDetails::showIntroScreen, keys::ShowIntroScreen},
      {&LoginDetails::syncRoleAuthorization, keys::SyncRoleAuthorization},
      {&LoginDetails::syncConfigSettings, keys::SyncConfigSettings},
  };
  return fields;
}

// The keys a sign-out forgets; employee code and name, culture, role and time zone stay.
const std::vector<const char*>& sessionKeys() {
  // `OfflineUserId`, `OfflineLogout` and `AzureUserName` are not in this list and survive a
  // session clear.
  static const std::vector<const char*> keys = {
      keys::UserId,
      keys::UserName,
      keys::UserEmail,
      keys::DefaultCompany,
      keys::DefaultServiceCenter,
      keys::DefaultServiceCenterDesc,
      keys::ProfileImage,
      keys::ShowIntroScreen,
      keys::SyncConfigSettings,
      keys::SyncRoleAuthorization,
      keys::LastConfigSyncDate,
      keys::LastRoleSyncDate,
      keys::DefaultEquipmentOfficeCode,
      keys::DefaultEquipmentOfficeDesc,
      keys::DefaultEquipmentOfficeServiceCenter,
  };
  return keys;
}

void setOptionalFlag(const char* key, const std::optional<bool>& flag) {
  auto& defaults = UserDefaults::standard();
  // An absent flag removes the key, and `loadSavedUser` then reads it back as true.
  if (flag) {
    defaults.setBool(key, *flag);
  } else {
    defaults.remove(key);
  }
}

std::optional<bool> storedFlag(const char* key) {
  const auto value = UserDefaults::standard().object(key);
  // A stored value that is not a boolean is treated as absent.
  if (value && value->is_boolean()) return value->get<bool>();
  return std::nullopt;
}

}  // namespace

void AppManager::saveUser(const LoginDetails& record, const std::optional<std::string>& account,
                          const std::string& password) {
  userModel.set(record);
  // A failed add only costs the silent sign-in; saving goes on.
  if (account) addKeychainItem(*account, password);

  auto& defaults = UserDefaults::standard();
  // With no user id the key is removed, so `isUserSignedIn` reports false afterwards.
  if (record.userId) {
    defaults.setInteger(keys::UserId, *record.userId);
  } else {
    defaults.remove(keys::UserId);
  }
  defaults.setOptionalString(keys::UserName, record.userName);
  defaults.setOptionalString(keys::UserEmail, record.email);
  defaults.setOptionalString(keys::EmployeeCode, record.employeeCode);
  // A record with no token writes empty text; a failed write is only logged.
  if (!BearerToken::write(record.jwtToken.value_or(""))) {
    LogManager::shared().logUserEvent("JWT Token could not be kept");
  }
  defaults.setOptionalString(keys::Culture, record.culture);
  defaults.setOptionalString(keys::ProfileImage, record.profileImage);
  defaults.setOptionalString(keys::EmployeeName, record.employeeName);
  // `roleId` is written even when it is zero.
  defaults.setInteger(keys::RoleId, record.roleId);
  defaults.setOptionalString(keys::RoleName, record.roleName);
  for (const auto& [field, key] : savedFlags()) setOptionalFlag(key, record.*field);
  defaults.setOptionalString(keys::ShortTimeZone, record.shortTimeZone);

  // A company the user chose earlier survives a later sign-in.
  if (loadSavedUser().defaultCompany.value_or("").empty()) {
    defaults.setOptionalString(keys::DefaultCompany, record.defaultCompany);
    defaults.setOptionalString(keys::DefaultServiceCenter, record.defaultServCenter);
    defaults.setOptionalString(keys::DefaultServiceCenterDesc, record.defaultServCenterDesc);
  }

  // A missing user id looks up settings for the user "0".
  applyExportMediaSetting(std::to_string(record.userId.value_or(0)));
  defaults.synchronize();
}

LoginDetails AppManager::loadSavedUser() const {
  const auto& defaults = UserDefaults::standard();
  LoginDetails user;
  // Absent text keys become empty strings, not `nullopt`.
  for (const auto& [field, key] : savedTexts()) user.*field = defaults.string(key).value_or("");
  user.jwtToken = BearerToken::read();
  // A missing or non-integer id reads as 0.
  user.userId = defaults.holdsInteger(keys::UserId) ? defaults.integer(keys::UserId) : 0;
  user.roleId = defaults.holdsInteger(keys::RoleId) ? defaults.integer(keys::RoleId) : 0;
  // Missing flags read as true.
  for (const auto& [field, key] : savedFlags()) user.*field = storedFlag(key).value_or(true);
  return user;
}

void AppManager::clearUserSession() {
  userModel.set(std::nullopt);
  auto& defaults = UserDefaults::standard();
  for (const char* key : sessionKeys()) defaults.remove(key);
  BearerToken::remove();
  defaults.synchronize();
  // The keychain item is deleted only when it can be read; that read may itself use up the stored
  // old service URL after an update.
  if (std::holds_alternative<KeychainError>(readKeychainItem())) return;
  deleteKeychainItem();
}

bool AppManager::isUserSignedIn(bool checkOfflineSignOut) const {
  const auto& defaults = UserDefaults::standard();
  if (!defaults.holdsInteger(keys::UserId)) return false;
  // When asked, a stored `OfflineUserId` means the user counts as signed out even though a user id
  // exists.
  return !(checkOfflineSignOut && defaults.holdsInteger(keys::OfflineUserId));
}

void AppManager::updateSyncDates() {
  // Setting this flag makes the next keychain read look for the old service URL.
  isAppAutoUpdated = true;
  auto& defaults = UserDefaults::standard();
  defaults.setString(keys::ServiceUrl, serviceUrl());
  defaults.setString(keys::TenantCode, tenantCode());
  defaults.setString(keys::LastConfigSyncDate, defaultSyncValues);
  defaults.setString(keys::LastRoleSyncDate, defaultSyncValues);
  // The current time formatted with an empty pattern: always the empty text.
  defaults.setString(keys::LocalizationSyncDate, "");
  defaults.synchronize();
}

void AppManager::saveADEnvironment(const ADEnvironmentDetails& details) {
  auto& defaults = UserDefaults::standard();
  defaults.setBool(keys::ADEnabledStatus, details.adEnabled);
  defaults.setString(keys::ADEnvironment, details.environment);
  defaults.setString(keys::ADversion, details.version);
  defaults.setString(keys::ADversionCode, details.versionCode);
  defaults.setString(keys::ADValidationType, details.validationType);
  defaults.synchronize();
}

void AppManager::storeAzureUserName(const std::string& name) {
  auto& defaults = UserDefaults::standard();
  defaults.remove(keys::OfflineUserId);
  defaults.remove(keys::OfflineLogout);
  defaults.setString(keys::AzureUserName, name);
  defaults.synchronize();
}

void AppManager::configureTraceLog(std::int64_t userId, const std::string& company,
                                   const std::optional<std::string>& serviceCenter,
                                   const std::string& serviceURL) {
  auto& parameters = corvina::CommonParameters::sharedInstance();
  parameters.setMobileView(true);
  // The module code is the app's code followed by "|QLMR".
  parameters.setModuleCode(TallowmereModuleCode + "|QLMR");
  parameters.setLogTxtFilePrefix("Tallowmere+");
  // The user id is passed as decimal text and a missing service center as empty text.
  corvina::LogTracerManager::traceUser(std::to_string(userId), company, serviceCenter.value_or(""),
                                       serviceURL);
}

}  // namespace tallowmere
