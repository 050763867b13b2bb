/*
 * Drives the sign-in screen's life cycle and actions. Loading wires taps, text-field delegates and
 * fonts. Each appearance reads the stored service URL and tenant code and either asks for settings
 * or fetches the sign-in environment, whose answer later ends in setupView. A sign-in tap
 * validates both fields and then signs in offline against the keychain credentials when offline
 * mode holds an integer offline user id; otherwise it hands the credentials to the interactor. The
 * Azure button instead drives the shared AzureLoginHandler with this screen as its delegate, and
 * callbacks that touch views post to the main queue holding the screen weakly.
 */
#include "app/signin/LoginViewController.h"

#include <mutex>
#include <variant>

#include "app/core/AnalyticsService.h"
#include "app/core/AppManager.h"
#include "app/core/DefaultsKeys.h"
#include "app/core/LocationManager.h"
#include "app/core/LogManager.h"
#include "app/shell/ScreenLogging.h"
#include "app/signin/AzureLoginHandler.h"
#include "app/signin/LoginViewConfigurator.h"
#include "app/signin/ResetPasswordViewController.h"
#include "app/signin/SignInLayouts.h"
#include "app/signin/SignInTexts.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/LoaderOverlay.h"
#include "app/ui/Presenters.h"
#include "app/ui/Utils.h"
#include "app/ui/Validation.h"
#include "app/ui/ViewExtensions.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/CaseMapping.h"
#include "platform/ui/CALayer.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UITextField.h"
#include "platform/webimage/WebImageCache.h"

namespace tallowmere {
namespace {

using platform::UserDefaults;
using platform::ui::UIColor;

// The name under which analytics records the screen view and each click event logged here.
constexpr const char* kScreenName = "Login";
// Disk-cache key of the sign-in image; LoginViewEnvironment.cpp stores the downloaded image under
// the same key, so the two must stay equal.
constexpr const char* kLoginImageKey = "LogInImage";

// Turns 0–255 channel values into the 0–1 fractions UIColor takes, always opaque; rgb(208, 207,
// 208) gives about 0.816, 0.812, 0.816 with alpha 1.
constexpr UIColor rgb(double red, double green, double blue) {
  return {red / 255, green / 255, blue / 255, 1};
}
// Caption and underline color of the focused field; the resting pair below is what highlightField
// gives the other field and what unhighlightField restores.
constexpr UIColor kFocusColor = rgb(167, 30, 35);
constexpr UIColor kRestingUnderline = rgb(208, 207, 208);
constexpr UIColor kRestingCaption = rgb(0, 0, 0);
constexpr UIColor kEnvironmentColor = rgb(133, 159, 118);

// Records one user-journey line through the shared log manager, for screen views and taps on this
// screen.
void journey(const std::string& line) { LogManager::shared().logUserEvent(line); }

// A screen whose height in pixels is at most that of the 4.7-inch phone.
bool isSmallScreen() {
  // Compares pixels, not points: a 667-point height at scale 2 gives 1334 and counts as small,
  // while 736 points at scale 3 gives 2208 and does not.
  const auto& screen = platform::ui::UIScreen::main();
  return screen.bounds().size.height * screen.scale() <= 1334;
}

// Rescales a label's font through Utils::scaled; a null view is skipped.
template <class View>
void scaleFont(View* view, double size) {
  if (view) view->setFont(Utils::scaled(view->font(), size));
}

// A text field may have no font; then the 18-point system font is the base that gets scaled.
void scaleFont(platform::ui::UITextField* field, double size) {
  if (field) {
    field->setFont(
        Utils::scaled(field->font().value_or(platform::ui::UIFont::systemFont(18)), size));
  }
}

}  // namespace

// Scenes are registered first so the storyboard can build the screen; if the scene does not yield
// a LoginViewController, a bare view controller is returned so callers still get a screen to show.
std::shared_ptr<platform::ui::UIViewController> LoginViewController::instantiate() {
  registerScenes();
  auto screen = platform::ui::UIStoryboard::named("Onboarding")
                    ->instantiateViewController("LoginViewController");
  if (!std::dynamic_pointer_cast<LoginViewController>(screen)) {
    return std::make_shared<platform::ui::UIViewController>();
  }
  return screen;
}

void LoginViewController::registerScenes() {
  static std::once_flag registered;
  // call_once lets both instantiate and openForgotPassword call this freely while each scene is
  // registered only once, even across threads.
  std::call_once(registered, [] {
    platform::ui::UIStoryboard::registerScene<LoginViewController>(
        "Onboarding", "LoginViewController", layOutLoginView);
    platform::ui::UIStoryboard::registerScene<ResetPasswordViewController>(
        "Onboarding", "ResetPasswordViewController", layOutResetPasswordView);
  });
}

// The weak_ptr captures throughout this file and LoginViewEnvironment.cpp are taken from this
// pointer.
std::shared_ptr<LoginViewController> LoginViewController::sharedScreen() {
  return std::static_pointer_cast<LoginViewController>(sharedController());
}

std::weak_ptr<LoginViewPresenterOutput> LoginViewController::presenterOutput() {
  // The weak_ptr is made from a temporary shared_ptr, so the presenter never keeps the screen
  // alive; it expires when the screen's last owner lets go.
  return std::shared_ptr<LoginViewPresenterOutput>(sharedScreen());
}

// Wiring happens here, before viewDidLoad, so output and router already exist when viewDidLoad
// hands the text fields to the interactor.
void LoginViewController::awakeFromNib() { LoginViewConfigurator::shared().configure(*this); }

void LoginViewController::viewDidLoad() {
  auto& defaults = UserDefaults::standard();
  defaults.remove(defaults_keys::LocalizationSyncDate);
  defaults.synchronize();
  if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true);

