/*
 * Test helpers for the settings screen: they open it in a navigation stack inside the app window,
 * type into fields, tap buttons, and read or answer whichever pop-up or alert is showing. Pop-ups
 * are found by class name among all live views. A pop-up counts only when it is attached to a
 * window and not hidden, so one that was dismissed but still exists is ignored. The constructor
 * swaps the process-exit hook for one that appends each status to exits. The destructor settles
 * before clearing that hook, so exits caused by work still pending are recorded instead of ending
 * the process.
 */
#include "tests/app/shell/SettingsFixture.h"

#include "app/ui/BorderedButton.h"
#include "app/ui/ConfirmationView.h"
#include "app/ui/ImageTextField.h"
#include "app/ui/SubmitFailureView.h"
#include "app/ui/SubmitSuccessView.h"
#include "app/ui/ValidationErrorView.h"
#include "platform/forms/FormManager.h"
#include "platform/foundation/ProcessExit.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UINavigationItem.h"
#include "platform/ui/testing/InputTesting.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/support/AppWindow.h"

namespace tests {

namespace ui = platform::ui;
namespace uitest = platform::ui::testing;

namespace {

// Returns the first view of the class that is in a window and not hidden, cast to Popup. The
// result is null when no such view shows, or when the class name and Popup disagree and the cast
// fails.
template <class Popup>
std::shared_ptr<Popup> visiblePopup(std::string_view className) {
  for (const auto& view : uitest::findAllByClass(className)) {
    if (view->window() && !view->isHidden()) return std::dynamic_pointer_cast<Popup>(view);
  }
  return nullptr;
}

// A missing label and a label without text both read as an empty string, so callers can compare
// texts without null checks.
std::string textOf(const std::shared_ptr<ui::UILabel>& label) {
  return label ? label->text().value_or("") : "";
}

// Walks the tree depth first and collects the image names of image views that hold an image. A
// hidden view cuts off its whole subtree, so icons inside a hidden container are skipped even when
// they are not hidden themselves.
void addShownIcons(const std::shared_ptr<ui::UIView>& view, std::vector<std::string>& icons) {
  if (!view || view->isHidden()) return;
  if (auto image = std::dynamic_pointer_cast<ui::UIImageView>(view)) {
    if (image->image()) icons.push_back(image->image()->name());
  }
  for (const auto& subview : view->subviews()) addShownIcons(subview, icons);
}

}  // namespace

// Left items come first in their order, then the single right item. Only custom views are
// searched, so a bar item without one adds nothing.
std::vector<std::string> SettingsTest::barIcons(ui::UIViewController& screen) {
  std::vector<std::string> icons;
  for (const auto& item : screen.navigationItem().leftBarButtonItems()) {
    addShownIcons(item->customView(), icons);
  }
  if (auto item = screen.navigationItem().rightBarButtonItem()) {
    addShownIcons(item->customView(), icons);
  }
  return icons;
}

// Resetting the shared form manager keeps state from an earlier test from leaking in. The exit
// hook captures this, so it must be cleared before the fixture dies, which the destructor does.
SettingsTest::SettingsTest() {
  configureService();
  platform::forms::FormManager::sharedInstance().resetForTesting();
  platform::setExitHandlerForTesting([this](int status) { exits.push_back(status); });
}

SettingsTest::~SettingsTest() {
  settle();
  platform::setExitHandlerForTesting({});
}

// A plain root screen goes in first so that settings is pushed on top of it rather than being the
// root. The new screen is kept in settings for the other helpers. A failed cast fails the test and
// returns null, which callers assert on. Draining and then advancing the clock by 1 lets the push
// run and its animation finish.
std::shared_ptr<tallowmere::SettingsViewController> SettingsTest::openSettings(
    bool troubleSigningIn) {
  auto navigation =
      std::make_shared<ui::UINavigationController>(std::make_shared<ui::UIViewController>());
  window = showInAppWindow(navigation);
  settings = std::dynamic_pointer_cast<tallowmere::SettingsViewController>(
      tallowmere::SettingsViewController::instantiate());
  EXPECT_TRUE(settings) << "the storyboard makes a settings screen";
  if (!settings) return nullptr;
  // Set before the push, so the value is already in place when the push runs the screen's
  // appearance.
  settings->isTroubleSigningIn = troubleSigningIn;
  navigation->pushViewController(settings, false);
  uitest::drain();
  uitest::advance(1);
  return settings;
}

// Clears the field first so the typed text replaces the old text instead of being appended. Ending
// editing afterwards runs the field's end-of-editing handling, as leaving the field would. The
// asserts return only from this helper.
void SettingsTest::enter(const tallowmere::Outlet<tallowmere::ImageTextField>& field,
                         const std::string& text) {
  const auto shown = field.get();
  ASSERT_TRUE(shown);
  shown->setText("");
  ASSERT_TRUE(uitest::typeText(shown, text));
  uitest::endEditing();
}

// Fails the test if the button is missing or the tap is refused. The queue is not drained here, so
// callers drain or settle themselves.
void SettingsTest::tapButton(const std::shared_ptr<ui::UIButton>& button) {
  ASSERT_TRUE(button);
  ASSERT_TRUE(uitest::tap(button));
}

// Nullopt means no failure view is showing; it does not mean the view has empty texts.
std::optional<ShownPopup> SettingsTest::failurePopup() {
  const auto popup = visiblePopup<tallowmere::SubmitFailureView>("SubmitFailureView");
  if (!popup) return std::nullopt;
  return ShownPopup{textOf(popup->labelSubmitTitle.get()), textOf(popup->labelSubmitMessage.get())};
}

std::optional<ShownPopup> SettingsTest::successPopup() {
  const auto popup = visiblePopup<tallowmere::SubmitSuccessView>("SubmitSuccessView");
  if (!popup) return std::nullopt;
  return ShownPopup{textOf(popup->labelSubmitTitle.get()), textOf(popup->labelSubmitMessage.get())};
}

// The validation view has only a message label, so only its text is returned.
std::optional<std::string> SettingsTest::validationPopup() {
  const auto popup = visiblePopup<tallowmere::ValidationErrorView>("ValidationErrorView");
  if (!popup) return std::nullopt;
  return textOf(popup->labelValidationMessage.get());
}

std::optional<ShownPopup> SettingsTest::confirmationPopup() {
  const auto popup = visiblePopup<tallowmere::ConfirmationView>("ConfirmationView");
  if (!popup) return std::nullopt;
  return ShownPopup{textOf(popup->labelConfirmationTitle.get()),
                    textOf(popup->labelConfirmationMessage.get())};
}

// Pop-ups are checked in a fixed order, confirmation first. which picks a button only on a
// confirmation view, where anything other than Yes or No taps Close. The other views have one
// button each, so "OK" on a failure view taps its retry button. Returns false when no pop-up shows
// or the tap is refused, and drains the queue either way.
bool SettingsTest::tapPopupButton(const std::string& which) {
  std::shared_ptr<ui::UIView> button;
  if (auto popup = visiblePopup<tallowmere::ConfirmationView>("ConfirmationView")) {
    button = which == "Yes"  ? std::shared_ptr<ui::UIView>(popup->buttonYes.get())
             : which == "No" ? std::shared_ptr<ui::UIView>(popup->buttonNo.get())
                             : std::shared_ptr<ui::UIView>(popup->buttonClose.get());
  } else if (auto failure = visiblePopup<tallowmere::SubmitFailureView>("SubmitFailureView")) {
    button = failure->buttonRetry.get();
  } else if (auto success = visiblePopup<tallowmere::SubmitSuccessView>("SubmitSuccessView")) {
    button = success->buttonOk.get();
  } else if (auto validation =
                 visiblePopup<tallowmere::ValidationErrorView>("ValidationErrorView")) {
    button = validation->buttonOk.get();
  }
  const bool tapped = button && uitest::tap(button);
  uitest::drain();
  return tapped;
}

// An unknown action returns false at once, without settling. Otherwise a clock step of 1 lets the
// alert finish leaving, and settle then waits for whatever the handler started.
bool SettingsTest::answerAlert(const std::string& action) {
  if (!uitest::tapAlertAction(action)) return false;
  uitest::advance(1);
  settle();
  return true;
}

// Only an alert controller on top of the screen stack counts. A missing title or message reads as
// empty.
std::optional<ShownPopup> SettingsTest::alertShown() {
  const auto alert = std::dynamic_pointer_cast<ui::UIAlertController>(uitest::topScreen());
  if (!alert) return std::nullopt;
  return ShownPopup{alert->title().value_or(""), alert->message().value_or("")};
}

// The order matters. Request threads answer first, form work they set off finishes next, and only
// then does the main queue run the callbacks both of them posted.
void SettingsTest::settle() {
  settleRequestThreads();
  platform::forms::FormManager::sharedInstance().waitUntilIdleForTesting();
  uitest::drain();
}

}  // namespace tests
