/*
 * Drives the main screen's navigation bar through a counting subclass placed in a real navigation
 * controller and window, then reads back which bar-button images are visible. Each build sets the
 * bar and drains pending work, because the bar appears only on a later turn. left and right then
 * collect the visible icon names from the bar items' custom views. The cases pin down which back,
 * menu, offline, sync and troubleshoot icons show, and the fixed 20-wide gap between left items.
 * They also check that the troubleshoot button calls the screen's own override and that a two-line
 * unit title stays inside the bar.
 */
#include <gtest/gtest.h>

#include "app/shell/MainViewController.h"
#include "app/shell/UnitTitleBar.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UIStackView.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/shell/HomeFixture.h"

namespace {

namespace ui = platform::ui;
namespace uitest = platform::ui::testing;
using tallowmere::MainViewController;

// The images of the bar buttons inside `view` that are not hidden, in order.
std::vector<std::string> shownIcons(const std::shared_ptr<ui::UIView>& view) {
  std::vector<std::string> icons;
  // A hidden view hides its whole subtree, so nothing beneath it is collected; a null view gives
  // an empty list.
  if (!view || view->isHidden()) return icons;
  if (auto image = std::dynamic_pointer_cast<ui::UIImageView>(view)) {
    if (image->image()) icons.push_back(image->image()->name());
  }
  // Depth first: a view's own image comes before its subviews' images, so the result follows the
  // order of views in the tree.
  for (const auto& subview : view->subviews()) {
    for (auto& icon : shownIcons(subview)) icons.push_back(std::move(icon));
  }
  return icons;
}

class CountingScreen : public MainViewController {
 public:
  int menuToggles = 0;
  int troubleshoots = 0;
  // Counts taps on the right-side button, so a test can tell that the screen's own override ran.
  void rightBtnClick() override { ++troubleshoots; }
};

class NavigationBarTest : public tests::HomeTest {
 protected:
  NavigationBarTest() {
    // The screen must sit in a navigation controller shown in a window, or there would be no bar
    // for navigationItem and navigationController to reach.
    screen = std::make_shared<CountingScreen>();
    window = uitest::showInWindow(std::make_shared<ui::UINavigationController>(screen));
  }
  void build(bool isBack, bool showMenu, bool showTroubleshoot) {
    screen->setNavigationBar("Units", isBack, showMenu, showTroubleshoot);
    // setNavigationBar builds the bar on a later turn, so without this drain the checks would see
    // the previous bar.
    uitest::drain();
  }
  std::vector<std::string> left() {
    const auto& items = screen->navigationItem().leftBarButtonItems();
    // Only the first left item's custom view is read; the tests expect three left items, with a
    // fixed space in the middle.
    return items.empty() ? std::vector<std::string>{} : shownIcons(items.front()->customView());
  }
  std::vector<std::string> right() {
    auto item = screen->navigationItem().rightBarButtonItem();
    return item ? shownIcons(item->customView()) : std::vector<std::string>{};
  }
  std::shared_ptr<CountingScreen> screen;
};

// Without back, the menu icon shows whether or not showMenu asks for it; with back, showMenu
// decides whether the menu icon follows the back icon.
TEST_F(NavigationBarTest, LeftSideShowsBackAndMenuAsAsked) {
  struct Case {
    bool isBack, showMenu;
    std::vector<std::string> icons;
  } cases[] = {
      {false, true, {"hamburger_icon"}},
      {false, false, {"hamburger_icon"}},
      {true, true, {"back_icon", "hamburger_icon"}},
      {true, false, {"back_icon"}},
  };
  for (const auto& c : cases) {
    build(c.isBack, c.showMenu, false);
    EXPECT_EQ(left(), c.icons) << c.isBack << c.showMenu;
    const auto& items = screen->navigationItem().leftBarButtonItems();
    // There are three items whatever the flags, and the middle one is always a fixed 20-wide gap.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1]->kind(), ui::UIBarButtonItem::Kind::fixedSpace);
    EXPECT_EQ(items[1]->width(), 20);
    EXPECT_TRUE(uitest::findByText("Units"));
  }
}

// Offline outranks the rest: with offline set, only the red offline icon shows, even when syncing
// or troubleshoot is asked. Otherwise sync and troubleshoot can both show, with troubleshoot
// first.
TEST_F(NavigationBarTest, RightSideFollowsOfflineSyncAndTroubleshoot) {
  struct Case {
    bool offline, syncing, troubleshoot;
    std::vector<std::string> icons;
  } cases[] = {
      {true, false, true, {"icon_offline_red_small"}},
      {true, true, false, {"icon_data_sync_small"}},
      {false, true, false, {"icon_data_sync_small"}},
      {false, true, true, {"troubleshoot_icon", "icon_data_sync_small"}},
      {false, false, true, {"troubleshoot_icon"}},
      {false, false, false, {}},
  };
  for (const auto& c : cases) {
    // An earlier bar's icons never survive a rebuild.
    build(false, true, true);
    // Offline and sync state are set before the second build, so the bar reads them when it is
    // made; the first build has troubleshoot on, so an icon left over from it would show up.
    setOffline(c.offline);
    manager.offlineSyncInProgress = c.syncing;
    build(false, true, c.troubleshoot);
    EXPECT_EQ(right(), c.icons) << c.offline << c.syncing << c.troubleshoot;
  }
}

TEST_F(NavigationBarTest, TheBarIsBuiltOnALaterTurnAndTheLastCallWins) {
  screen->setNavigationBar("First", false, true, false);
  screen->setNavigationBar("Second", true, true, false);
  // Nothing is built before the drain; after it, only the second call's title and its
  // back-plus-menu layout appear.
  EXPECT_FALSE(uitest::findByText("Second"));
  uitest::drain();
  EXPECT_TRUE(uitest::findByText("Second"));
  EXPECT_EQ(left(), (std::vector<std::string>{"back_icon", "hamburger_icon"}));
}

TEST_F(NavigationBarTest, TheLightBarLeavesTheRightSideAlone) {
  build(false, true, true);
  // The lighter setup rewrites the left side (only back here) but keeps the troubleshoot icon from
  // the earlier full build.
  screen->setupNavigationBar("Scan", true, false);
  EXPECT_EQ(right(), std::vector<std::string>{"troubleshoot_icon"});
  EXPECT_EQ(left(), std::vector<std::string>{"back_icon"});
}

TEST_F(NavigationBarTest, TroubleshootButtonRunsTheScreensOwnAction) {
  build(false, true, true);
  auto item = screen->navigationItem().rightBarButtonItem();
  ASSERT_TRUE(item);
  auto stack = std::dynamic_pointer_cast<ui::UIStackView>(item->customView());
  ASSERT_TRUE(stack);
  // The right item's custom view is a stack whose first arranged view is the troubleshoot button;
  // tapping it must reach rightBtnClick.
  ASSERT_TRUE(uitest::tap(stack->arrangedSubviews().front()));
  EXPECT_EQ(screen->troubleshoots, 1);
}

TEST_F(NavigationBarTest, AUnitsTwoLineTitleStaysInsideTheBar) {
  const auto subtitle = tallowmere::unitSerialLine("OAK0WSMSFW8");
  screen->navigationItem().setLeftBarButtonItems(
      tallowmere::unitTitleBarItems(screen, "N10001", subtitle));
  uitest::drain();
  // Layout has to run before the frames are read, or the labels could still have stale frames.
  window->layoutIfNeeded();
  const auto& bar = *screen->navigationController()->navigationBar();
  // Converting to nullptr gives window coordinates, so the bar and each label are compared in the
  // same space.
  const auto barFrame = bar.convert(bar.bounds(), nullptr);
  for (const std::string line : {"N10001", "Serial #: OAK0WSMSFW8"}) {
    const auto label = uitest::findByText(line);
    ASSERT_TRUE(label) << line;
    const auto frame = label->convert(label->bounds(), nullptr);
    EXPECT_TRUE(barFrame.contains(frame)) << line << " leaves the bar";
  }
}

}  // namespace