  const std::weak_ptr<LoginViewController> weakSelf = sharedScreen();
  // onTap turns a member function into a tap handler holding the screen weakly, so a gesture that
  // outlives the screen does nothing instead of keeping it alive.
  const auto onTap = [weakSelf](void (LoginViewController::*action)()) {
    return [weakSelf, action](platform::ui::UIGestureRecognizer&) {
      if (const auto screen = weakSelf.lock()) ((*screen).*action)();
    };
  };
  if (userNameLbl)
    addTapGesture(*userNameLbl, weakSelf, onTap(&LoginViewController::userNameAction));
  if (passwordLbl)
    addTapGesture(*passwordLbl, weakSelf, onTap(&LoginViewController::passwordAction));

  // The interactor receives both fields; it becomes their delegate only if it implements
  // UITextFieldDelegate, otherwise the cast yields null and that null is what the fields are
  // given.
  if (output) {
    output->setTextFields({userNameTxtFld.get(), passwordTxtFld.get()});
    const auto delegate = std::dynamic_pointer_cast<platform::ui::UITextFieldDelegate>(output);
    for (const auto& field : {userNameTxtFld.get(), passwordTxtFld.get()}) {
      if (field) field->setDelegate(delegate);
    }
  }
  if (logInButton) logInButton->layer()->setCornerRadius(20);
  if (eyeIconView) {
    addTapGesture(*eyeIconView, weakSelf, [weakSelf](platform::ui::UIGestureRecognizer& tap) {
      if (const auto screen = weakSelf.lock()) screen->eyeIconAction(tap);
    });
  }
  configureFonts();
  // Location permission is requested at hundred-meter accuracy on every load of this screen.
  LocationManager::shared().showLocationPermissionPopup(
      platform::location::kCLLocationAccuracyHundredMeters);
  if (forgotPasswordLbl) {
    addTapGesture(*forgotPasswordLbl, weakSelf, onTap(&LoginViewController::forgotPasswordAction));
  }
  // At load the Azure area shows only when the stored flag is already set; the server's answer in
  // handleADEnvironmentResponse later shows or hides it again.
  if (defaults.boolean(defaults_keys::IsAzureLogin)) {
    defaults.setBool(defaults_keys::IsAzureLogin, true);
    defaults.synchronize();
    if (azureLoginView) azureLoginView->setHidden(false);
  }
  // Forgot password starts hidden here; setupView shows it only for sign-in without AD.
  if (loginImageView) loginImageView->setHidden(false);
  if (forgotPasswordLbl) forgotPasswordLbl->setHidden(true);
  setButtonTitles();
  if (forgotPasswordLbl) forgotPasswordLbl->setText(localized(texts::forgotPassword));
}

