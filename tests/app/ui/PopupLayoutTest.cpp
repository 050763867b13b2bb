// Pop-up cards grow with their text on a phone and a pad: a long message never runs into the
// buttons, a long button title shows whole, a two-line title stays clear of its separator.
#include <gmock/gmock.h>

#include <string>

#include "app/equipment/AddEquipmentSuccessAlertView.h"
#include "app/ui/AppUpdateView.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/Presenters.h"
#include "app/ui/SubmitFailureView.h"
#include "app/ui/Utils.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "tests/app/ui/UiFixture.h"
#include "tests/support/DrawnTextMetrics.h"
#include "tests/support/TextFit.h"

namespace tests {
namespace {

namespace ui = platform::ui;
using namespace tallowmere;

// One device the suite runs on: name becomes the suffix of each test's name, and profile is a
// function, so every test builds its own profile when showScreen calls it.
struct Device {
  const char* name;
  ui::DeviceProfile (*profile)();
};

// Each TEST_P below runs once per Device listed in INSTANTIATE_TEST_SUITE_P, which gives two runs:
// one on the phone profile and one on the pad profile.
class PopupLayout : public UiTest, public ::testing::WithParamInterface<Device> {
 protected:
  // A screen of its own on the device under test.
  PresenterOwner showScreen() {
    // The profile is made current before the controller and window exist, so the window built next
    // takes this device's profile.
    ui::DeviceProfile::setCurrent(GetParam().profile());
    auto owner = std::make_shared<ui::UIViewController>();
    // The window is kept in deviceWindow so tests can compare frames against its bounds and force
    // a layout pass on it later.
    deviceWindow = uitest::showInWindow(std::make_shared<ui::UINavigationController>(owner));
    // The bare root controller is the owner the presenters put their pop-ups on.
    return owner;
  }
  // Converting to nullptr gives the view's bounds in window coordinates, so views with different
  // superviews can be compared; a label at y 10 in a card whose window position is y 200 comes
  // back at y 210.
  static ui::CGRect inWindow(const ui::UIView& view) {
    return view.convert(view.bounds(), nullptr);
  }
  // Not being truncated is not enough on its own: the frame must also be at least as tall as the
  // text needs, so a label 40 high whose text needs 60 fails.
  static bool showsWhole(const ui::UILabel& label) {
    return !label.isTruncated() && label.frame().height() >= label.intrinsicContentSize().height;
  }

