/*
 * Ties a model to one store file and the main-queue context. Construction only fixes the file path
 * and creates the context. loadPersistentStores() opens the file and attaches the store to that
 * context, and newBackgroundContext() hands out private-queue contexts on the same store.
 */
#include "platform/store/PersistentContainer.h"

#include "platform/foundation/AppHome.h"

namespace platform::store {

PersistentContainer::PersistentContainer(std::string name,
                                         std::shared_ptr<const ManagedObjectModel> model)
    : name_(std::move(name)),
      model_(std::move(model)),
      storeFile_(defaultDirectory() / (name_ + ".sqlite")),
      viewContext_(ManagedObjectContext::create(ManagedObjectContext::ConcurrencyType::MainQueue)) {
}

std::filesystem::path PersistentContainer::defaultDirectory() {
  return AppHome::shared().applicationSupport();
}

std::optional<StoreError> PersistentContainer::loadPersistentStores() {
  auto opened = PersistentStore::open(storeFile_, model_);
  // On failure store_ and the view context keep whatever they had before.
  if (!opened) return opened.error();
  store_ = std::move(opened).value();
  viewContext_->setPersistentStore(store_);
  return std::nullopt;
}

std::shared_ptr<ManagedObjectContext> PersistentContainer::newBackgroundContext() const {
  auto context = ManagedObjectContext::create(ManagedObjectContext::ConcurrencyType::PrivateQueue);
  context->setPersistentStore(store_);
  return context;
}

}  // namespace platform::store
