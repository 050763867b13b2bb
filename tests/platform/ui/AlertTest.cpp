/*
 * Exercises the alert controller through a navigation-wrapped screen shown in a test window, with
 * time driven by the testing helpers' advance and drain. The fixture's yesNo builds a two-action
 * alert. Each action's handler records the tapped title into answers_ and notes whether anything
 * was still presented on screen_ when it ran. presentedWhenHandled_ starts true, so a handler that
 * never ran cannot pass the dismissal check. Tests present the alert, then tap buttons, measure
 * them or swap the message, and assert on these fields.
 */
#include <gtest/gtest.h>

#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/UITesting.h"

namespace platform::ui {
namespace {

class AlertTest : public ::testing::Test {
 protected:
  std::shared_ptr<UIAlertController> yesNo() {
    auto alert = std::make_shared<UIAlertController>("Logout", "Are you sure you want to logout?",
                                                     UIAlertController::Style::alert);
    for (const char* title : {"No", "Yes"}) {
      alert->addAction(std::make_shared<UIAlertAction>(
          title, UIAlertAction::Style::defaultStyle, [this, title](UIAlertAction& action) {
            EXPECT_EQ(action.title(), title);
            answers_.push_back(title);
            // Reads the presentation state at handler time, which lets the first test show that
            // handlers run only after the alert has gone.
            presentedWhenHandled_ = screen_->presentedViewController() != nullptr;
          }));
    }
    return alert;
  }

  testing::UITestEnvironment environment_;
  std::shared_ptr<UIViewController> screen_ = std::make_shared<UIViewController>();
  std::shared_ptr<UINavigationController> navigation_ =
      std::make_shared<UINavigationController>(screen_);
  // Members initialise in declaration order, so environment_ is set up first and screen_ and
  // navigation_ exist before the window shows them.
  std::shared_ptr<UIWindow> window_ = testing::showInWindow(navigation_);
  std::vector<std::string> answers_;
  bool presentedWhenHandled_ = true;
};

TEST_F(AlertTest, AnAlertBecomesTheTopScreenAndItsActionRunsAfterTheDismissal) {
  auto alert = yesNo();
  screen_->present(alert, true);
  // 0.3 seconds of simulated time lets the animated presentation finish before the top screen is
  // checked.
  testing::advance(0.3);
  EXPECT_EQ(testing::topScreen(), alert);
  // Presenting from screen_ lands on its navigation controller, the top of its containment.
  EXPECT_EQ(alert->presentingViewController(), navigation_) << "from the top of the containment";
  ASSERT_TRUE(testing::findByText("Are you sure you want to logout?"));

  EXPECT_TRUE(testing::tapAlertAction("Yes"));
  EXPECT_TRUE(answers_.empty()) << "the handler waits for the dismissal";
  testing::advance(0.3);
  EXPECT_EQ(answers_, std::vector<std::string>{"Yes"});
  EXPECT_FALSE(presentedWhenHandled_);
  EXPECT_EQ(testing::topScreen(), screen_);
  EXPECT_FALSE(testing::tapAlertAction("No")) << "no alert is up any more";
}

TEST_F(AlertTest, TwoActionsSitSideBySideInOrderAndCancelGoesLeft) {
  auto alert = yesNo();
  screen_->present(alert, false);
  testing::drain();
  auto no = alert->buttonForAction("No");
  auto yes = alert->buttonForAction("Yes");
  ASSERT_TRUE(no && yes);
  // No sits left of Yes and both share one row, matching the order of their addAction calls.
  EXPECT_LT(no->frame().minX(), yes->frame().minX());
  EXPECT_EQ(no->frame().minY(), yes->frame().minY());

  // This untitled alert is never presented, yet its buttons already have frames. Cancel is placed
  // left of Delete even though it was added second.
  auto sheet = std::make_shared<UIAlertController>(std::nullopt, std::nullopt,
                                                   UIAlertController::Style::alert);
  sheet->addAction(std::make_shared<UIAlertAction>("Delete", UIAlertAction::Style::destructive));
  sheet->addAction(std::make_shared<UIAlertAction>("Cancel", UIAlertAction::Style::cancel));
  EXPECT_LT(sheet->buttonForAction("Cancel")->frame().minX(),
            sheet->buttonForAction("Delete")->frame().minX());
  EXPECT_EQ(sheet->buttonForAction("Delete")->currentTitleColor(), UIColor::red());
}

TEST_F(AlertTest, ADisabledActionDoesNothing) {
  auto alert = yesNo();
  // back() is the Yes action, the second one yesNo adds.
  alert->actions().back()->setEnabled(false);
  screen_->present(alert, false);
  testing::drain();
  alert->buttonForAction("Yes");
  testing::tapAlertAction("Yes");
  // A full second is well past the dismissal time, so an empty answers_ and the alert still on top
  // show the tap did nothing.
  testing::advance(1);
  EXPECT_TRUE(answers_.empty());
  EXPECT_EQ(testing::topScreen(), alert);
}

TEST_F(AlertTest, AnAttributedMessageReplacesThePlainOne) {
  auto alert = yesNo();
  NSAttributedString styled(
      "Left aligned", {.foregroundColor = UIColor::black(), .alignment = NSTextAlignment::left});
  alert->setAttributedMessage(styled);
  screen_->present(alert, false);
  testing::drain();
  EXPECT_EQ(alert->attributedMessage(), styled);
  EXPECT_TRUE(testing::findByText("Left aligned"));
  // Once an attributed message is set, the plain message text from yesNo is no longer found on
  // screen.
  EXPECT_FALSE(testing::findByText("Are you sure you want to logout?"));
}

}  // namespace
}  // namespace platform::ui
