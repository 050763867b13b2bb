/*
 * Sets up and tears down the controls fixture: singletons are reset around a bare screen shown
 * directly on the window, with no navigation controller. The helpers write configuration and text
 * rows into the store's view context, or put a view on the screen, and drain the main queue so
 * that tests see the settled layout and any store-driven updates.
 */
#include "tests/app/ui2/ControlsFixture.h"

#include "app/core/AppManager.h"
#include "app/model/App_Configuration.h"
#include "app/model/CoreDataManager.h"
#include "app/model/Localization_Data.h"
#include "app/ui/Utils.h"
#include "platform/store/ManagedObjectContext.h"

namespace tests {

ControlsTest::ControlsTest() {
  tallowmere::CoreDataManager::shared().resetForTesting();
  tallowmere::AppManager::shared().resetForTesting();
  tallowmere::Utils::resetForTesting();
  // The window is created only after the resets, so the screen loads against a fresh store and
  // fresh screen metrics.
  window = uitest::showInWindow(screen);
}

ControlsTest::~ControlsTest() {
  // Teardown mirrors setup in reverse, releasing the window before the singletons it may still
  // touch.
  window.reset();
  tallowmere::Utils::resetForTesting();
  tallowmere::AppManager::shared().resetForTesting();
  tallowmere::CoreDataManager::shared().resetForTesting();
}

void ControlsTest::place(const std::shared_ptr<platform::ui::UIView>& view) {
  screen->view()->addSubview(view);
  // Draining right away means a placed view has been laid out before the test reads its frames.
  uitest::drain();
}

void ControlsTest::storeConfiguration(const std::string& key, const std::string& value) {
  auto& context = *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
  tallowmere::AppConfigDetails::AppConfigInfo info;
  info.key = key;
  info.value = value;
  // Each call hands over a single-row list, and the drain lets anything reacting to the store run
  // before the caller continues.
  tallowmere::App_Configuration::replaceList({info}, context);
  uitest::drain();
}

void ControlsTest::storeText(const std::string& key, const std::string& value) {
  auto& context = *tallowmere::CoreDataManager::shared().persistentContainer().viewContext();
  context.setMergePolicy(platform::store::MergePolicy::MergeByPropertyObjectTrump);
  ASSERT_TRUE(tallowmere::Localization_Data::add({key, value, "2024-03-05T14:03:27", ""}, context));
}

// Each edge is compared to within 1e-9, so frames computed from fractional arithmetic still match.
void expectRect(platform::ui::CGRect actual, platform::ui::CGRect expected) {
  EXPECT_NEAR(actual.minX(), expected.minX(), 1e-9);
  EXPECT_NEAR(actual.minY(), expected.minY(), 1e-9);
  EXPECT_NEAR(actual.width(), expected.width(), 1e-9);
  EXPECT_NEAR(actual.height(), expected.height(), 1e-9);
}

}  // namespace tests
