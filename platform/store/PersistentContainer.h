#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/ManagedObjectContext.h"
#include "platform/store/ManagedObjectModel.h"
#include "platform/store/PersistentStore.h"

namespace platform::store {

// A model, its one SQLite store file "<name>.sqlite" and the main-queue context over it.
class PersistentContainer {
 public:
  PersistentContainer(std::string name, std::shared_ptr<const ManagedObjectModel> model);

  const std::string& name() const { return name_; }
  const ManagedObjectModel& managedObjectModel() const { return *model_; }

  // The app home's Application Support folder.
  static std::filesystem::path defaultDirectory();
  // defaultDirectory()/<name>.sqlite unless set before loading.
  const std::filesystem::path& storeFile() const { return storeFile_; }
  void setStoreFile(std::filesystem::path file) { storeFile_ = std::move(file); }

  // Opens and migrates the store file; the main context then works on it. May be called again
  // after a failure (for example once the damaged file has been moved aside).
  std::optional<StoreError> loadPersistentStores();
  bool isLoaded() const { return store_ != nullptr; }

  // The main-queue context; without a loaded store every fetch and save on it fails.
  const std::shared_ptr<ManagedObjectContext>& viewContext() const { return viewContext_; }
  // A private-queue context directly on the store.
  std::shared_ptr<ManagedObjectContext> newBackgroundContext() const;

 private:
  std::string name_;
  std::shared_ptr<const ManagedObjectModel> model_;
  std::filesystem::path storeFile_;
  std::shared_ptr<PersistentStore> store_;
  std::shared_ptr<ManagedObjectContext> viewContext_;
};

}  // namespace platform::store
