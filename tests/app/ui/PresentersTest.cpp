/*
 * Drives the presenter functions against the fixture's screen, navigation controller and window.
 * Most presenters only queue their work, so a pop-up or alert appears after uitest::drain runs the
 * main queue; the equipment-added pop-up shows at once. Each pop-up covers its owner's root view,
 * and answers come back through an Answers handler: true for yes, false for no or Ok, and
 * std::nullopt for close. AppManager::shared().customPopupDisplayed guards the failure pop-up: it
 * is set while one shows on a screen in the window or its stack, blocks a second one, and is
 * cleared by Ok, by close or when the screen leaves the window. Alerts, child embedding and the
 * analytics logged for a version mismatch are checked too.
 */
#include <thread>

#include "app/core/AppManager.h"
#include "app/equipment/AddEquipmentSuccessAlertView.h"
#include "app/ui/AppUpdateView.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/ConfirmationView.h"
#include "app/ui/Presenters.h"
#include "app/ui/SubmitFailureView.h"
#include "app/ui/SubmitSuccessView.h"
#include "app/ui/ValidationErrorView.h"
#include "platform/analytics/AnalyticsClient.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationBar.h"
#include "platform/ui/UINavigationItem.h"
#include "tests/app/ui/UiFixture.h"

namespace tests {
namespace {

using namespace tallowmere;
namespace ui = platform::ui;

class PresentersTest : public UiTest {
 protected:
  // Null when nothing is presented or when what is presented is not an alert.
  std::shared_ptr<ui::UIAlertController> presentedAlert() const {
    return std::dynamic_pointer_cast<ui::UIAlertController>(screen->presentedViewController());
  }
  // An action with no title counts as an empty string, so the list has exactly one entry per
  // action.
  static std::vector<std::string> actionTitles(const ui::UIAlertController& alert) {
    std::vector<std::string> titles;
    for (const auto& action : alert.actions()) titles.push_back(action->title().value_or(""));
    return titles;
  }
  // Asks for a failure pop-up from a thread of its own, as a server answer does.
  void failureFromBackground(const std::string& message) {
    // join waits for the call to return. Since the pop-up only appears after drain on the test's
    // thread, two calls in a row both queue their request before either shows.
    std::thread([this, message] {
      showSubmitFailurePopup(screen, "Failed", message, failures.handler());
    }).join();
  }

