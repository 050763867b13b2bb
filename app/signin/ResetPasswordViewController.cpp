/*
 * Drives the password-reset screen. When the nib wakes the screen, it is handed to the
 * configurator; loading then styles the outlets and fills the image and label text. The button
 * validates the user name, queues the loader and passes the name to the interactor. The presenter
 * later calls displaySuccess, displayError or hideLoader, possibly off the main thread; each of
 * these queues a main-queue task that holds the screen only weakly, so a closed screen drops the
 * answer. Each outlet is checked before use, so a missing one is skipped.
 */
#include "app/signin/ResetPasswordViewController.h"

#include "app/core/AnalyticsService.h"
#include "app/core/DefaultsKeys.h"
#include "app/core/LogManager.h"
#include "app/shell/ScreenLogging.h"
#include "app/signin/ResetPasswordConfigurator.h"
#include "app/signin/SignInTexts.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/Presenters.h"
#include "app/ui/Utils.h"
#include "app/ui/Validation.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/Capitalized.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/webimage/WebImageCache.h"

namespace tallowmere {
namespace {

constexpr const char* kScreenName = "ForgotPassword";

void journey(const std::string& line) { LogManager::shared().logUserEvent(line); }

}  // namespace

std::shared_ptr<ResetPasswordViewController> ResetPasswordViewController::sharedScreen() {
  // Downcasts the base's sharedController(), because the weak captures and pop-up calls below need
  // the screen as a shared pointer of its own type.
  return std::static_pointer_cast<ResetPasswordViewController>(sharedController());
}

std::weak_ptr<ResetPasswordPresenterOutput> ResetPasswordViewController::presenterOutput() {
  // Handed out as a weak pointer so the presenter, whose output is weak, never keeps the screen
  // alive.
  return std::shared_ptr<ResetPasswordPresenterOutput>(sharedScreen());
}

void ResetPasswordViewController::awakeFromNib() {
  ResetPasswordConfigurator::shared().configure(*this);
}

void ResetPasswordViewController::viewDidLoad() {
  // The base asks for its bar through setNavigationBar, which this screen overrides.
  MainViewController::viewDidLoad();
  if (resetPasswordButton) resetPasswordButton->layer()->setCornerRadius(20);
  if (imageView) {
    // The image the sign-in screen passed in wins; without it the disk-cached "LogInImage" is
    // used, and with neither the nib's image stays.
    if (splashViewModel) {
      imageView->setImage(splashViewModel->image);
    } else if (auto cached =
                   platform::webimage::WebImageCache::shared().imageFromDiskCache("LogInImage")) {
      imageView->setImage(std::move(cached));
    }
  }
  setUpFonts();
  setUpTexts();
}

void ResetPasswordViewController::setNavigationBar(const std::string& /*title*/, bool /*showBack*/,
                                                   bool /*showMenu*/, bool /*showTroubleshoot*/) {
  MainViewController::setNavigationBar(
      platform::text::capitalized(localized(texts::resetPasswordTitle)), true, false, false);
}

void ResetPasswordViewController::setUpFonts() {
  if (userNameLbl) userNameLbl->setFont(Utils::scaled(userNameLbl->font(), 14));
  if (userNameTxtFld) {
    // A field with no font falls back to an 18-point system font before scaling.
    userNameTxtFld->setFont(
        Utils::scaled(userNameTxtFld->font().value_or(platform::ui::UIFont::systemFont(18)), 18));
  }
  if (resetPasswordButton) {
    const auto& title = resetPasswordButton->titleLabel();
    title->setFont(Utils::scaled(title->font(), 16));
  }
}

void ResetPasswordViewController::setUpTexts() {
  if (!userNameLbl) return;
  // The domain user-name text is used only when the stored validation type is exactly
  // "UserPrincipalName"; any other value, or none, gives the plain user name.
  const bool principalName = platform::UserDefaults::standard().string(
                                 defaults_keys::ADValidationType) == "UserPrincipalName";
  userNameLbl->setText(localized(principalName ? texts::domainUserName : texts::userName));
}

void ResetPasswordViewController::viewWillAppear(bool animated) {
  MainViewController::viewWillAppear(animated);
  // The bar is shown again on every appearance, whatever state the navigation controller's bar was
  // left in.
  if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(false);
}

void ResetPasswordViewController::viewDidAppear(bool animated) {
  MainViewController::viewDidAppear(animated);
  // Both the screen view and the journey line are logged on each appearance, not just the first.
  analyticsService().logScreenView(kScreenName);
  journey("ForgotPassword");
}

void ResetPasswordViewController::didReceiveMemoryWarning() {
  MainViewController::didReceiveMemoryWarning();
  logMemoryWarning(className(), "92");
}

std::optional<std::string> ResetPasswordViewController::validateUserName() const {
  // A missing field and an empty field both validate as the empty string.
  const auto text = userNameTxtFld ? userNameTxtFld->text().value_or("") : std::string();
  if (auto error = AgeValidator().validate(text, "Username")) return error->message;
  return std::nullopt;
}

void ResetPasswordViewController::resetPasswordButtonAction() {
  journey("Reset Password Button Selected");
  analyticsService().logEvent("ResetPasswordClick", kScreenName);
  // A failed check shows the message and returns before the loader is shown or any request is
  // made.
  if (const auto message = validateUserName()) {
    showValidationErrorPopup(sharedScreen(), *message, [](std::optional<bool>) {});
    journey("Reset Password validation failed");
    return;
  }
  // The show is queued before the request starts, so any display or hideLoader task the answer
  // queues runs after it on the main queue and the loader ends hidden.
  platform::dispatch::mainQueue().async([weakSelf = std::weak_ptr(sharedScreen())] {
    if (const auto screen = weakSelf.lock()) showLoader(*screen, true);
  });
  // The text is read again rather than reused from validation; a missing field sends an empty
  // name.
  if (output) output->resetPassword(userNameTxtFld ? userNameTxtFld->text().value_or("") : "");
}

void ResetPasswordViewController::goBack() {
  MainViewController::goBack();
  analyticsService().logEvent("ForgotPasswordBackClick", kScreenName);
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}

void ResetPasswordViewController::displaySuccess(const std::string& title,
                                                 const std::string& message) {
  // Title and message are copied into the task because the caller's references may be gone by the
  // time the main queue runs it.
  platform::dispatch::mainQueue().async([weakSelf = std::weak_ptr(sharedScreen()), title, message] {
    const auto screen = weakSelf.lock();
    if (!screen) return;
    // The loader is hidden before the pop-up opens, so the two never show together.
    showLoader(*screen, false);
    showSubmitSuccessPopup(screen, title, message);
  });
}

void ResetPasswordViewController::displayError(const std::string& firstText,
                                               const std::string& secondText) {
  // Same path as displaySuccess, ending in the failure pop-up, whose close handler does nothing.
  platform::dispatch::mainQueue().async(
      [weakSelf = std::weak_ptr(sharedScreen()), firstText, secondText] {
        const auto screen = weakSelf.lock();
        if (!screen) return;
        showLoader(*screen, false);
        // The first text goes in the pop-up's message label, the second in its title label.
        showSubmitFailurePopup(screen, secondText, firstText, [](std::optional<bool>) {});
      });
}

void ResetPasswordViewController::hideLoader() {
  // Reached when the request fails: only the loader goes away, and the user sees no message.
  platform::dispatch::mainQueue().async([weakSelf = std::weak_ptr(sharedScreen())] {
    if (const auto screen = weakSelf.lock()) showLoader(*screen, false);
  });
}

}  // namespace tallowmere
