#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/SO_Authorization.h"
#include "app/model/Unit_Details.h"
#include "platform/store/PersistentContainer.h"

namespace tallowmere {

// Owner of the app's local store: one container "Tallowmere" over the file
// "Tallowmere.sqlite" in Application Support, built on first use and kept for the process.
class CoreDataManager {
 public:
  static CoreDataManager& shared();

  // Name of the object model and of the container.
  const std::string model = "Tallowmere";

  // The container, built and loaded by the first call. A store that fails to load is reported
  // ("Loading of store failed:" and the error), moved aside under a time-stamped name and
  // replaced by a new one.
  platform::store::PersistentContainer& persistentContainer();
  // The container's view context, the one the main queue works in.
  platform::store::ManagedObjectContext& mainContext();

  // Saves `context` and calls `completion` with the result; the error itself is dropped.
  void save(platform::store::ManagedObjectContext& context,
            const std::function<void(bool)>& completion);

  // The stored text of the key when it is not empty, else `defaultText`. Safe from any thread.
  std::string localizedText(std::string_view key, std::string_view defaultText);

  // Every SO_Authorization row, from the main context.
  std::vector<SO_Authorization> fetchSOAuthorizations();
  // The signed-in user's units with the offline mark (whose number contains `unitNo`, when
  // given and not empty), from the main context.
  std::vector<Unit_Details> fetchOfflineUnits(const std::string& isOffline,
                                              const std::optional<std::string>& unitNo);

  // Deletes every row of every entity, entity by entity; a failing entity is skipped silently.
  void deleteRecords();

  // Empties the store, closes it and removes its files ("-wal" and "-shm" too); the next use
  // builds a new, empty store.
  void eraseStore();

  // Forgets the container, so the next use builds it in the current app home.
  void resetForTesting();

 private:
  CoreDataManager() = default;

  std::mutex mutex_;
  std::unique_ptr<platform::store::PersistentContainer> container_;
};

}  // namespace tallowmere