  // Each Answers records every call of its handler in received as an optional bool. failures takes
  // the failure pop-ups' answers and answers takes all the others, so the two can be checked
  // apart.
  Answers answers;
  Answers failures;
};

TEST_F(PresentersTest, NothingShowsBeforeTheMainQueueTurnsEvenFromTheMainQueue) {
  struct Case {
    const char* name;
    std::function<void(PresenterOwner)> present;
    const char* shows;
  };
  // Each case names a presenter and the class it should show; the info pop-up reuses
  // ValidationErrorView, and both app-update kinds use AppUpdateView.
  const std::vector<Case> cases = {
      {"validation", [](auto owner) { showValidationErrorPopup(owner, "Bad"); },
       "ValidationErrorView"},
      {"info", [](auto owner) { showInfoPopup(owner, std::nullopt, "Note"); },
       "ValidationErrorView"},
      {"success", [](auto owner) { showSubmitSuccessPopup(owner, "Done", "Saved"); },
       "SubmitSuccessView"},
      {"failure", [](auto owner) { showSubmitFailurePopup(owner, "Failed", "No"); },
       "SubmitFailureView"},
      {"confirmation", [](auto owner) { showConfirmationPopup(owner, "T", "M", "No", "Yes"); },
       "ConfirmationView"},
      {"app update", [](auto owner) { showAppUpdatePopup(owner, "T", "M", "", "Go", true, true); },
       "AppUpdateView"},
      {"version mismatch",
       [](auto owner) { showVersionMismatchPopup(owner, "T", "M", "", "Go", true, false); },
       "AppUpdateView"},
      {"success banner", [](auto owner) { showSuccessMessage(owner, "Saved"); },
       "SuccessMessageView"},
      {"error banner", [](auto owner) { showErrorMessage(owner, "Failed"); }, "ErrorMessageView"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The presenter is called on the test's own thread, and still nothing shows until the queue
    // runs.
    c.present(screen);
    EXPECT_EQ(countShown(c.shows), 0u);
    uitest::drain();
    ASSERT_EQ(countShown(c.shows), 1u);
    const auto popup = uitest::findAllByClass(c.shows).front();
    EXPECT_EQ(popup->superview(), screen->view()) << "on top of the owner's root view";
    EXPECT_EQ(screen->view()->subviews().back(), popup) << "topmost";
    // The pop-up is as big as the 375 by 667 screen, so its backdrop covers all of it.
    EXPECT_EQ(popup->frame(), ui::CGRect(0, 0, 375, 667)) << "the whole screen";
    EXPECT_EQ(popup->backgroundColor(), popupBackdropColor);
    // The pop-up is removed and the guard cleared by hand, so no case leaves a pop-up or a set
    // guard behind for the next one.
    popup->removeFromSuperview();
    AppManager::shared().customPopupDisplayed = false;
  }

  // Alerts are queued the same way: nothing is presented until the queue turns.
  showAlert(screen, "Title", "Message");
  EXPECT_FALSE(presentedAlert());
  uitest::drain();
  EXPECT_TRUE(presentedAlert());
}

// With a null owner each of these calls does nothing, deferred or not: even after three seconds no
// handler has run and the guard is still clear.
TEST_F(PresentersTest, WithoutAnOwnerNothingShows) {
  showSubmitFailurePopup(nullptr, "Failed", "No screen", failures.handler());
  showAlert(nullptr, "T", "M");
  showSuccessMessage(nullptr, "Saved", [&] { answers.received.push_back(true); });
  embedChild(nullptr, std::make_shared<ui::UIViewController>());
  showAddEquipmentSuccessPopup(nullptr, "U-1", "", "", "", "", answers.handler());
  uitest::advance(3);
  EXPECT_FALSE(AppManager::shared().customPopupDisplayed);
  EXPECT_TRUE(failures.received.empty());
  EXPECT_TRUE(answers.received.empty());
}

TEST_F(PresentersTest, OneFailurePopupAtATime) {
  // Both requests are queued before the queue runs; the first one shows, and the second is dropped
  // while the first is up.
  failureFromBackground("first");
  failureFromBackground("second");
  uitest::drain();
  ASSERT_EQ(countShown("SubmitFailureView"), 1u);
  auto popup = shown<SubmitFailureView>("SubmitFailureView");
  EXPECT_EQ(popup->labelSubmitMessage->text(), "first");
  EXPECT_EQ(popup->labelSubmitTitle->text(), "Failed");
  EXPECT_TRUE(popup->buttonClose->isHidden());
  EXPECT_TRUE(AppManager::shared().customPopupDisplayed);

  // Tapping Ok answers false, removes the pop-up and clears the guard.
  ASSERT_TRUE(uitest::tap(uitest::findByText("Ok")));
  EXPECT_EQ(countShown("SubmitFailureView"), 0u);
  EXPECT_EQ(failures.received, std::vector<std::optional<bool>>{false})
      << "the dropped pop-up's handler never runs";
  EXPECT_FALSE(AppManager::shared().customPopupDisplayed);

  failureFromBackground("third");
  uitest::drain();
  popup = shown<SubmitFailureView>("SubmitFailureView");
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->labelSubmitMessage->text(), "third");
  // The close button is hidden on this pop-up, so its handler is called directly; it answers
  // std::nullopt and clears the guard.
  popup->closeButtonTapped();
  EXPECT_EQ(failures.received, (std::vector<std::optional<bool>>{false, std::nullopt}));
  EXPECT_FALSE(AppManager::shared().customPopupDisplayed);
}

TEST_F(PresentersTest, FailurePopupLostWithItsScreenReleasesTheGuard) {
  showSubmitFailurePopup(screen, "Failed", "lost", failures.handler());
  uitest::drain();
  ASSERT_EQ(countShown("SubmitFailureView"), 1u);

  // A screen pushed over keeps the pop-up for when it comes back.
  navigation->pushViewController(std::make_shared<ui::UIViewController>(), false);
  uitest::drain();
  EXPECT_TRUE(AppManager::shared().customPopupDisplayed);
  navigation->popViewController(false);
  uitest::drain();
  EXPECT_EQ(countShown("SubmitFailureView"), 1u);
  EXPECT_TRUE(AppManager::shared().customPopupDisplayed);

  // The window's root replaced (the screen still referenced here) loses it for good.
  window->setRootViewController(std::make_shared<ui::UIViewController>());
  uitest::drain();
  EXPECT_FALSE(AppManager::shared().customPopupDisplayed);
  EXPECT_TRUE(failures.received.empty());

  // With the navigation controller back as root, the first pop-up returns with its screen. Because
  // the guard was released, a second one is shown beside it.
  window->setRootViewController(navigation);
  showSubmitFailurePopup(screen, "Failed", "again", failures.handler());
  uitest::drain();
  ASSERT_EQ(countShown("SubmitFailureView"), 2u) << "the old one is back with its screen";
}

TEST_F(PresentersTest, FailurePopupReplacedInTheStackReleasesTheGuard) {
  showSubmitFailurePopup(screen, "Failed", "lost", failures.handler());
  uitest::drain();
  // The screen leaves the stack and the test drops its own reference to it; once the queue runs,
  // the guard is clear.
  navigation->setViewControllers({std::make_shared<ui::UIViewController>()}, false);
  screen.reset();
  uitest::drain();
  EXPECT_FALSE(AppManager::shared().customPopupDisplayed);
}

TEST_F(PresentersTest, FailurePopupOnAScreenNoLongerShownReleasesTheGuard) {
  auto gone = std::make_shared<ui::UIViewController>();
  // gone is in no window and no stack: the pop-up is still added to its view, but the guard stays
  // clear.
  showSubmitFailurePopup(gone, "Failed", "nobody sees this", failures.handler());
  uitest::drain();
  EXPECT_EQ(gone->view()->subviews().size(), 1u) << "it still gets its pop-up";
  EXPECT_FALSE(AppManager::shared().customPopupDisplayed);

  // covered is pushed and then covered by another screen; a pop-up on it does set the guard, since
  // popping returns to it.
  auto covered = std::make_shared<ui::UIViewController>();
  navigation->pushViewController(covered, false);
  navigation->pushViewController(std::make_shared<ui::UIViewController>(), false);
  uitest::drain();
  showSubmitFailurePopup(covered, "Failed", "seen on the way back", failures.handler());
  uitest::drain();
  EXPECT_TRUE(AppManager::shared().customPopupDisplayed) << "a screen in the stack comes back";
}

TEST_F(PresentersTest, AlertsTitleTheirButtons) {
  // The handler receives the tapped action, so it records whether that action's title was Ok.
  showAlert(screen, "Saved", "All done",
            [&](ui::UIAlertAction& action) { answers.received.push_back(action.title() == "Ok"); });
  uitest::drain();
  auto alert = presentedAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title(), "Saved");
  EXPECT_EQ(actionTitles(*alert), std::vector<std::string>{"Ok"});
  ASSERT_TRUE(uitest::tapAlertAction("Ok"));
  uitest::advance(1);
  EXPECT_EQ(answers.received, std::vector<std::optional<bool>>{true});