  // Null until showScreen runs; from then on the shared pointer keeps the window alive for the
  // rest of the test.
  std::shared_ptr<ui::UIWindow> deviceWindow;
};

// The setup-failure pop-up of the splash screen, with a message of five lines.
TEST_P(PopupLayout, AFiveLineMessageLeavesTheButtonItsWholeTitle) {
  auto owner = showScreen();
  const std::string message =
      "The Service URL and/OR Tenant Code entered is incorrect. Please contact your "
      "administrator for the correct data and reset the setup to proceed. Nothing is sent "
      "until the setup is right, and the data kept on this device stays as it is.";
  // The handler is empty because this test looks only at the layout, not at the answer.
  showSubmitFailurePopup(owner, "Incorrect Setup", message, "Reset Service Url", {});
  // The presenter only queues its work, so the main queue is run before the pop-up is looked for.
  uitest::drain();
  const auto popup = shown<SubmitFailureView>("SubmitFailureView");
  ASSERT_TRUE(popup);
  const auto& text = *popup->labelSubmitMessage;
  // An assertion, since the checks that follow only prove something if the message really wraps on
  // this device.
  ASSERT_GE(text.displayedLines().size(), 4u) << "a long message wraps";
  EXPECT_TRUE(showsWhole(text));
  const auto& button = *popup->buttonRetry;
  // Comparing the displayed lines with one whole line proves the title neither wrapped nor lost
  // characters.
  EXPECT_EQ(button.titleLabel()->displayedLines(), std::vector<std::string>{"Reset Service Url"});
  // Together with the next two checks this fixes the vertical order: message above the button,
  // button inside the card, card inside the window.
  EXPECT_LE(inWindow(text).maxY(), inWindow(button).minY()) << "the message ends above it";
  EXPECT_LE(inWindow(button).maxY(), inWindow(*popup->mainPopupView).maxY());
  EXPECT_LE(inWindow(*popup->mainPopupView).maxY(), deviceWindow->bounds().maxY());
  // A true result from tap shows the button still takes taps where it was laid out.
  EXPECT_TRUE(uitest::tap(popup->buttonRetry.get())) << "and takes taps";
}

TEST_P(PopupLayout, ATwoLineTitleStaysAboveItsSeparatorAndTheMessage) {
  auto owner = showScreen();
  showVersionMismatchPopup(owner,
                           "The Application Version Does Not Match The Backend Services Version",
                           "Please contact your administrator for further assistance.", "",
                           "Reset Service URL", true, false, {});
  uitest::drain();
  const auto popup = shown<AppUpdateView>("AppUpdateView");
  ASSERT_TRUE(popup);
  const auto& title = *popup->labelConfirmationTitle;
  ASSERT_GE(title.displayedLines().size(), 2u);
  EXPECT_TRUE(showsWhole(title));
  // Each check puts one element's bottom at or above the next one's top, walking down the card:
  // title, SepratorViewThree, message, then sepratorView.
  EXPECT_LE(inWindow(title).maxY(), inWindow(*popup->SepratorViewThree).minY());
  EXPECT_LE(inWindow(*popup->SepratorViewThree).maxY(),
            inWindow(*popup->labelConfirmationMessage).minY());
  EXPECT_LE(inWindow(*popup->labelConfirmationMessage).maxY(),
            inWindow(*popup->sepratorView).minY());
  // The button keeps its whole title on one line even with a two-line title above it.
  EXPECT_EQ(popup->buttonYes->titleLabel()->displayedLines(),
            std::vector<std::string>{"Reset Service URL"});
}

// The first start's pop-up: its title, the line under it and the message stand apart by the gap
// between the card's image and its title, as on the other pop-ups.
TEST_P(PopupLayout, TheFirstStartPopupSpacesTitleLineAndMessageEvenly) {
  auto owner = showScreen();
  showAppUpdatePopup(owner, "Service URL and Tenant Code Required",
                     "Please enter the Service URL and Tenant Code in Settings to continue.",
                     std::nullopt, "Settings", true, true, {});
  uitest::drain();
  const auto popup = shown<AppUpdateView>("AppUpdateView");
  ASSERT_TRUE(popup);
  // A layout pass is forced so the frames read next come from the constraints as laid out on this
  // device.
  deviceWindow->layoutIfNeeded();
  const auto image = inWindow(*popup->imageStatus);
  const auto title = inWindow(*popup->labelConfirmationTitle);
  const auto line = inWindow(*popup->SepratorViewThree);
  const auto message = inWindow(*popup->labelConfirmationMessage);
  // The image-to-title gap is the reference: if the image ends at y 120 and the title starts at y
  // 136, the gap is 16, so the line must start 16 below the title's last line and the message 16
  // below the line.
  const auto gap = title.minY() - image.maxY();
  // A zero or negative gap would make the equalities below prove nothing, hence the assertion.
  ASSERT_GT(gap, 0);
  EXPECT_TRUE(showsWhole(*popup->labelConfirmationTitle));
  // EXPECT_DOUBLE_EQ allows only a few units in the last place, so the spacing must match the gap
  // exactly, not roughly.
  EXPECT_DOUBLE_EQ(line.minY() - title.maxY(), gap) << "the line clear of the title's last line";
  EXPECT_DOUBLE_EQ(message.minY() - line.maxY(), gap) << "the message clear of the line";
}

// A person checks the numbers against the unit: none may be cut, on a phone or on a pad.
TEST_P(PopupLayout, TheEquipmentAddedPopupShowsEveryNumberWhole) {
  const DrawnTextMetrics metrics;
  auto owner = showScreen();
  // Utils is reset after showScreen made the device current, so values it works out from the
  // screen come from this device; the reset at the end keeps them from reaching the next test.
  Utils::resetForTesting();
  // No drain: this presenter shows its pop-up at once, so it can be looked up right after the
  // call.
  showAddEquipmentSuccessPopup(owner, "U-2024-000123", "CU-0000000000001", "ABCDEFGHIJKLMNOPQRSTU",
                               "KES-TH636 Telehandler", "Rental Fleet", {});
  const auto popup = shown<AddEquipmentSuccessAlertView>("AddEquipmentSuccessAlertView");
  ASSERT_TRUE(popup);
  deviceWindow->layoutIfNeeded();
  // The serial is shown as given, so the width checks below run on all 21 characters.
  EXPECT_EQ(popup->labelSerialNumber->text(), "ABCDEFGHIJKLMNOPQRSTU");
  EXPECT_THAT(unreadableTexts(*popup->mainView), ::testing::IsEmpty());
  const auto card = inWindow(*popup->mainView);
  // Each of these labels must lie fully inside the card; the label's text is printed to name the
  // one that fails.
  for (const auto* label : {&popup->labelEquipmentTypeTitle, &popup->labelEquipmentType,
                            &popup->labelConfirmationMessage}) {
    EXPECT_TRUE(card.contains(inWindow(**label))) << (*label)->text().value_or("");
  }
  EXPECT_TRUE(card.contains(inWindow(*popup->buttonYes)));
  EXPECT_TRUE(deviceWindow->bounds().contains(card));
  // Each value on one line, clear of its caption, beside it or below it.
  const std::pair<const Outlet<ui::UILabel>*, const Outlet<ui::UILabel>*> rows[] = {
      {&popup->labelUnitNumberTitle, &popup->labelUnitNumber},
      {&popup->labelCustomerUnitNumberTitle, &popup->labelCustomerUnitNumber},
      {&popup->labelSerialNumberTitle, &popup->labelSerialNumber},
      {&popup->labelModelTitle, &popup->labelModel},
      {&popup->labelEquipmentTypeTitle, &popup->labelEquipmentType}};
  // For every caption and value pair, the value must be on one line, not cut, clear of its caption
  // and inside the card.
  for (const auto& [title, value] : rows) {
    EXPECT_EQ((*value)->displayedLines().size(), 1u) << (*value)->text().value_or("");
    EXPECT_TRUE(showsWhole(**value)) << (*value)->text().value_or("");
    const auto caption = inWindow(**title);
    const auto shown = inWindow(**value);
    // Side by side or stacked both pass: a caption ending at x 120 before a value starting at x
    // 128, or a caption ending at y 300 above a value starting at y 308.
    EXPECT_TRUE(caption.maxX() <= shown.minX() || caption.maxY() <= shown.minY())
        << (*title)->text().value_or("") << " runs into " << (*value)->text().value_or("");
    EXPECT_TRUE(card.contains(shown)) << (*value)->text().value_or("");
  }
  Utils::resetForTesting();
}

// The lambda names each instance after its device, so a result reads, for example,
// Devices/PopupLayout.TheEquipmentAddedPopupShowsEveryNumberWhole/pad.
INSTANTIATE_TEST_SUITE_P(Devices, PopupLayout,
                         ::testing::Values(Device{"phone", &ui::DeviceProfile::phone},
                                           Device{"pad", &ui::DeviceProfile::pad}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tests
