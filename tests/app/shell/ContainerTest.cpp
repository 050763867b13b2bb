/*
 * Tests the container that holds the home navigation and a slide-in menu, built on the HomeTest
 * fixture, which shows home before every test so the dashboard starts as the only screen on the
 * stack. Each test drives the container or the dashboard, calls settle() so queued pushes, pops
 * and menu changes finish, and then reads stackClasses(), top(), the journey lines or the event
 * names. The pick helper selects a menu row the way the menu does, by collapsing the container
 * before choosing. Forms and sign-out tests also read the shared FormManager's recorded calls, the
 * manager's flags and the stored defaults.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/search/SearchViewController.h"
#include "app/settings/ManageOfflineDataViewController.h"
#include "app/shell/ContainerViewController.h"
#include "app/shell/DashboardNavigationController.h"
#include "app/shell/DashboardViewController.h"
#include "app/shell/MenuViewController.h"
#include "platform/forms/FormManager.h"
#include "platform/forms/QuillmoorNavigationController.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/shell/HomeFixture.h"

namespace {

namespace ui = platform::ui;
namespace uitest = platform::ui::testing;
using tallowmere::MenuItem;

// Sets only the type and the title, so a row for type "4" is titled "Item 4"; the type alone picks
// which screen opens.
MenuItem item(const std::string& type) {
  MenuItem menuItem;
  menuItem.type = type;
  menuItem.title = "Item " + type;
  return menuItem;
}

class ContainerTest : public tests::HomeTest {
 protected:
  ContainerTest() { showHome(); }
  // Pushes without animation and settles, so the search screen is on the stack before the next
  // step looks at it.
  void pushSearch() {
    navigation()->pushViewController(tallowmere::SearchViewController::instantiate(), false);
    settle();
  }
  // Collapses the container before selecting, then settles so any push, pop or replacement is done
  // before the stack is read.
  void pick(const std::string& type) {
    container()->setExpanded(false);
    container()->didSelectMenuItem(item(type));
    settle();
  }
};

TEST_F(ContainerTest, HomeIsTheDashboardInsideTheNavigation) {
  ASSERT_TRUE(dashboard());
  EXPECT_EQ(stackClasses(), std::vector<std::string>{"Tallowmere.DashboardViewController"});
  // The dashboard's menu button reaches the container.
  EXPECT_EQ(dashboard()->menuParentDelegate(), navigation());
}

TEST_F(ContainerTest, TheMenuButtonOpensAndTheBackdropClosesANewMenuEachTime) {
  dashboard()->handleMenuToggle();
  settle();
  auto first = container()->menuController;
  ASSERT_TRUE(first);
  EXPECT_TRUE(container()->isExpanded);
  EXPECT_EQ(first->menuView->frame().origin.x, 0);
  // Taps 10 points inside the right edge of the screen, beside the open menu, which closes it
  // without going through the toggle.
  ASSERT_TRUE(uitest::tapAt({ui::UIScreen::main().bounds().size.width - 10, 300}));
  settle();
  EXPECT_FALSE(container()->menuController);
  EXPECT_FALSE(container()->isExpanded);
  dashboard()->handleMenuToggle();
  settle();
  EXPECT_TRUE(container()->menuController);
  // A reopened menu is a new controller, not the one kept from the first opening.
  EXPECT_NE(container()->menuController, first);
  dashboard()->handleMenuToggle();
  settle();
  EXPECT_FALSE(container()->menuController);
  // Toggles send events; the backdrop tap does not.
  std::vector<std::string> toggles;
  // Only names containing "MenuClick" count: two openings and one toggle-close give three, and the
  // backdrop close adds nothing.
  for (const auto& name : eventNames()) {
    if (name.find("MenuClick") != std::string::npos) toggles.push_back(name);
  }
  EXPECT_EQ(toggles,
            (std::vector<std::string>{"OpenMenuClick", "OpenMenuClick", "CloseMenuClick"}));
}

TEST_F(ContainerTest, TwoClosingsRemoveTheMenuOnce) {
  container()->toggleMenu();
  settle();
  container()->closeMenu();
  container()->closeMenu();
  settle();
  EXPECT_FALSE(container()->menuController);
  // Closing twice before settling must not remove anything else, so the container is left with a
  // single child.
  EXPECT_EQ(container()->children().size(), 1u);
}

// From [Dashboard, Search], showing a dashboard pops back to one dashboard; picking row "1"
// replaces Search with the scanner, giving [Dashboard, SerialNumberScannerViewController]; showing
// the screen already on top leaves that same instance there.
TEST_F(ContainerTest, ShowPushesPopsBackOrReplacesByKindOfScreen) {
  pushSearch();
  container()->show(tallowmere::DashboardViewController::instantiate());
  settle();
  EXPECT_EQ(stackClasses(), std::vector<std::string>{"Tallowmere.DashboardViewController"});

  pushSearch();
  pick("1");
  EXPECT_EQ(stackClasses(),
            (std::vector<std::string>{"Tallowmere.DashboardViewController",
                                      "Tallowmere.SerialNumberScannerViewController"}));
  auto visible = top();
  container()->show(visible);
  settle();
  EXPECT_EQ(top(), visible);
}

// Row "4" puts the offline data screen straight above the dashboard in place of Search; picked
// again with Search on top, it returns to the same instance, so the stack stays at two.
TEST_F(ContainerTest, ManageOfflineDataStandsAboveTheDashboardAndIsNeverStackedTwice) {
  pushSearch();
  pick("4");
  EXPECT_EQ(stackClasses(),
            (std::vector<std::string>{"Tallowmere.DashboardViewController",
                                      "Tallowmere.ManageOfflineDataViewController"}));
  auto offlineData = top();
  navigation()->pushViewController(tallowmere::SearchViewController::instantiate(), false);
  settle();
  pick("4");
  EXPECT_EQ(top(), offlineData);
  EXPECT_EQ(stackClasses().size(), 2u);
}

// A null topClass (row "6") skips the screen check, and only the journey line is verified.
TEST_F(ContainerTest, MenuRowsOpenTheirScreens) {
  struct Case {
    const char* type;
    const char* topClass;
    const char* journey;
  } cases[] = {
      {"0", "Tallowmere.DashboardViewController", "Menu - Home Selected"},
      {"2", "Tallowmere.AddEquipmentViewController", "Menu - Add Equipment Selected"},
      {"8", "Tallowmere.CycleCountScannerViewController", "Menu - Scan Cycle Count Selected"},
      {"7", "Corvina.NetworkSpeedViewController", "Menu - Collect Logs Selected"},
      {"6", nullptr, "Menu - Notification Selected"},
  };
  for (const auto& c : cases) {
    // Every case starts from a single dashboard, so the screen each row opens is checked on its
    // own.
    container()->show(tallowmere::DashboardViewController::instantiate());
    settle();
    // Counts the journey lines first, so only the lines this pick writes are searched for the
    // expected text.
    const auto before = tests::journeyTexts().size();
    pick(c.type);
    if (c.topClass) {
      EXPECT_EQ(top()->className(), c.topClass) << c.type;
    }
    // The screen shown may write lines of its own after the menu's.
    const auto journeys = tests::journeyTexts();
    EXPECT_THAT(std::vector<std::string>(journeys.begin() + static_cast<std::ptrdiff_t>(before),
                                         journeys.end()),
                ::testing::Contains(c.journey))
        << c.type;
  }
}

// Offline, rows "1", "2" and "8" push nothing and write no journey line or event, so all three
// counts stay at their starting values.
TEST_F(ContainerTest, OfflineTheNetworkRowsDoNothing) {
  setOffline(true);
  const auto journeys = tests::journeyTexts().size();
  const auto events = eventNames().size();
  for (const char* type : {"1", "2", "8"}) pick(type);
  EXPECT_EQ(stackClasses().size(), 1u);
  EXPECT_EQ(tests::journeyTexts().size(), journeys);
  EXPECT_EQ(eventNames().size(), events);
}

TEST_F(ContainerTest, FormsRowsLaunchTheEngineOverTheVisibleScreenUnderALoader) {
  storeConfiguration({{"QuillmoorClientId", "client-7", ""},
                      {"QuillmoorClientSecretKey", "secret-7", ""},
                      {"QuillmoorBaseUrl", "https://forms.example.test/", ""},
                      {"QuillmoorTenantCode", "T01", ""}});
  // Row "5" must launch the forms engine with launchType 3, and row "3" with launchType 6.
  for (const auto& [type, launchType] : {std::pair{"5", 3}, std::pair{"3", 6}}) {
    SCOPED_TRACE(type);
    // Taken before the pick because the forms are expected to open inside this screen.
    const auto visible = top();
    container()->setExpanded(false);
    container()->didSelectMenuItem(item(type));
    // Checked before settle(), while the launch is still pending.
    EXPECT_TRUE(uitest::findByTag(789456123)) << "the loader covers the wait";

    // Offline sync asks the engine for pending work first.
    settle();
    settle();
    const auto calls = platform::forms::FormManager::sharedInstance().calls();
    ASSERT_FALSE(calls.empty());
    // The recorded calls build up over both rounds, so searching from the end finds this round's
    // launch.
    const auto launch = std::find_if(calls.rbegin(), calls.rend(), [](const auto& call) {
      return call.operation == "applyConfiguration";
    });
    ASSERT_NE(launch, calls.rend());
    EXPECT_EQ(launch->details["launchType"], launchType);
    EXPECT_FALSE(uitest::findByTag(789456123));
    EXPECT_TRUE(manager.isQuillmoorActive);
    const auto children = visible->children();
    EXPECT_TRUE(std::any_of(children.begin(), children.end(), [](const auto& child) {
      return std::dynamic_pointer_cast<platform::forms::QuillmoorNavigationController>(child);
    })) << "the forms open inside the visible screen";
  }
}

// Confirming online stores neither key; confirming offline stores OfflineUserId as an integer and
// sets offlineLogout. Answering "No" writes "Logout Cancel Selected" as the last journey line.
TEST_F(ContainerTest, SignOutAsksAndOfflineRemembersTheOfflineSignOut) {
  for (bool offline : {false, true}) {
    showHome();
    setOffline(offline);
    container()->logout();
    settle();
    ASSERT_TRUE(uitest::tapAlertAction("Yes"));
    settle();
    EXPECT_EQ(defaults.holdsInteger("OfflineUserId"), offline);
    EXPECT_EQ(defaults.boolean("offlineLogout"), offline);
    // Cleared so that later rounds and the cancel check start without these keys.
    defaults.remove("OfflineUserId");
    defaults.remove("offlineLogout");
  }
  showHome();
  container()->logout();
  settle();
  ASSERT_TRUE(uitest::tapAlertAction("No"));
  settle();
  EXPECT_EQ(tests::journeyTexts().back(), "Logout Cancel Selected");
}

// Only weak pointers are kept, so both expire only if nothing else still owns the container or the
// dashboard after the root is replaced.
TEST_F(ContainerTest, ReplacingHomeReleasesItsScreens) {
  std::weak_ptr<ui::UIViewController> oldDashboard = dashboard();
  std::weak_ptr<ui::UIViewController> oldContainer = container();
  window->setRootViewController(std::make_shared<ui::UIViewController>());
  settle();
  EXPECT_TRUE(oldContainer.expired());
  EXPECT_TRUE(oldDashboard.expired());
}

}  // namespace