  // With one handler, showYesNoAlert offers only Yes, and the message is set as attributed text
  // aligned left.
  showYesNoAlert(screen, "Sign out", "Sure?", [](ui::UIAlertAction&) {});
  uitest::drain();
  alert = presentedAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(actionTitles(*alert), std::vector<std::string>{"Yes"});
  ASSERT_TRUE(alert->attributedMessage());
  EXPECT_EQ(alert->attributedMessage()->string(), "Sure?");
  EXPECT_EQ(alert->attributedMessage()->attributes(0).alignment, ui::NSTextAlignment::left);
  ASSERT_TRUE(uitest::tapAlertAction("Yes"));
  uitest::advance(1);

  // A second handler adds a No action, listed before Yes.
  showYesNoAlert(
      screen, "Sign out", "Sure?", [](ui::UIAlertAction&) {}, [](ui::UIAlertAction&) {});
  uitest::drain();
  ASSERT_TRUE(presentedAlert());
  EXPECT_EQ(actionTitles(*presentedAlert()), (std::vector<std::string>{"No", "Yes"}));
}

TEST_F(PresentersTest, OkButtonsReadCapitalizedStoredText) {
  showAlert(screen, "T", "M");
  showValidationErrorPopup(screen, "Bad");
  uitest::drain();
  // By default, both the alert's action and the validation pop-up's button read Ok.
  EXPECT_EQ(actionTitles(*presentedAlert()), std::vector<std::string>{"Ok"});
  EXPECT_EQ(shown<ValidationErrorView>("ValidationErrorView")->buttonOk->currentTitle(), "Ok");

  // With the stored text OKAY then, the next Ok button capitalizes each word and lowercases the
  // rest, giving Okay Then.
  storeText("OK", "OKAY then");
  showInfoPopup(screen, std::nullopt, "Note");
  uitest::drain();
  const auto popups = uitest::findAllByClass("ValidationErrorView");
  // The first validation pop-up was never closed, so both are up and back() is the newer one.
  ASSERT_EQ(popups.size(), 2u);
  EXPECT_EQ(std::dynamic_pointer_cast<ValidationErrorView>(popups.back())->buttonOk->currentTitle(),
            "Okay Then");
}

TEST_F(PresentersTest, ValidationAndInfoPopupsAnswerFalseAndGo) {
  // A std::nullopt message leaves the label empty; tapping Ok then removes the pop-up and answers
  // false.
  showValidationErrorPopup(screen, std::nullopt, answers.handler());
  uitest::drain();
  auto popup = shown<ValidationErrorView>("ValidationErrorView");
  EXPECT_EQ(popup->labelValidationMessage->text(), "");
  ASSERT_TRUE(uitest::tap(popup->buttonOk.get()));
  EXPECT_EQ(countShown("ValidationErrorView"), 0u);

  ui::NSAttributedString styled("Styled");
  // When both are given, the attributed text is shown rather than the plain string.
  showInfoPopup(screen, styled, "Plain", answers.handler());
  uitest::drain();
  popup = shown<ValidationErrorView>("ValidationErrorView");
  EXPECT_EQ(popup->labelValidationMessage->attributedText()->string(), "Styled");
  EXPECT_EQ(popup->imageStatus->image()->name(), "info_icon");
  EXPECT_EQ(popup->labelValidationMessage->textColor(), ui::UIColor::black());
  // The info pop-up restyles the validation view: an info icon, black text, and an Ok button
  // colored 86, 145, 186 out of 255.
  EXPECT_EQ(popup->buttonOk->backgroundColor(), ui::UIColor(86 / 255.0, 145 / 255.0, 186 / 255.0));
  ASSERT_TRUE(uitest::tap(popup->buttonOk.get()));
  EXPECT_EQ(answers.received, (std::vector<std::optional<bool>>{false, false}));
}

TEST_F(PresentersTest, SuccessPopupKeepsItsOwnTextsUnlessGiven) {
  // std::nullopt keeps the view's own texts. The two pop-ups stack in call order, so popups[0] is
  // the plain one.
  showSubmitSuccessPopup(screen, std::nullopt, std::nullopt);
  showSubmitSuccessPopup(screen, "Saved", "Unit 1001 is rent-ready.");
  uitest::drain();
  const auto popups = uitest::findAllByClass("SubmitSuccessView");
  ASSERT_EQ(popups.size(), 2u);
  const auto plain = std::dynamic_pointer_cast<SubmitSuccessView>(popups[0]);
  const auto given = std::dynamic_pointer_cast<SubmitSuccessView>(popups[1]);
  EXPECT_EQ(plain->labelSubmitTitle->text(), "Success");
  EXPECT_EQ(plain->labelSubmitMessage->text(), "Submitted successfully.");
  EXPECT_EQ(given->labelSubmitTitle->text(), "Saved");
  EXPECT_EQ(given->labelSubmitMessage->text(), "Unit 1001 is rent-ready.");
  ASSERT_TRUE(uitest::tap(given->buttonOk.get()));
  // Tapping Ok on the newer pop-up removes only that one.
  EXPECT_EQ(countShown("SubmitSuccessView"), 1u);
}

TEST_F(PresentersTest, ConfirmationAnswers) {
  struct Case {
    const char* button;
    std::optional<bool> answer;
  };
  // One round per button: No answers false, Yes answers true, and Close answers std::nullopt.
  // received is cleared each round so each round checks only its own answer.
  for (const auto& c : {Case{"No", false}, Case{"Yes", true}, Case{"Close", std::nullopt}}) {
    SCOPED_TRACE(c.button);
    answers.received.clear();
    showConfirmationPopup(screen, "Delete", "Delete unit 1001?", "", std::nullopt,
                          answers.handler());
    uitest::drain();
    const auto popup = shown<ConfirmationView>("ConfirmationView");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->labelConfirmationTitle->text(), "Delete");
    EXPECT_EQ(popup->buttonNo->currentTitle(), "NO") << "an empty title keeps the button's own";
    EXPECT_EQ(popup->buttonYes->currentTitle(), "YES");
    // The buttons are looked up by the case's name, so one loop covers all three.
    const std::map<std::string, std::shared_ptr<ui::UIButton>> buttons = {
        {"No", popup->buttonNo.get()},
        {"Yes", popup->buttonYes.get()},
        {"Close", popup->buttonClose.get()}};
    ASSERT_TRUE(uitest::tap(buttons.at(c.button)));
    EXPECT_EQ(countShown("ConfirmationView"), 0u);
    EXPECT_EQ(answers.received, std::vector<std::optional<bool>>{c.answer});
  }
}

