/*
 * Splits a sign-in answer into its four lists and queues one main-queue store task for each list
 * that has elements. The records are parsed on the caller's thread and moved into the tasks. The
 * menu, authorization and role tasks set the main context's merge policy before replacing their
 * stored list. The configuration and role lists stamp their sync dates on the calling thread,
 * before their tasks run.
 */
#include "app/signin/SignInLists.h"

#include <string>
#include <vector>

#include "app/core/AppManager.h"
#include "app/core/DefaultsKeys.h"
#include "app/model/AppConfigDetails.h"
#include "app/model/App_Configuration.h"
#include "app/model/CoreDataManager.h"
#include "app/model/MenuItem.h"
#include "app/model/Menu_Item.h"
#include "app/model/RoleAuthorizationItem.h"
#include "app/model/Role_Authorization.h"
#include "app/model/SOAuthorizationDetails.h"
#include "app/model/SO_Authorization.h"
#include "app/ui/FoundationExtensions.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/json/Json.h"

namespace tallowmere {
namespace {

using platform::json::Value;

// The list under `key` when it holds at least one element.
const Value* nonEmptyList(const Value& answer, const char* key) {
  // A non-object answer, a missing key, a non-array value and an empty array all give null, which
  // callers treat as leaving that list alone.
  if (!answer.is_object()) return nullptr;
  const auto found = answer.find(key);
  if (found == answer.end() || !found->is_array() || found->empty()) return nullptr;
  return &*found;
}

void writeSyncDateNow(const char* key) {
  auto& defaults = platform::UserDefaults::standard();
  // The time is written in UTC to the second, with no zone suffix in the text.
  defaults.setString(key, utcString(platform::Clock::now(), "yyyy-MM-dd'T'HH:mm:ss"));
  defaults.synchronize();
}

void prepareMainContext() {
  // With this policy, on a conflict the in-memory object's property values win over the stored
  // ones.
  CoreDataManager::shared().mainContext().setMergePolicy(
      platform::store::MergePolicy::MergeByPropertyObjectTrump);
}

template <class Record>
std::vector<Record> eachOf(const Value& list) {
  std::vector<Record> records;
  // Each JSON element builds exactly one record, kept in list order.
  for (const auto& element : list) records.emplace_back(element);
  return records;
}

// The analytics switches and the e-mail client choice, each from the first row of its key.
void applyConfigurationSwitches(const std::vector<AppConfigDetails::AppConfigInfo>& rows) {
  std::vector<ConfigurationEntry> entries;
  for (const auto& row : rows) entries.push_back({row.key, row.value});
  auto& manager = AppManager::shared();
  manager.applyAnalyticsConfiguration(entries);
  const auto emailClient = AppManager::configurationEntries(entries, "defaultEmailClient");
  // Only the first entry counts: any value but the exact text "false" turns the default client on,
  // and no entry leaves the flag as it was.
  if (!emailClient.empty()) manager.useDefaultClient = emailClient.front().value != "false";
}

}  // namespace

void queueSignInListTasks(const Value& answer) {
  auto& main = platform::dispatch::mainQueue();
  if (const Value* menus = nonEmptyList(answer, "appMenus")) {
    // The capture is initialised when the task is made, so parsing happens here on the caller's
    // thread, not on the main queue.
    main.async([items = eachOf<MenuItem>(*menus)] {
      prepareMainContext();
      Menu_Item::replaceList(items, CoreDataManager::shared().mainContext());
    });
  }
  if (const Value* configurations = nonEmptyList(answer, "applicationConfigurations")) {
    auto rows = AppConfigDetails::parseConfigurations(*configurations);
    // The date is stamped as soon as the list is parsed, before its store task has run.
    writeSyncDateNow(defaults_keys::LastConfigSyncDate);
    main.async([rows = std::move(rows)] {
      App_Configuration::replaceList(rows, CoreDataManager::shared().mainContext());
      // The switches are applied after the rows are stored, inside the same task.
      applyConfigurationSwitches(rows);
    });
  }
  if (const Value* authorizations = nonEmptyList(answer, "soAuthorization")) {
    main.async([rows = SOAuthorizationDetails::parseAuthorizations(*authorizations)] {
      prepareMainContext();
      SO_Authorization::replaceList(rows, CoreDataManager::shared().mainContext());
    });
  }
  if (const Value* roles = nonEmptyList(answer, "roleAuthorizations")) {
    writeSyncDateNow(defaults_keys::LastRoleSyncDate);
    main.async([items = eachOf<RoleAuthorizationItem>(*roles)] {
      prepareMainContext();
      Role_Authorization::replaceList(items, CoreDataManager::shared().mainContext());
    });
  }
}

}  // namespace tallowmere
