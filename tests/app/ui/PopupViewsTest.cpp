/*
 * Checks the pop-up views on their own, each built straight from a 375 by 667 frame with no
 * presenter involved. The tests cover the texts the views start with, what configure replaces, and
 * what std::nullopt or an empty string leaves alone. They also cover which closures the buttons
 * call, the single-button layout of AppUpdateView and the font sizes set on a pad. Views that are
 * tapped or laid out are first added to the fixture's screen view; the rest are only read after
 * construction.
 */
#include "app/ui/AppUpdateView.h"
#include "app/ui/BorderedButton.h"
#include "app/ui/ConfirmationView.h"
#include "app/ui/SubmitFailureView.h"
#include "app/ui/SubmitSuccessView.h"
#include "app/ui/Utils.h"
#include "app/ui/ValidationErrorView.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "tests/app/ui/UiFixture.h"

namespace tests {
namespace {

using namespace tallowmere;
namespace ui = platform::ui;

// A phone-sized frame used for every view here; 375 is also the base width the font test divides
// by.
const ui::CGRect kScreen(0, 0, 375, 667);

class PopupViewsTest : public UiTest {};

TEST_F(PopupViewsTest, ConfirmationKeepsItsPlaceholdersUnlessGiven) {
  // The message label falls back to the text stored under Confirmation when configure is given
  // std::nullopt for it.
  storeText("Confirmation", "Bestätigung");
  auto popup = std::make_shared<ConfirmationView>(kScreen);
  EXPECT_EQ(popup->mainPopupView->layer()->cornerRadius(), 20);
  // The arguments are message, title, no title and yes title, as the second call shows;
  // std::nullopt and an empty string both keep the buttons' own NO and YES.
  popup->configure(std::nullopt, "Delete unit", "", std::nullopt);
  EXPECT_EQ(popup->labelConfirmationMessage->text(), "Bestätigung");
  EXPECT_EQ(popup->labelConfirmationTitle->text(), "Delete unit");
  EXPECT_EQ(popup->buttonNo->currentTitle(), "NO");
  EXPECT_EQ(popup->buttonYes->currentTitle(), "YES");

  popup->configure("Sure?", std::nullopt, "Keep", "Delete");
  EXPECT_EQ(popup->labelConfirmationMessage->text(), "Sure?");
  EXPECT_EQ(popup->buttonNo->currentTitle(), "Keep");
  EXPECT_EQ(popup->buttonYes->currentTitle(), "Delete");
}

TEST_F(PopupViewsTest, FailureRetryTitleIsTheStoredTextAsItIs) {
  storeText("OK", "OKAY");
  auto popup = std::make_shared<SubmitFailureView>(kScreen);
  EXPECT_EQ(popup->labelSubmitTitle->text(), "") << "emptied at set-up";
  EXPECT_TRUE(popup->buttonClose->isHidden());
  popup->configure(std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(popup->labelSubmitTitle->text(), "");
  EXPECT_EQ(popup->labelSubmitMessage->text(), "");
  // The retry title is the stored OK text exactly as stored, unlike the presenters' Ok buttons,
  // which capitalize each word.
  EXPECT_EQ(popup->buttonRetry->currentTitle(), "OKAY") << "not capitalized";
  // The second argument fills the title and the third fills the button.
  popup->configure("Timed out", "Failed", "Retry");
  EXPECT_EQ(popup->labelSubmitTitle->text(), "Failed");
  EXPECT_EQ(popup->buttonRetry->currentTitle(), "Retry");
}

TEST_F(PopupViewsTest, ValidationButtonTitle) {
  auto popup = std::make_shared<ValidationErrorView>(kScreen);
  // configure takes the message first and the button title second; std::nullopt for both gives an
  // empty message and the title Ok.
  popup->configure("Kindly enter Username", "Got it");
  EXPECT_EQ(popup->buttonOk->currentTitle(), "Got it");
  EXPECT_EQ(popup->labelValidationMessage->text(), "Kindly enter Username");
  popup->configure(std::nullopt, std::nullopt);
  EXPECT_EQ(popup->buttonOk->currentTitle(), "Ok");
  EXPECT_EQ(popup->labelValidationMessage->text(), "");
}

TEST_F(PopupViewsTest, ButtonsOnlyCallTheirClosures) {
  auto popup = std::make_shared<ConfirmationView>(kScreen);
  screen->view()->addSubview(popup);
  std::vector<std::string> pressed;
  // Each closure records its own name, so the vector shows which closure ran for each tap and in
  // what order.
  popup->noButtonPressed = [&] { pressed.push_back("no"); };
  popup->yesButtonPressed = [&] { pressed.push_back("yes"); };
  popup->closeButtonPressed = [&] { pressed.push_back("close"); };
  for (const auto& button :
       {popup->buttonYes.get(), popup->buttonClose.get(), popup->buttonNo.get()}) {
    ASSERT_TRUE(uitest::tap(button));
  }
  EXPECT_EQ(pressed, (std::vector<std::string>{"yes", "close", "no"}));
  EXPECT_EQ(popup->superview(), screen->view()) << "the view does not remove itself";
}

TEST_F(PopupViewsTest, SingleButtonLayoutStaysSingle) {
  auto popup = std::make_shared<AppUpdateView>(kScreen);
  screen->view()->addSubview(popup);
  // The last argument true asks for one button. Five seconds are then run off the clock, well past
  // the one second after which a two-button pop-up widens No, and No stays at width 0.
  popup->configureUpdateLayout("Message", "Title", "No", "Yes", true);
  uitest::advance(5);
  EXPECT_EQ(popup->buttonNo->frame().width(), 0);
  EXPECT_EQ(popup->SepratorViewTwo->backgroundColor(), ui::UIColor::lightGray());
  // The lone Yes button may wrap its title onto two lines and cuts it at the tail after that.
  EXPECT_EQ(popup->buttonYes->titleLabel()->numberOfLines(), 2);
  EXPECT_EQ(popup->buttonYes->titleLabel()->lineBreakMode(), ui::NSLineBreakMode::byTruncatingTail);
}

TEST_F(PopupViewsTest, FontsScaledWhenLoaded) {
  ui::DeviceProfile::setCurrent(ui::DeviceProfile::pad());
  // Reset so screenWidth is worked out again for the pad just made current.
  Utils::resetForTesting();
  // This is the scale added to every base size. A width of 750 gives 750 × 2 / 375 = 4, so the
  // title is 26, the message and button are 20, and the validation message is 22.
  const double pad = Utils::screenWidth() * 2 / 375;
  auto failure = std::make_shared<SubmitFailureView>(kScreen);
  EXPECT_DOUBLE_EQ(failure->labelSubmitTitle->font().pointSize(), pad + 22);
  EXPECT_DOUBLE_EQ(failure->labelSubmitMessage->font().pointSize(), pad + 16);
  EXPECT_DOUBLE_EQ(failure->buttonRetry->titleLabel()->font().pointSize(), pad + 16);
  EXPECT_EQ(failure->labelSubmitTitle->font().fontName(), "Helvetica-Bold") << "face kept";
  auto validation = std::make_shared<ValidationErrorView>(kScreen);
  EXPECT_DOUBLE_EQ(validation->labelValidationMessage->font().pointSize(), pad + 18);
  auto update = std::make_shared<AppUpdateView>(kScreen);
  EXPECT_DOUBLE_EQ(update->buttonNo->titleLabel()->font().pointSize(), pad + 16);
}

TEST_F(PopupViewsTest, FrontEndSeesThePopupAndItsTexts) {
  auto popup = std::make_shared<SubmitSuccessView>(kScreen);
  // The text is set before the view is added, and the queue is run before the dump is read.
  popup->labelSubmitMessage->setText("Unit 1001 saved");
  screen->view()->addSubview(popup);
  uitest::drain();
  const auto text = uitest::dump();
  EXPECT_NE(text.find("SubmitSuccessView"), std::string::npos);
  EXPECT_NE(text.find("Unit 1001 saved"), std::string::npos);
  EXPECT_NE(text.find("BorderedButton"), std::string::npos);
}

}  // namespace
}  // namespace tests