TEST_F(PresentersTest, AppUpdatePopupShowsNoAfterASecond) {
  // With these flags the pop-up starts with Yes alone and reveals No one second later.
  showAppUpdatePopup(screen, "Update", "A new version is out", "Later", "Update", false, true,
                     answers.handler());
  uitest::drain();
  const auto popup = shown<AppUpdateView>("AppUpdateView");
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->buttonNo->frame().width(), 0) << "Yes alone at first";
  EXPECT_EQ(popup->buttonYes->frame().width(), popup->mainPopupView->frame().width());
  EXPECT_EQ(popup->buttonViewHeightLayoutConstraint->constant(), 60);

  // At 0.9 seconds No is still 0 wide. At 1.0 it takes half the card less the 1-point separator,
  // so a card 300 wide gives 149.
  uitest::advance(0.9);
  EXPECT_EQ(popup->noButtonWidthLayoutConstraint->constant(), 0);
  uitest::advance(0.1);
  const double half = popup->mainPopupView->frame().width() / 2;
  EXPECT_EQ(popup->noButtonWidthLayoutConstraint->constant(), half - 1);
  EXPECT_EQ(popup->separatorViewWidthLayoutConstraint->constant(), 1);
  EXPECT_EQ(popup->buttonNo->frame().width(), half - 1);
  EXPECT_EQ(popup->buttonNo->currentTitle(), "Later");
  // Tapping the revealed Later answers false and removes the pop-up.
  ASSERT_TRUE(uitest::tap(uitest::findByText("Later")));
  EXPECT_EQ(countShown("AppUpdateView"), 0u);
  EXPECT_EQ(answers.received, std::vector<std::optional<bool>>{false});
}

