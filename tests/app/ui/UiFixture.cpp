/*
 * Gives every UI test a fresh store, app manager and screen metrics before the window is shown,
 * and resets them again after the window is released.
 */
#include "tests/app/ui/UiFixture.h"

#include "app/core/AppManager.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Localization_Data.h"
#include "app/ui/Utils.h"
#include "platform/store/ManagedObjectContext.h"

namespace tests {

UiTest::UiTest() {
  tallowmere::CoreDataManager::shared().resetForTesting();
  tallowmere::AppManager::shared().resetForTesting();
  tallowmere::Utils::resetForTesting();
  window = uitest::showInWindow(navigation);
}

UiTest::~UiTest() {
  // The window goes first, so views torn down with it still see live singletons before those are
  // reset in reverse order.
  window.reset();
  tallowmere::Utils::resetForTesting();
  tallowmere::AppManager::shared().resetForTesting();
  tallowmere::CoreDataManager::shared().resetForTesting();
}

void UiTest::storeText(const std::string& key, const std::string& value) {
  auto& context = *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
  // The object-trump policy lets a stored text for a key that already exists overwrite it instead
  // of failing the save, which is what the assertion requires.
  context.setMergePolicy(platform::store::MergePolicy::MergeByPropertyObjectTrump);
  ASSERT_TRUE(tallowmere::Localization_Data::add({key, value, "2024-03-05T14:03:27", ""}, context));
}

}  // namespace tests