// Each appearance re-reads the stored URL and tenant; with neither stored, the settings popup
// appears and no environment is fetched.
void LoginViewController::viewWillAppear(bool animated) {
  UIViewController::viewWillAppear(animated);
  if (const auto navigation = navigationController()) navigation->setNavigationBarHidden(true);
  auto& defaults = UserDefaults::standard();
  const auto storedURL = defaults.string(defaults_keys::ServiceUrl).value_or("");
  const auto storedTenant = defaults.string(defaults_keys::TenantCode).value_or("");
  if (storedURL.empty() && storedTenant.empty()) {
    showSettingsRequiredPopup();
    return;
  }
  // Stored values fill only empty ones, so a URL or tenant already set on the screen wins over the
  // defaults.
  if (serviceUrl().empty()) setServiceUrl(storedURL);
  if (tenantCode().empty()) setTenantCode(storedTenant);
  // The environment is fetched anew on every appearance, which ends in setupView or, offline, in
  // the cached image alone.
  fetchADEnvironment();
}

void LoginViewController::viewDidAppear(bool animated) {
  UIViewController::viewDidAppear(animated);
  analyticsService().logScreenView(kScreenName);
  journey("Login");
}

void LoginViewController::didReceiveMemoryWarning() { logMemoryWarning(className(), "243"); }

// Only an answer of true opens trouble signing in; dismissing the popup or any other answer does
// nothing.
void LoginViewController::showSettingsRequiredPopup() {
  const std::weak_ptr<LoginViewController> weakSelf = sharedScreen();
  showAppUpdatePopup(sharedScreen(), localized(texts::settingsRequiredTitle),
                     localized(texts::settingsRequiredMessage), std::nullopt,
                     localized(texts::settingsButton), true, true,
                     [weakSelf](std::optional<bool> answer) {
                       const auto screen = weakSelf.lock();
                       if (screen && answer == true) screen->openSettingsForTroubleSigningIn();
                     });
}

void LoginViewController::configureFonts() {
  scaleFont(userNameLbl.get().get(), 14);
  scaleFont(passwordLbl.get().get(), 14);
  scaleFont(userNameTxtFld.get().get(), 18);
  scaleFont(passwordTxtFld.get().get(), 18);
  scaleFont(forgotPasswordLbl.get().get(), 16);
  // Buttons get their title label scaled, not the button itself.
  if (logInButton) scaleFont(logInButton->titleLabel().get(), 16);
  if (troubleSigningInButton) scaleFont(troubleSigningInButton->titleLabel().get(), 16);
}

void LoginViewController::setButtonTitles() {
  if (logInButton) logInButton->setTitle(localized(texts::signIn));
  if (troubleSigningInButton) troubleSigningInButton->setTitle(localized(texts::troubleSigningIn));
}

// Shows or hides every credential control together; setupView uses it to reveal them all, and a
// missing outlet is skipped.
void LoginViewController::setCredentialControlsHidden(bool hidden) {
  const std::vector<std::shared_ptr<platform::ui::UIView>> controls = {
      userNameLbl.get(),        passwordLbl.get(),
      userNameTxtFld.get(),     passwordTxtFld.get(),
      userNameBottomView.get(), passwordBottomView.get(),
      logInButton.get(),        troubleSigningInButton.get(),
      eyeIconView.get(),        versionLbl.get()};
  for (const auto& control : controls) {
    if (control) control->setHidden(hidden);
  }
}

