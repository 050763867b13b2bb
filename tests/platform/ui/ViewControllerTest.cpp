/*
 * Checks the view-controller life cycle using RecordingScreen controllers, which write events such
 * as a.load or a.didAppear into one shared log. Each test compares the exact order of loading,
 * appearance, containment and presentation calls. Animated work runs on the test clock: advance
 * moves it forward by seconds, drain runs what is pending, and showInWindow puts a controller on
 * screen. The fixture's UITestEnvironment is declared first, so it exists before any screen is
 * made.
 */
#include <gtest/gtest.h>

#include "RecordingScreen.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UIPopoverPresentationController.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/UITesting.h"

namespace platform::ui {
namespace {

using Log = std::vector<std::string>;

class ViewControllerTest : public ::testing::Test {
 protected:
  // Every screen gets the same log, so events from parents, children and presented screens
  // interleave in the order they happened.
  std::shared_ptr<RecordingScreen> screen(const std::string& name) {
    return std::make_shared<RecordingScreen>(name, log_);
  }

  testing::UITestEnvironment environment_;
  std::shared_ptr<Log> log_ = std::make_shared<Log>();
};

// view() loads on first use and returns the same view after that. loadViewIfNeeded on a loaded
// controller adds nothing, so the log holds a.load once. The view's owner and its next responder
// are both the controller.
TEST_F(ViewControllerTest, TheViewLoadsLazilyAndOnce) {
  auto a = screen("a");
  EXPECT_FALSE(a->isViewLoaded());
  EXPECT_TRUE(log_->empty());
  auto view = a->view();
  EXPECT_TRUE(a->isViewLoaded());
  EXPECT_EQ(a->view(), view);
  a->loadViewIfNeeded();
  EXPECT_EQ(*log_, Log{"a.load"});
  EXPECT_EQ(view->viewController(), a.get());
  EXPECT_EQ(view->nextResponder(), a.get());
}

// Setting a root on a window that is not visible loads nothing. makeKeyAndVisible loads the root,
// runs willAppear and didAppear, and sizes the root view to the window bounds. Hiding the window
// ends with didDisappear.
TEST_F(ViewControllerTest, AHiddenWindowLoadsNothingUntilShown) {
  auto window = std::make_shared<UIWindow>();
  auto a = screen("a");
  window->setRootViewController(a);
  EXPECT_FALSE(a->isViewLoaded());
  window->makeKeyAndVisible();
  EXPECT_EQ(*log_, (Log{"a.load", "a.willAppear", "a.didAppear"}));
  EXPECT_EQ(a->view()->frame(), window->bounds());
  window->setHidden(true);
  EXPECT_EQ(log_->back(), "a.didDisappear");
}

// addChild logs child.willMove at once. Asking for each view then loads it, so parent.load comes
// before child.load, and the child's didMove follows. When the parent is shown, each phase runs
// parent first, then child, and both willAppear calls come before either didAppear.
TEST_F(ViewControllerTest, EmbeddedChildrenFollowTheirParentsAppearance) {
  auto parent = screen("parent");
  auto child = screen("child");
  parent->addChild(child);
  parent->view()->addSubview(child->view());
  child->didMove(parent.get());
  auto window = testing::showInWindow(parent);
  EXPECT_EQ(*log_,
            (Log{"child.willMove", "parent.load", "child.load", "child.didMove",
                 "parent.willAppear", "child.willAppear", "parent.didAppear", "child.didAppear"}));

  // A child whose view joins an already visible parent appears as soon as its view is added as a
  // subview, before its own didMove is called.
  log_->clear();
  auto late = screen("late");
  parent->addChild(late);
  parent->view()->addSubview(late->view());
  late->didMove(parent.get());
  EXPECT_EQ(*log_, (Log{"late.willMove", "late.load", "late.willAppear", "late.didAppear",
                        "late.didMove"}))
      << "joining a visible parent shows at once";

  // Leaving reverses the steps: willMove(nullptr) logs willLeave, taking the view out of the
  // visible tree runs disappearance, and removeFromParent logs didLeave and clears the parent
  // link.
  log_->clear();
  late->willMove(nullptr);
  late->view()->removeFromSuperview();
  late->removeFromParent();
  EXPECT_EQ(*log_,
            (Log{"late.willLeave", "late.willDisappear", "late.didDisappear", "late.didLeave"}));
  EXPECT_EQ(late->parent(), nullptr);
  EXPECT_EQ(parent->children().size(), 1u);
}

TEST_F(ViewControllerTest, PresentingShowsOverTheWindowAndDismissingRunsTheCompletionAfter) {
  auto base = screen("base");
  auto window = testing::showInWindow(base);
  log_->clear();
  auto modal = screen("modal");
  bool presented = false;
  base->present(modal, true, [&] { presented = true; });
  EXPECT_EQ(*log_, (Log{"modal.load", "modal.willAppear"}));
  EXPECT_EQ(base->presentedViewController(), modal);
  EXPECT_EQ(modal->presentingViewController(), base);
  EXPECT_TRUE(modal->isBeingPresented());
  EXPECT_EQ(window->subviews().back(), modal->view()) << "on top of the root view";
  testing::advance(0.29);
  EXPECT_FALSE(presented);
  testing::advance(0.01);
  EXPECT_TRUE(presented);
  EXPECT_EQ(log_->back(), "modal.didAppear");
  EXPECT_EQ(testing::topScreen(), modal);

  // While a screen is presented, a second present from the same presenter is dropped, and the
  // second screen is never loaded.
  auto second = screen("second");
  base->present(second, false);
  testing::drain();
  EXPECT_EQ(base->presentedViewController(), modal) << "one presentation at a time";
  EXPECT_FALSE(second->isViewLoaded());

  log_->clear();
  bool dismissed = false;
  // dismiss clears the presentation link at once but runs disappearance and the completion only
  // when queued work is drained. The default style is a sheet, so base gets no appearance calls.
  modal->dismiss(false, [&] { dismissed = true; });
  EXPECT_EQ(base->presentedViewController(), nullptr) << "the link goes at once";
  EXPECT_FALSE(dismissed);
  testing::drain();
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(*log_, (Log{"modal.willDisappear", "modal.didDisappear"}))
      << "the presenter stays on screen under a sheet";
  EXPECT_EQ(modal->view()->superview(), nullptr);
}

// With fullScreen the presenter takes part: base disappears around the modal's appearance and
// reappears around its dismissal. Each will-call comes before the other screen's did-call, as the
// log shows.
TEST_F(ViewControllerTest, AFullScreenPresentationCoversThePresenter) {
  auto base = screen("base");
  auto window = testing::showInWindow(base);
  log_->clear();
  auto modal = screen("modal");
  modal->setModalPresentationStyle(UIViewController::ModalPresentationStyle::fullScreen);
  base->present(modal, false);
  testing::drain();
  base->dismiss(false);
  testing::drain();
  EXPECT_EQ(*log_, (Log{"modal.load", "base.willDisappear", "modal.willAppear", "modal.didAppear",
                        "base.didDisappear", "modal.willDisappear", "base.willAppear",
                        "modal.didDisappear", "base.didAppear"}));
}

// Dismissing from the bottom of the chain takes down every screen above base, so both views leave
// the window.
TEST_F(ViewControllerTest, DismissingBelowAStackTakesEverythingAbove) {
  auto base = screen("base");
  auto window = testing::showInWindow(base);
  auto first = screen("first");
  auto second = screen("second");
  base->present(first, false);
  first->present(second, false);
  testing::drain();
  EXPECT_EQ(testing::topScreen(), second);
  base->dismiss(false);
  testing::drain();
  EXPECT_EQ(testing::topScreen(), base);
  EXPECT_EQ(first->view()->superview(), nullptr);
  EXPECT_EQ(second->view()->superview(), nullptr);
}

// With nothing presented, dismiss still runs its completion once the queue drains.
TEST_F(ViewControllerTest, NothingToDismissStillCompletes) {
  auto lonely = screen("lonely");
  bool completed = false;
  lonely->dismiss(true, [&] { completed = true; });
  testing::drain();
  EXPECT_TRUE(completed);
}

// A presenter that is not on screen does not present: no link is made and its completion does not
// run.
TEST_F(ViewControllerTest, PresentingFromOffScreenDoesNothing) {
  auto offScreen = screen("off");
  auto modal = screen("modal");
  bool completed = false;
  offScreen->present(modal, false, [&] { completed = true; });
  testing::drain();
  EXPECT_EQ(offScreen->presentedViewController(), nullptr);
  EXPECT_FALSE(completed);
}

// popoverPresentationController exists only for the popover style on a pad profile; a popover on a
// phone and a form sheet on a pad have none. Where it exists, repeated calls return the same
// object, which allows any arrow direction and has no source view.
TEST_F(ViewControllerTest, OnlyAPopoverOnAPadHasAPopoverController) {
  using Style = UIViewController::ModalPresentationStyle;
  struct Case {
    const char* name;
    DeviceProfile profile;
    Style style;
    bool hasPopover;
  };
  const Case cases[] = {
      {"popover on a pad", DeviceProfile::pad(), Style::popover, true},
      {"popover on a phone, shown as a sheet", DeviceProfile::phone(), Style::popover, false},
      {"form sheet on a pad", DeviceProfile::pad(), Style::formSheet, false},
  };
  for (const Case& c : cases) {
    DeviceProfile::setCurrent(c.profile);
    auto controller = screen("a");
    controller->setModalPresentationStyle(c.style);
    const auto popover = controller->popoverPresentationController();
    EXPECT_EQ(popover != nullptr, c.hasPopover) << c.name;
    if (!popover) continue;
    EXPECT_EQ(controller->popoverPresentationController(), popover) << c.name;
    EXPECT_EQ(popover->permittedArrowDirections(), UIPopoverPresentationController::any) << c.name;
    EXPECT_EQ(popover->sourceView(), nullptr) << c.name;
  }
}

// fireMemoryWarning reaches the root, then its child, then the presented screen, in that order.
// The child is reached even though its view was never added.
TEST_F(ViewControllerTest, MemoryWarningsReachEveryScreenOnEveryWindow) {
  auto root = screen("root");
  auto child = screen("child");
  root->addChild(child);
  auto window = testing::showInWindow(root);
  auto modal = screen("modal");
  root->present(modal, false);
  testing::drain();
  log_->clear();
  testing::fireMemoryWarning();
  EXPECT_EQ(*log_, (Log{"root.memoryWarning", "child.memoryWarning", "modal.memoryWarning"}));
}

// A subclass reports a module-qualified runtime name, while the base class reports its bare name.
TEST_F(ViewControllerTest, EachClassDeclaresItsRuntimeName) {
  EXPECT_EQ(screen("a")->className(), "Tallowmere.RecordingScreen");
  EXPECT_EQ(UIViewController().className(), "UIViewController");
}

}  // namespace
}  // namespace platform::ui
