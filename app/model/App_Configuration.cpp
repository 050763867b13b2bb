/*
 * Stores the server's configuration rows. replaceList empties them, then gives each new row to add
 * in its own private child context. add fills the row, and saveContext saves that child and then
 * queues a save of the shared view context through CoreDataManager. The fetch and delete helpers
 * work on whichever context they are given.
 */
#include "app/model/App_Configuration.h"

#include "app/model/CoreDataManager.h"
#include "app/model/EntityOperations.h"

namespace tallowmere {

platform::store::EntityDescription App_Configuration::entityDescription() {
  return {entityName, {TM_APP_CONFIGURATION_ATTRIBUTES(TM_ENTITY_ATTRIBUTE)}};
}

void App_Configuration::add(const AppConfigDetails::AppConfigInfo& info,
                            platform::store::ManagedObjectContext& context) {
  auto object = context.insertNewObject(entityName);
  // When the insert gives no object, or an object of another entity, add returns before anything
  // is set or saved.
  if (!object || object->entityName() != entityName) return;
  App_Configuration row(std::move(object));
  // The store keeps configurationId as Int32, but the answer carries an int64. The value passes
  // through clampedInt32, which gets the field name for its log.
  row.setConfigurationId(entity::clampedInt32(info.configurationId, logScreen, "configurationId"));
  // Maps store attribute names to info members. The store calls the description "desc". Being
  // static, the table is built once.
  static const entity::TextField<AppConfigDetails::AppConfigInfo> texts[] = {
      {"key", &AppConfigDetails::AppConfigInfo::key},
      {"value", &AppConfigDetails::AppConfigInfo::value},
      {"desc", &AppConfigDetails::AppConfigInfo::description},
      {"groupName", &AppConfigDetails::AppConfigInfo::groupName},
      {"createdOn", &AppConfigDetails::AppConfigInfo::createdOn},
      {"createdBy", &AppConfigDetails::AppConfigInfo::createdBy},
      {"modifiedOn", &AppConfigDetails::AppConfigInfo::modifiedOn},
      {"modifiedBy", &AppConfigDetails::AppConfigInfo::modifiedBy},
      {"tenantCode", &AppConfigDetails::AppConfigInfo::tenantCode},
      {"enumData", &AppConfigDetails::AppConfigInfo::enumData},
  };
  entity::copyTexts(row.managedObject(), info, texts);
  // add waits for the save. Its completion ignores the result, so a failed child save shows only
  // in saveContext's log.
  context.performAndWait([&] { saveContext(context, [](bool) {}); });
}

void App_Configuration::saveContext(platform::store::ManagedObjectContext& context,
                                    std::function<void(bool)> completion) {
  // save() hands back an error when it fails, so a true test here means failure.
  if (context.save()) {
    entity::logFailure(logScreen, "Error in adding app config");
    if (completion) completion(false);
    return;
  }
  // The shared view context is saved whichever context was the child's parent.
  auto main = CoreDataManager::shared().persistentContainer().viewContext();
  // The lambda captures the context pointer and takes ownership of completion. Both stay valid
  // until the queued block runs, after saveContext has returned.
  main->perform([main, completion = std::move(completion)] {
    CoreDataManager::shared().save(*main, completion);
  });
}

std::vector<App_Configuration> App_Configuration::fetchList(
    platform::store::ManagedObjectContext& context) {
  return entity::fetch<App_Configuration>(context, "Error in fetching app config list");
}

void App_Configuration::fetchListAndWait(
    platform::store::ManagedObjectContext& context,
    const std::function<void(std::vector<App_Configuration>)>& completion) {
  // The completion runs inside the wait, so it has finished before fetchListAndWait returns.
  context.performAndWait([&] { completion(fetchList(context)); });
}

bool App_Configuration::deleteAll(platform::store::ManagedObjectContext& context) {
  entity::deleteEachSaving(context, fetchList(context), "Error in deleting app config");
  // The result of the deletes is not checked, so a failed delete still returns true.
  return true;
}

void App_Configuration::replaceList(const std::vector<AppConfigDetails::AppConfigInfo>& list,
                                    platform::store::ManagedObjectContext& mainContext) {
  // An empty list leaves the stored configuration as it is, so an answer without rows does not
  // wipe it.
  if (list.empty()) return;
  // Old rows are deleted before any new one is added, so the new rows are never mixed with the
  // old.
  deleteAll(mainContext);
  for (const auto& info : list) {
    auto child = platform::store::ManagedObjectContext::create(
        platform::store::ManagedObjectContext::ConcurrencyType::PrivateQueue);
    // Each child pushes its saved row into mainContext. With the object-trump policy, a
    // conflicting property keeps the in-memory value over the stored one.
    child->setParent(mainContext.shared_from_this());
    child->setMergePolicy(platform::store::MergePolicy::MergeByPropertyObjectTrump);
    // add waits, so rows go in one at a time in list order. Each child is dropped after its own
    // add.
    add(info, *child);
  }
}

}  // namespace tallowmere