TEST_F(PresentersTest, KeptAppUpdatePopupIgnoresTapsForThreeSeconds) {
  showAppUpdatePopup(screen, "Setup", "Enter the service URL", std::nullopt, "Settings", true,
                     false, answers.handler());
  uitest::drain();
  const auto popup = shown<AppUpdateView>("AppUpdateView");
  // With these flags, tapping Yes answers at once, but the pop-up stays.
  ASSERT_TRUE(uitest::tap(uitest::findByText("Settings")));
  EXPECT_EQ(answers.received, std::vector<std::optional<bool>>{true}) << "told at once";
  EXPECT_EQ(countShown("AppUpdateView"), 1u);
  // tap returns false while taps are ignored: still refused at 2.9 seconds, then taken at 3.0 and
  // answered true again.
  EXPECT_FALSE(uitest::tap(popup->buttonYes.get()));
  uitest::advance(2.9);
  EXPECT_FALSE(uitest::tap(popup->buttonYes.get()));
  EXPECT_EQ(answers.received.size(), 1u);
  uitest::advance(0.1);
  EXPECT_TRUE(uitest::tap(popup->buttonYes.get()));
  EXPECT_EQ(answers.received, (std::vector<std::optional<bool>>{true, true}));
}

TEST_F(PresentersTest, VersionMismatchYesRemovesThePopupAndTheScreenIsLogged) {
  std::vector<std::string> events;
  // The observer collects event names so the logged events can be read here.
  platform::analytics::AnalyticsClient::shared().setObserverForTesting(
      [&](const platform::analytics::AnalyticsEvent& event) { events.push_back(event.name); });
  showVersionMismatchPopup(screen, "Version Mismatch", "Please update", "", "Reset Service URL",
                           true, false, answers.handler());
  EXPECT_FALSE(events.empty()) << "logged on the caller's queue, before the hop";
  uitest::drain();
  const auto popup = shown<AppUpdateView>("AppUpdateView");
  ASSERT_TRUE(popup);
  // The version-mismatch pop-up hides SepratorViewTwo with a clear color and shows sepratorView in
  // light gray.
  EXPECT_EQ(popup->SepratorViewTwo->backgroundColor(), ui::UIColor::clear());
  EXPECT_EQ(popup->sepratorView->backgroundColor(), ui::UIColor::lightGray());
  ASSERT_TRUE(uitest::tap(uitest::findByText("Reset Service URL")));
  EXPECT_EQ(countShown("AppUpdateView"), 0u);
  EXPECT_EQ(answers.received, std::vector<std::optional<bool>>{true});
  // The observer is removed because its lambda refers to events, which ends with this test; later
  // logging must not reach it.
  platform::analytics::AnalyticsClient::shared().setObserverForTesting({});
}

