/*
 * Checks that login-screen procedures sharing one navigation controller push their screens one at
 * a time, even from separate procedure queues, and that a procedure with no navigation controller
 * finishes without error. The main queue runs only when a test pumps it. A procedure's push
 * therefore waits there, which lets the test see the second procedure held back before anything is
 * drawn.
 */
#include <gtest/gtest.h>

#include "app/shell/LoginViewProcedure.h"
#include "app/signin/LoginViewController.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/operations/ProcedureQueue.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/app/shell/ShellFixture.h"
#include "tests/support/Signal.h"

namespace tests {
namespace {

namespace ui = platform::ui;
using tallowmere::LoginViewProcedure;

using LoginViewProcedureTest = ShellTest;

TEST_F(LoginViewProcedureTest, TwoNeverOverlapWhateverQueueTheyAreOn) {
  auto navigation =
      std::make_shared<ui::UINavigationController>(std::make_shared<ui::UIViewController>());
  ui::testing::showInWindow(navigation);
  auto first = std::make_shared<LoginViewProcedure>(navigation, true, "first");
  auto second = std::make_shared<LoginViewProcedure>(navigation, false, "second");
  Signal firstDone;
  first->addFinishObserver([&](const auto&) { firstDone.raise(); });
  platform::operations::ProcedureQueue one;
  platform::operations::ProcedureQueue other;
  auto& main = platform::dispatch::mainQueue();

  one.add(first);
  // The first procedure has started and queued its push on the main queue, which nothing drains
  // yet, so the push is pending but not done.
  ASSERT_TRUE(eventually([&] { return main.pendingCount() == 1; })) << "the first push waits";
  other.add(second);
  // Held back by the first, which has not pushed yet.
  EXPECT_FALSE(eventually([&] { return second->isExecuting() || main.pendingCount() > 1; },
                          std::chrono::milliseconds(100)));
  // Only the root screen is on the stack, because the first push has not run.
  EXPECT_EQ(navigation->viewControllers().size(), 1u);

  // Pumping the main queue runs the first push, which lets the first procedure finish and the
  // second start and push. Waiting on the second alone therefore covers both.
  ASSERT_TRUE(main.runUntil([&] { return second->isFinished(); }, std::chrono::seconds(10)));

  ASSERT_TRUE(firstDone.isRaised());
  const auto& stack = navigation->viewControllers();
  // The root plus one screen per procedure, in run order: stack[1] comes from the first procedure
  // (flag true), stack[2] from the second (flag false).
  ASSERT_EQ(stack.size(), 3u);
  const auto firstScreen = std::dynamic_pointer_cast<tallowmere::LoginViewController>(stack[1]);
  const auto secondScreen = std::dynamic_pointer_cast<tallowmere::LoginViewController>(stack[2]);
  ASSERT_TRUE(firstScreen && secondScreen);
  EXPECT_TRUE(firstScreen->hideNavigationBar);
  EXPECT_FALSE(secondScreen->hideNavigationBar);
  EXPECT_FALSE(first->error());
}

TEST_F(LoginViewProcedureTest, WithoutANavigationControllerItShowsNothingAndFinishes) {
  // A null navigation controller gives the procedure nowhere to push.
  auto procedure = std::make_shared<LoginViewProcedure>(nullptr, true, "");
  platform::operations::ProcedureQueue queue;
  queue.add(procedure);
  ASSERT_TRUE(platform::dispatch::mainQueue().runUntil([&] { return procedure->isFinished(); },
                                                       std::chrono::seconds(10)));
  EXPECT_FALSE(procedure->error());
  // No screen reached the top of the window.
  EXPECT_FALSE(ui::testing::topScreen());
}

}  // namespace
}  // namespace tests
