/*
 * Owns the store container behind a mutex. persistentContainer builds and loads it on first call,
 * moves a damaged file aside and retries, and clears the sync dates when the store starts empty.
 * The other methods work through the main context, and eraseStore and resetForTesting drop the
 * container so the next call builds it again.
 */
#include "app/model/CoreDataManager.h"

#include <filesystem>

#include "app/core/DefaultsKeys.h"
#include "app/model/Localization_Data.h"
#include "app/model/TallowmereModel.h"
#include "corvina/LogUtility/LogManager.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DamagedFile.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/store/StoreFile.h"

namespace tallowmere {
namespace {

// Prints the message and also logs it as a diagnosis, passing "N/A" as the last two arguments.
void reportLoadFailure(const platform::store::StoreError& error) {
  std::string message = "Loading of store failed:" + error.description;
  platform::console::print(message);
  corvina::CorvinaLogManager::shared().logErrorDiagnosis("CoreDataManager", message, "N/A", "N/A");
}

// Removes the three sync-date keys.
void forgetSyncDates() {
  auto& defaults = platform::UserDefaults::standard();
  for (const char* key : {defaults_keys::LastConfigSyncDate, defaults_keys::LastRoleSyncDate,
                          defaults_keys::LocalizationSyncDate}) {
    defaults.remove(key);
  }
}

}  // namespace

CoreDataManager& CoreDataManager::shared() {
  // A function-local static, so it is built once, on first call, and its initialisation is
  // thread-safe.
  static CoreDataManager manager;
  return manager;
}

platform::store::ManagedObjectContext& CoreDataManager::mainContext() {
  // Goes through persistentContainer, so the first call to mainContext also loads the store.
  return *persistentContainer().viewContext();
}

platform::store::PersistentContainer& CoreDataManager::persistentContainer() {
  // The lock covers the whole build and load, so callers racing on first use wait, and only one
  // container is made.
  std::lock_guard lock(mutex_);
  if (container_) return *container_;
  container_ = std::make_unique<platform::store::PersistentContainer>(model, tallowmereModel());
  std::error_code error;
  // Checked before loading, because loading creates the file. If exists fails, the store does not
  // count as fresh and the sync dates are kept.
  bool fresh = !std::filesystem::exists(container_->storeFile(), error) && !error;
  if (auto failure = container_->loadPersistentStores()) {
    reportLoadFailure(*failure);
    // A busy store, or one on a full or failing disk, is sound: it stays for the next launch.
    if (platform::store::isDamagedStoreFile(container_->storeFile()) &&
        platform::moveDamagedFileAside(container_->storeFile(), {"-wal", "-shm"})) {
      // The moved file is replaced by a new, empty one, so it counts as fresh. If the reload fails
      // as well, that failure is only reported and the container is kept.
      fresh = true;
      if (auto again = container_->loadPersistentStores()) reportLoadFailure(*again);
    }
  }
  // The server sends only what changed since these dates; an empty store needs it all again.
  if (fresh) forgetSyncDates();
  return *container_;
}

void CoreDataManager::save(platform::store::ManagedObjectContext& context,
                           const std::function<void(bool)>& completion) {
  // An empty optional from save() means the save succeeded.
  bool saved = !context.save().has_value();
  if (completion) completion(saved);
}

std::string CoreDataManager::localizedText(std::string_view key, std::string_view defaultText) {
  // Always reads through the main context, whichever thread calls.
  auto rows = Localization_Data::fetchByKey(key, mainContext());
  if (rows.empty()) return std::string(defaultText);
  auto value = rows.front().resourceValue();
  // A row whose value is missing or "" falls back: for example, a row with resourceValue ""
  // returns defaultText.
  if (!value || value->empty()) return std::string(defaultText);
  return *value;
}

std::vector<SO_Authorization> CoreDataManager::fetchSOAuthorizations() {
  return SO_Authorization::fetchList(mainContext());
}

std::vector<Unit_Details> CoreDataManager::fetchOfflineUnits(
    const std::string& isOffline, const std::optional<std::string>& unitNo) {
  // A missing unitNo becomes "".
  return Unit_Details::fetchOfflineList(isOffline, unitNo.value_or(""), mainContext());
}

void CoreDataManager::deleteRecords() {
  auto& container = persistentContainer();
  // Iterates the entity names of the loaded model, so an entity added to the model is covered
  // without a change here.
  for (const auto& name : container.managedObjectModel().entityNames()) {
    container.viewContext()->executeBatchDelete(name);
  }
}

void CoreDataManager::eraseStore() {
  // Emptied first, so a context still held elsewhere reads no rows of the old store.
  deleteRecords();
  // The lock is taken only after deleteRecords, because that call goes through
  // persistentContainer, which locks mutex_ itself, and std::mutex is not recursive.
  std::lock_guard lock(mutex_);
  // container_ can be null here if another thread reset it between deleteRecords and this lock.
  if (!container_) return;
  // The path is copied before the reset, since the container that provides it is destroyed next.
  const auto file = container_->storeFile();
  // The last connection closes with the container, folding the journal back first.
  container_.reset();
  std::error_code error;
  // The error_code overload does not throw, so files that are already gone are skipped. The empty
  // suffix removes the main file.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::filesystem::remove(file.string() + suffix, error);
  }
}

void CoreDataManager::resetForTesting() {
  std::lock_guard lock(mutex_);
  // Under the lock, so a persistentContainer call running at the same time never sees the pointer
  // half reset.
  container_.reset();
}

}  // namespace tallowmere