// The loader is hidden first because setupView is where the environment and image steps end after
// fetchADEnvironment showed it.
void LoginViewController::setupView() {
  showLoader(*this, false);
  setCredentialControlsHidden(false);
  const auto& defaults = UserDefaults::standard();
  // bottom is the trouble-signing spacing applied on small screens: 15 with AD sign-in, 8 without.
  double bottom = 8;
  if (defaults.boolean(defaults_keys::ADEnabledStatus)) {
    if (userNameLbl) userNameLbl->setText(localized(texts::adUserName));
    if (passwordLbl) passwordLbl->setText(localized(texts::adPassword));
    if (forgotPasswordLbl) forgotPasswordLbl->setHidden(true);
    // The UserPrincipalName validation type overrides the AD captions just set with the
    // domain-user-name and plain password captions.
    if (defaults.string(defaults_keys::ADValidationType) == "UserPrincipalName") {
      if (userNameLbl) userNameLbl->setText(localized(texts::domainUserName));
      if (passwordLbl) passwordLbl->setText(localized(texts::password));
    }
    bottom = 15;
  } else {
    if (userNameLbl) userNameLbl->setText(localized(texts::userName));
    if (passwordLbl) passwordLbl->setText(localized(texts::password));
    if (forgotPasswordLbl) forgotPasswordLbl->setHidden(false);
    // Without AD, small screens also move the forgot-password constraint to 15.
    if (isSmallScreen() && forgotBottom) forgotBottom->setConstant(15);
  }
  setVersionLabel();
  if (loginImageView) {
    // A downloaded image in the splash model wins; otherwise the disk-cached image under the
    // shared key is used; with neither, the view keeps whatever it already shows.
    if (splashViewModel) {
      loginImageView->setImage(splashViewModel->image);
    } else if (auto cached =
                   platform::webimage::WebImageCache::shared().imageFromDiskCache(kLoginImageKey)) {
      loginImageView->setImage(std::move(cached));
    }
  }
  if (isSmallScreen() && bottomTroubleSigning) bottomTroubleSigning->setConstant(bottom);
}

// Joins version, version code and environment, each uppercased, with single spaces: "2.1", "45"
// and "qa" give "2.1 45 QA" with "QA" tinted; empty values still leave the two spaces.
void LoginViewController::setVersionLabel() {
  if (!versionLbl) return;
  const auto& defaults = UserDefaults::standard();
  const auto read = [&defaults](const char* key) {
    return platform::text::uppercased(defaults.string(key).value_or(""));
  };
  const std::string environment = read(defaults_keys::ADEnvironment);
  platform::ui::NSAttributedString text(read(defaults_keys::ADversion) + " " +
                                        read(defaults_keys::ADversionCode) + " " + environment);
  // An empty environment adds no tint attribute at all.
  if (!environment.empty()) {
    text.addAttributes({.foregroundColor = kEnvironmentColor}, text.rangeOf(environment));
  }
  versionLbl->setAttributedText(text);
}

// Any field that is not the user-name field is treated as the password field; the focused pair
// takes the focus color and the other pair is reset, so only one field looks active.
void LoginViewController::highlightField(platform::ui::UITextField& field) {
  const bool isUserName = &field == userNameTxtFld.get().get();
  const auto& [caption, underline] = isUserName
                                         ? std::pair{userNameLbl.get(), userNameBottomView.get()}
                                         : std::pair{passwordLbl.get(), passwordBottomView.get()};
  const auto& [otherCaption, otherUnderline] =
      isUserName ? std::pair{passwordLbl.get(), passwordBottomView.get()}
                 : std::pair{userNameLbl.get(), userNameBottomView.get()};
  if (caption) caption->setTextColor(kFocusColor);
  if (underline) underline->setBackgroundColor(kFocusColor);
  if (otherCaption) otherCaption->setTextColor(kRestingCaption);
  if (otherUnderline) otherUnderline->setBackgroundColor(kRestingUnderline);
}

