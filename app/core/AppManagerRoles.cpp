/*
 * Answers questions about the signed-in user's rights and settings by reading rows from the Core
 * Data main context. Role authorizations are looked up by menu code, optionally within one parent;
 * sales-order authorizations are filtered by the selected company; configuration rows become
 * key-value entries. The export-media setting is copied into both the manager and the shared form
 * repository configuration.
 */
#include <algorithm>

#include "app/core/AppManager.h"
#include "app/model/App_Configuration.h"
#include "app/model/App_Settings.h"
#include "app/model/CoreDataManager.h"
#include "platform/forms/FormRepositoryConfiguration.h"

namespace tallowmere {
namespace {}  // namespace

bool AppManager::isActivityAuthorized(const std::string& code, std::int32_t parentId) const {
  const auto rows = Role_Authorization::fetchList(CoreDataManager::shared().mainContext());
  const auto candidate = std::find_if(rows.begin(), rows.end(), [&](const Role_Authorization& row) {
    // A `parentId` below 1 matches any parent. Only the first row with the code decides, so for
    // `parentId` 0 a later row of the same code is never checked.
    return (parentId < 1 || row.parentId() == parentId) && row.roleMenuCode() == code;
  });
  // A matching row with no `authorize` value counts as not authorized.
  return candidate != rows.end() && candidate->authorize().value_or(false);
}

Role_Authorization AppManager::roleAuthorization(const std::string& code) const {
  const auto rows = Role_Authorization::fetchList(CoreDataManager::shared().mainContext());
  const auto found = std::find_if(rows.begin(), rows.end(), [&](const Role_Authorization& row) {
    return row.roleMenuCode() == code;
  });
  if (found != rows.end()) return *found;
  // When no row matches, a detached record is returned instead of failing.
  return Role_Authorization::detached();
}

std::vector<std::int32_t> AppManager::soAuthorizationActivityNumbers() const {
  const auto selected = company.get();
  std::vector<std::int32_t> numbers;
  for (const auto& row : CoreDataManager::shared().fetchSOAuthorizations()) {
    // Rows with no activity number add 0 to the list.
    if (row.company() == selected) numbers.push_back(row.activityNo().value_or(0));
  }
  return numbers;
}

std::vector<ConfigurationEntry> AppManager::storedConfiguration() {
  std::vector<ConfigurationEntry> entries;
  for (const auto& row : App_Configuration::fetchList(CoreDataManager::shared().mainContext()))
    entries.push_back({row.key(), row.value()});
  return entries;
}

void AppManager::applyExportMediaSetting(const std::string& userIdText) {
  const auto settings =
      App_Settings::fetchByUser(userIdText, CoreDataManager::shared().mainContext());
  // Missing settings or a missing value both mean media is not exported.
  const bool exportMedia = settings ? settings->exportMedia().value_or(false) : false;
  exportMediaToGallery = exportMedia;
  platform::forms::FormRepositoryConfiguration::sharedInstance().mediaToGallery = exportMedia;
}

}  // namespace tallowmere