TEST_F(PresentersTest, PopupLeavesTheNavigationBarUsable) {
  int menuTaps = 0;
  // A Menu button on the screen's bar counts its taps.
  screen->navigationItem().setRightBarButtonItem(
      std::make_shared<ui::UIBarButtonItem>("Menu", ui::UIBarButtonItem::Style::plain, screen,
                                            [&](ui::UIBarButtonItem&) { ++menuTaps; }));
  showConfirmationPopup(screen, "T", "M", std::nullopt, std::nullopt, answers.handler());
  uitest::drain();
  const auto popup = shown<ConfirmationView>("ConfirmationView");
  ASSERT_TRUE(popup);
  // The backdrop's top-left, in window coordinates, is at or below the bar's bottom. The bar stays
  // uncovered, so the Menu tap lands while the pop-up stays up.
  EXPECT_GE(popup->convert(ui::CGPoint{0, 0}, nullptr).y,
            navigation->navigationBar()->frame().maxY())
      << "the backdrop starts below the bar";
  ASSERT_TRUE(uitest::tap(uitest::findByText("Menu")));
  EXPECT_EQ(menuTaps, 1);
  EXPECT_EQ(countShown("ConfirmationView"), 1u);
}

TEST_F(PresentersTest, EmbeddingOnALaterTurnDetachingNowOrLater) {
  auto child = std::make_shared<ui::UIViewController>();
  child->view()->setFrame({10, 20, 100, 50});
  // embedChild is queued: the child is not a child until the queue runs. Then it is parented, and
  // its view is added to the screen's view with the frame it already had.
  embedChild(screen, child);
  EXPECT_TRUE(screen->children().empty());
  uitest::drain();
  ASSERT_EQ(screen->children().size(), 1u);
  EXPECT_EQ(child->parent(), screen);
  EXPECT_EQ(child->view()->superview(), screen->view());
  EXPECT_EQ(child->view()->frame(), ui::CGRect(10, 20, 100, 50)) << "frame unchanged";

  // removeEmbeddedChild is queued as well, while detachFromParent, used below, acts at once.
  removeEmbeddedChild(child);
  EXPECT_EQ(child->parent(), screen);
  uitest::drain();
  EXPECT_FALSE(child->parent());
  EXPECT_FALSE(child->view()->superview());

  embedChild(screen, child);
  uitest::drain();
  detachFromParent(*child);
  EXPECT_FALSE(child->parent());
  EXPECT_TRUE(screen->children().empty());
}

TEST_F(PresentersTest, EquipmentAddedPopupShowsAtOnceAndAnswers) {
  showAddEquipmentSuccessPopup(screen, "U-1001", "", "SN-77", "Excavator 320", "Rental",
                               answers.handler());
  const auto popup = shown<AddEquipmentSuccessAlertView>("AddEquipmentSuccessAlertView");
  ASSERT_TRUE(popup) << "no hop";
  EXPECT_EQ(popup->labelUnitNumber->text(), "U-1001");
  EXPECT_EQ(popup->labelCustomerUnitNumber->text(), "N/A") << "an empty text is not shown";
  EXPECT_EQ(popup->labelModel->text(), "Excavator 320");
  // Yes answers true and removes the pop-up. On a second pop-up, No answers false, so the answers
  // come in tap order.
  ASSERT_TRUE(uitest::tap(popup->buttonYes.get()));
  EXPECT_EQ(countShown("AddEquipmentSuccessAlertView"), 0u);

  showAddEquipmentSuccessPopup(screen, "U-1002", "C-9", "SN-78", "Loader", "Sale",
                               answers.handler());
  ASSERT_TRUE(uitest::tap(uitest::findByText("No")));
  EXPECT_EQ(answers.received, (std::vector<std::optional<bool>>{true, false}));
}

}  // namespace
}  // namespace tests