// Only the pair belonging to the field that lost focus is reset.
void LoginViewController::unhighlightField(platform::ui::UITextField& field) {
  const bool isUserName = &field == userNameTxtFld.get().get();
  const auto caption = isUserName ? userNameLbl.get() : passwordLbl.get();
  const auto underline = isUserName ? userNameBottomView.get() : passwordBottomView.get();
  if (caption) caption->setTextColor(kRestingCaption);
  if (underline) underline->setBackgroundColor(kRestingUnderline);
}

void LoginViewController::userNameAction() {
  if (userNameTxtFld) userNameTxtFld->becomeFirstResponder();
}

void LoginViewController::passwordAction() {
  if (passwordTxtFld) passwordTxtFld->becomeFirstResponder();
}

void LoginViewController::eyeIconAction(platform::ui::UIGestureRecognizer& recognizer) {
  if (output) output->togglePasswordVisibility(recognizer);
}

// Editing ends before validation; an invalid field stops sign-in with a popup whose answer is
// ignored.
void LoginViewController::logInButtonAction() {
  view()->endEditing(true);
  journey("Sign In Selected");
  analyticsService().logEvent("SignInClick", kScreenName);
  if (const auto message = validateCredentials()) {
    showValidationErrorPopup(sharedScreen(), *message, [](std::optional<bool>) {});
    return;
  }
  // A missing outlet or a nil text is sent as an empty string.
  continueSignIn(userNameTxtFld ? userNameTxtFld->text().value_or("") : "",
                 passwordTxtFld ? passwordTxtFld->text().value_or("") : "");
}

std::optional<std::string> LoginViewController::validateCredentials() const {
  const AgeValidator validator;
  const auto textOf = [](const Outlet<platform::ui::UITextField>& field) {
    return field ? field->text().value_or("") : std::string();
  };
  // User name is checked before password, so with both empty only the user-name message comes
  // back.
  if (auto error = validator.validate(textOf(userNameTxtFld), localized(texts::userName))) {
    return error->message;
  }
  if (auto error = validator.validate(textOf(passwordTxtFld), localized(texts::password))) {
    return error->message;
  }
  return std::nullopt;
}

void LoginViewController::continueSignIn(const std::string& userName, const std::string& password) {
  auto& manager = AppManager::shared();
  auto& defaults = UserDefaults::standard();
  // The offline path needs both offline mode and an integer OfflineUserId in the defaults;
  // otherwise sign-in goes straight online.
  if (manager.isOfflineMode() && defaults.holdsInteger(defaults_keys::OfflineUserId)) {
    const auto stored = manager.readKeychainItem();
    const auto* credentials = std::get_if<KeychainCredentials>(&stored);
    // A keychain read without credentials ends sign-in silently: no popup and no online attempt.
    if (!credentials) return;
    // Both values must match exactly; any mismatch falls through to the online sign-in.
    if (credentials->account == userName && credentials->password == password) {
      manager.showMainScreen();
      // A successful offline sign-in clears the offline-logout flag and flushes the defaults.
      defaults.setBool(defaults_keys::OfflineLogout, false);
      defaults.synchronize();
      return;
    }
  }
  signInOnline(userName, password);
}

void LoginViewController::queueLoader() {
  // Posting to the main queue lets this be called from any thread; the screen is locked only when
  // the block runs, and a gone screen is skipped.
  platform::dispatch::mainQueue().async([weakSelf = std::weak_ptr(sharedScreen())] {
    if (const auto screen = weakSelf.lock()) showLoader(*screen, true);
  });
}

