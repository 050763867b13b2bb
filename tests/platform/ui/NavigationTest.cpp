/*
 * Checks how navigation and tab bar controllers manage their screens. Screens are recording
 * controllers that append each lifecycle and appearance call to one shared log, so the tests can
 * compare exact call orders. Animated transitions finish only when the test clock is advanced.
 * Queued work runs on drain. The tests also cover stack contents, release of popped screens, the
 * weakly held delegate, bar layout and hit-testing, and selection in a tab bar controller.
 */
#include <gtest/gtest.h>

#include "RecordingScreen.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/UITabBar.h"
#include "platform/ui/UITabBarController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/UITesting.h"

namespace platform::ui {
namespace {

using Log = std::vector<std::string>;

class NavigationTest : public ::testing::Test {
 protected:
  // Every screen writes into the same shared log, giving one ordered record of calls across all
  // screens.
  std::shared_ptr<RecordingScreen> screen(const std::string& name) {
    return std::make_shared<RecordingScreen>(name, log_);
  }
  // Clears the log after showing, so each test sees only what its own steps cause.
  void show() {
    window_ = testing::showInWindow(navigation_);
    log_->clear();
  }

  testing::UITestEnvironment environment_;
  // Declared before root_ and navigation_, because members initialise in declaration order and
  // each of those uses the one before it.
  std::shared_ptr<Log> log_ = std::make_shared<Log>();
  std::shared_ptr<RecordingScreen> root_ = screen("root");
  std::shared_ptr<UINavigationController> navigation_ =
      std::make_shared<UINavigationController>(root_);
  std::shared_ptr<UIWindow> window_;
};

TEST_F(NavigationTest, TheRootAppearsWithTheNavigationController) {
  window_ = testing::showInWindow(navigation_);
  EXPECT_EQ(*log_, (Log{"root.willMove", "root.didMove", "root.load", "root.willAppear",
                        "root.didAppear"}));
  EXPECT_EQ(root_->navigationController(), navigation_);
  EXPECT_EQ(testing::topScreen(), root_);
}

TEST_F(NavigationTest, PushAndPopCallAppearanceInThePlatformsOrder) {
  show();
  auto detail = screen("detail");
  navigation_->pushViewController(detail, true);
  EXPECT_EQ(navigation_->topViewController(), detail) << "the stack changes at once";
  EXPECT_EQ(*log_,
            (Log{"detail.willMove", "detail.load", "root.willDisappear", "detail.willAppear"}));
  // Moving the clock 0.35 seconds completes the push transition, which delivers the did* calls and
  // detail.didMove.
  testing::advance(0.35);
  EXPECT_EQ(*log_, (Log{"detail.willMove", "detail.load", "root.willDisappear", "detail.willAppear",
                        "root.didDisappear", "detail.didAppear", "detail.didMove"}));
  EXPECT_EQ(root_->view()->superview(), nullptr) << "the covered view leaves";

  log_->clear();
  EXPECT_EQ(navigation_->popViewController(false), detail);
  // Even when not animated, the did* calls arrive only once queued work runs.
  testing::drain();
  EXPECT_EQ(*log_, (Log{"detail.willLeave", "detail.willDisappear", "root.willAppear",
                        "detail.didDisappear", "root.didAppear", "detail.didLeave"}));
  EXPECT_EQ(detail->parent(), nullptr);
  EXPECT_EQ(detail->navigationController(), nullptr);
}

TEST_F(NavigationTest, PoppingTheRootDoesNothing) {
  show();
  EXPECT_EQ(navigation_->popViewController(true), nullptr);
  EXPECT_TRUE(navigation_->popToRootViewController(true).empty());
  testing::drain();
  EXPECT_TRUE(log_->empty());
  EXPECT_EQ(navigation_->viewControllers().size(), 1u);
}

TEST_F(NavigationTest, PopToSkipsTheScreensBetweenWithoutShowingThem) {
  show();
  auto a = screen("a"), b = screen("b"), c = screen("c");
  navigation_->setViewControllers({root_, a, b, c});
  testing::drain();
  log_->clear();
  // With the stack [root, a, b, c], popping to a returns b and c in stack order. Screen a loads
  // only now, because c was the only screen ever shown.
  auto popped = navigation_->popToViewController(*a, true);
  EXPECT_EQ(popped, (std::vector<std::shared_ptr<UIViewController>>{b, c}));
  testing::advance(0.35);
  EXPECT_EQ(*log_, (Log{"b.willLeave", "c.willLeave", "a.load", "c.willDisappear", "a.willAppear",
                        "c.didDisappear", "a.didAppear", "b.didLeave", "c.didLeave"}));
  EXPECT_FALSE(b->isViewLoaded()) << "a screen never on top never loads";
  EXPECT_FALSE(root_->view()->superview()) << "only the top screen's view is in place";
  EXPECT_TRUE(navigation_->popToViewController(*a, true).empty()) << "already on top";
  EXPECT_TRUE(navigation_->popToViewController(*c, true).empty()) << "not in the stack";
}

TEST_F(NavigationTest, ScreensGoAwayOnceOffTheStack) {
  show();
  std::weak_ptr<UIViewController> weakDetail;
  {
    auto detail = screen("detail");
    weakDetail = detail;
    // After this scope, the navigation stack holds the only strong reference to detail.
    navigation_->pushViewController(detail, false);
  }
  testing::drain();
  navigation_->popViewController(true);
  EXPECT_FALSE(weakDetail.expired()) << "held until the transition ends";
  testing::advance(0.35);
  EXPECT_TRUE(weakDetail.expired());
}

TEST_F(NavigationTest, TheDelegateHearsWillShowFirst) {
  struct Delegate : UINavigationControllerDelegate {
    explicit Delegate(std::shared_ptr<Log> log) : log(std::move(log)) {}
    void willShow(UINavigationController&, UIViewController& shown, bool animated) override {
      log->push_back(std::string("willShow ") + (animated ? "animated " : "") +
                     std::string(shown.title().value_or("")));
    }
    std::shared_ptr<Log> log;
  };
  show();
  auto delegate = std::make_shared<Delegate>(log_);
  navigation_->setDelegate(delegate);
  auto detail = screen("detail");
  detail->setTitle("Detail");
  navigation_->pushViewController(detail, true);
  // Entry 0 is detail.willMove, so willShow comes right after it.
  EXPECT_EQ(log_->at(1), "willShow animated Detail") << "right after adoption, before loading";
  // Dropping the test's only strong reference ends the delegate, so the pop that follows logs no
  // willShow.
  delegate.reset();
  navigation_->popViewController(false);
  testing::drain();
  EXPECT_EQ(std::count_if(log_->begin(), log_->end(),
                          [](const auto& line) { return line.starts_with("willShow"); }),
            1)
      << "the delegate is held weakly";
}

TEST_F(NavigationTest, TheBarIsDrawnAboveTheContentAndHitFirst) {
  show();
  // In root-view coordinates the button spans y from -100 to 300, so part of it lies under the
  // bar.
  auto content = std::make_shared<UIButton>(CGRect(0, -100, 375, 400));
  int contentTaps = 0;
  content->addAction([&](UIControl&) { ++contentTaps; }, UIControl::touchUpInside);
  root_->view()->addSubview(content);
  const auto& bar = navigation_->navigationBar();
  EXPECT_EQ(bar->frame(), CGRect(0, 20, 375, 44));
  // A 20-point status bar plus the 44-point bar gives 64, and 667 - 64 leaves 603.
  EXPECT_EQ(root_->view()->frame(), CGRect(0, 64, 375, 603));
  EXPECT_EQ(navigation_->view()->subviews().back(), bar);

  // The point (200,40) lies in the bar's y range of 20 to 64. It is also over the button, which
  // starts at window y 64 - 100 = -36. The bar, as the last subview, is hit first.
  auto hit = testing::tapAt({200, 40});
  ASSERT_TRUE(hit);
  EXPECT_TRUE(hit->isDescendant(*bar));
  EXPECT_EQ(contentTaps, 0);
  navigation_->setNavigationBarHidden(true);
  testing::drain();
  // With the bar hidden, the root view fills the window and (200,40) falls inside the button.
  EXPECT_EQ(root_->view()->frame(), CGRect(0, 0, 375, 667));
  testing::tapAt({200, 40});
  EXPECT_EQ(contentTaps, 1) << "a hidden bar takes no touches";
  EXPECT_TRUE(navigation_->isNavigationBarHidden());
}

TEST_F(NavigationTest, TheBarShowsTheTopScreensItems) {
  show();
  auto detail = screen("detail");
  auto& item = detail->navigationItem();
  auto menu = std::make_shared<UIButton>(CGRect(0, 0, 35, 30));
  auto titleView = std::make_shared<UILabel>(CGRect(0, 0, 200, 40));
  titleView->setText("Search");
  int rightTaps = 0;
  auto troubleshoot = std::make_shared<UIBarButtonItem>(
      "Help", UIBarButtonItem::Style::plain, detail, [&](UIBarButtonItem&) { ++rightTaps; });
  item.setLeftBarButtonItems({std::make_shared<UIBarButtonItem>(menu),
                              UIBarButtonItem::fixedSpace(20),
                              std::make_shared<UIBarButtonItem>(titleView)});
  item.setRightBarButtonItem(troubleshoot);
  navigation_->pushViewController(detail, false);
  testing::drain();

  const auto& bar = navigation_->navigationBar();
  EXPECT_EQ(bar->topItem().get(), &item);
  EXPECT_EQ(menu->superview(), bar);
  // The menu ends at 8 + 35 = 43, the fixed space takes it to 63, and 8 points of spacing put the
  // title at 71. Heights 30 and 40 are centred in the 44-point bar, at y 7 and y 2.
  EXPECT_EQ(menu->frame(), CGRect(8, 7, 35, 30));
  EXPECT_EQ(titleView->frame(), CGRect(71, 2, 200, 40)) << "after the menu and the 20-point space";
  EXPECT_EQ(bar->backButton(), nullptr) << "left items replace the back button";
  auto help = bar->viewForItem(*troubleshoot);
  ASSERT_TRUE(help);
  EXPECT_TRUE(testing::tap(help));
  EXPECT_EQ(rightTaps, 1);

  item.setRightBarButtonItems({});
  EXPECT_EQ(bar->viewForItem(*troubleshoot), nullptr) << "the bar follows item changes";
  EXPECT_EQ(help->superview(), nullptr);

  // With no left items the back button returns, and tapping it pops once the transition finishes.
  item.setLeftBarButtonItems({});
  ASSERT_TRUE(bar->backButton());
  testing::tap(bar->backButton());
  testing::advance(0.35);
  EXPECT_EQ(navigation_->topViewController(), root_) << "the back button pops";
}

TEST_F(NavigationTest, AStackSetBeforeShowingAppearsWhenShown) {
  auto a = screen("a");
  // The stack is set before any window exists. When shown, only the top screen, a, loads and
  // appears, and root never loads.
  navigation_->setViewControllers({root_, a}, true);
  EXPECT_TRUE(log_->size() >= 2);
  log_->clear();
  window_ = testing::showInWindow(navigation_);
  EXPECT_EQ(*log_, (Log{"a.load", "a.willAppear", "a.didAppear"}));
  EXPECT_FALSE(root_->isViewLoaded());
}

TEST(TabBarControllerTest, ShowsTheSelectedScreenAndAllowsNone) {
  testing::UITestEnvironment environment;
  auto log = std::make_shared<Log>();
  auto tabs = std::make_shared<UITabBarController>();
  EXPECT_EQ(tabs->selectedViewController(), nullptr);
  auto window = testing::showInWindow(tabs);
  EXPECT_EQ(testing::topScreen(), tabs) << "no selected screen: the tab bar controller itself";

  auto first = std::make_shared<RecordingScreen>("first", log);
  auto second = std::make_shared<RecordingScreen>("second", log);
  first->setTitle("First");
  second->setTitle("Second");
  // Setting the controllers selects index 0 and shows first.
  tabs->setViewControllers({first, second});
  EXPECT_EQ(tabs->selectedIndex(), 0u);
  EXPECT_EQ(testing::topScreen(), first);
  log->clear();

  testing::tap(tabs->tabBar()->buttonForItem(second->tabBarItem()));
  EXPECT_EQ(tabs->selectedViewController(), second);
  EXPECT_EQ(*log, (Log{"first.willDisappear", "first.didDisappear", "second.load",
                       "second.willAppear", "second.didAppear"}));
  // Clearing the bar's selected item leaves the controller's selected screen unchanged.
  tabs->tabBar()->setSelectedItem(nullptr);
  EXPECT_EQ(tabs->tabBar()->selectedItem(), nullptr);
  EXPECT_EQ(tabs->selectedViewController(), second) << "clearing the bar's item selects nothing";
}

}  // namespace
}  // namespace platform::ui