void LoginViewController::signInOnline(const std::string& userName, const std::string& password) {
  queueLoader();
  // An offline sign-out holds until a sign-in succeeds (the session's start clears it).
  if (output) output->login(userName, password);
}

void LoginViewController::loginWithAzureAction() {
  analyticsService().logEvent("AzureSignInClick", kScreenName);
  // Every tap builds the application afresh and makes this screen the one that hears the end.
  auto& handler = AzureLoginHandler::shared();
  const auto self = sharedScreen();
  handler.createApplicationContext(self);
  handler.setAzureLoginDelegate(self);
  // queueLoader posts asynchronously, so the loader appears on a later main-queue turn, after
  // signIn has already been called.
  queueLoader();
  handler.signIn();
}

void LoginViewController::forgotPasswordAction() { openForgotPassword(); }

// The reset screen receives this screen's splash model; nothing happens when the scene yields no
// reset screen or there is no navigation controller.
void LoginViewController::openForgotPassword() {
  analyticsService().logEvent("ForgotPasswordClick", kScreenName);
  registerScenes();
  auto reset = platform::ui::UIStoryboard::named("Onboarding")
                   ->instantiate<ResetPasswordViewController>("ResetPasswordViewController");
  const auto navigation = navigationController();
  if (!reset || !navigation) return;
  reset->splashViewModel = splashViewModel;
  navigation->pushViewController(reset, true);
}

void LoginViewController::troubleSigningButtonAction() { openTroubleSigningIn(); }

void LoginViewController::openTroubleSigningIn() {
  journey("Trouble Signing In Selected");
  analyticsService().logEvent("TroubleSigningInClick", kScreenName);
  if (router) router->routeToTroubleSigningIn(*this);
}

// Same route as openTroubleSigningIn, reached from the settings popup, but it logs no analytics
// event.
void LoginViewController::openSettingsForTroubleSigningIn() {
  journey("Trouble Signing In Selected");
  if (router) router->routeToTroubleSigningIn(*this);
}

void LoginViewController::showFailurePopup(const std::string& title, const std::string& message,
                                           bool reload) {
  // Runs on the main queue so the presenter can report from any thread; the loader is hidden
  // before the popup shows.
  platform::dispatch::mainQueue().async(
      [weakSelf = std::weak_ptr(sharedScreen()), title, message, reload] {
        const auto screen = weakSelf.lock();
        if (!screen) return;
        showLoader(*screen, false);
        // With reload true, closing the popup fetches the environment again, provided the screen
        // still exists.
        showSubmitFailurePopup(screen, title, message, [weakSelf, reload](std::optional<bool>) {
          const auto shown = weakSelf.lock();
          if (shown && reload) shown->fetchADEnvironment();
        });
      });
}

void LoginViewController::hideLoader() {
  platform::dispatch::mainQueue().async([weakSelf = std::weak_ptr(sharedScreen())] {
    if (const auto screen = weakSelf.lock()) showLoader(*screen, false);
  });
}

void LoginViewController::azureLoginSucceeded(const std::string& userName,
                                              const std::string& accessToken) {
  // Hands the Azure user name and token to the interactor, the same path a password sign-in takes
  // through login.
  if (output) output->loginWithAzure(userName, accessToken);
}

void LoginViewController::azureLoginFailed(const std::string& message) {
  showAzureLoginError(message);
}

void LoginViewController::showAzureLoginError(const std::string& message) {
  // Posting to the main queue lets the handler report from any thread; it hides the loader shown
  // by loginWithAzureAction and shows a plain alert titled Error.
  platform::dispatch::mainQueue().async([weakSelf = std::weak_ptr(sharedScreen()), message] {
    const auto screen = weakSelf.lock();
    if (!screen) return;
    showLoader(*screen, false);
    showAlert(screen, "Error", message);
  });
}

}  // namespace tallowmere
