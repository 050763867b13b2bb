// The sign-in screen as a person sees and uses it: captions, version line, fields, eye,
// validation, missing settings and the ways off the screen.
#include <gmock/gmock.h>

#include "app/core/DefaultsKeys.h"
#include "app/core/LocationManager.h"
#include "app/settings/SettingsViewController.h"
#include "app/signin/AzureLoginHandler.h"
#include "app/signin/LoginViewInteractor.h"
#include "app/ui/AppWideValues.h"
#include "app/ui/Utils.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/location/DeviceLocationState.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UITextField.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/InputTesting.h"
#include "tests/app/signin/SignInFixture.h"

namespace tests {
namespace {

namespace keys = tallowmere::defaults_keys;
namespace uitest = platform::ui::testing;
using nlohmann::json;
using platform::UserDefaults;
using platform::ui::UIColor;

// The caption and underline colour while a field is being edited.
constexpr UIColor kFocus{167.0 / 255, 30.0 / 255, 35.0 / 255, 1};
// The underline colour of a field that is not being edited.
constexpr UIColor kRestingGrey{208.0 / 255, 207.0 / 255, 208.0 / 255, 1};
// The colour of the environment name in the version line.
constexpr UIColor kEnvironmentGreen{133.0 / 255, 159.0 / 255, 118.0 / 255, 1};

// Builds the demo tenant's environment answer with only the AD flag and the validation type
// changed.
json environment(bool adEnabled, const std::string& validationType) {
  auto answer = DemoDevServer::dataFile("tenant.json")["adEnvironment"];
  answer["adEnabled"] = adEnabled;
  answer["validationType"] = validationType;
  return answer;
}

// An empty string stands for a label with no text, so comparisons need no optional.
std::string text(const tallowmere::Outlet<platform::ui::UILabel>& label) {
  return label->text().value_or("");
}

struct CaptionCase {
  const char* name;
  bool adEnabled;
  const char* validationType;
  const char* userCaption;
  const char* passwordCaption;
  bool forgotShown;
};

// Lets failure messages name the case instead of printing its fields.
void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }

class CaptionTest : public SignInTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(CaptionTest, CaptionsFollowTheSignInMode) {
  const auto& c = GetParam();
  server().enqueueAnswer(kEnvironmentPath,
                         {200, environment(c.adEnabled, c.validationType).dump()});
  ASSERT_TRUE(showLoginScreen());
  EXPECT_EQ(text(screen->userNameLbl), c.userCaption);
  EXPECT_EQ(text(screen->passwordLbl), c.passwordCaption);
  EXPECT_EQ(!screen->forgotPasswordLbl->isHidden(), c.forgotShown);
  EXPECT_EQ(text(screen->forgotPasswordLbl), "Forgot your Password ?");
  EXPECT_EQ(screen->logInButton->titleLabel()->text(), "SIGN IN");
  // The 4.7-inch phone is a small screen: the bottom spacing follows the mode.
  EXPECT_EQ(screen->bottomTroubleSigning->constant(), c.adEnabled ? 15 : 8);
  auto& defaults = UserDefaults::standard();
  // The environment's mode is also stored in the defaults, where later starts read it.
  EXPECT_EQ(defaults.boolean(keys::ADEnabledStatus), c.adEnabled);
  EXPECT_EQ(defaults.string(keys::ADValidationType), c.validationType);
}

const CaptionCase kCaptionCases[] = {
    {"Password", false, "UserName", "Username", "Password", true},
    {"AD", true, "UserName", "AD Username", "AD Password", false},
    {"ADPrincipalName", true, "UserPrincipalName", "jane.doe@example.com", "Password", false},
    {"PrincipalNameWithoutAD", false, "UserPrincipalName", "Username", "Password", true},
};

INSTANTIATE_TEST_SUITE_P(Modes, CaptionTest, ::testing::ValuesIn(kCaptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SignInTest, TheVersionLineColoursTheEnvironment) {
  ASSERT_TRUE(showLoginScreen());
  const auto line = screen->versionLbl->attributedText();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->string(), "2024.2 242 DEMO");
  // "2024.2 242 " is 11 characters, so index 11 is the first letter of the environment name, which
  // is coloured, while index 0 is not.
  EXPECT_EQ(line->attributes(11).foregroundColor, kEnvironmentGreen);
  EXPECT_NE(line->attributes(0).foregroundColor, kEnvironmentGreen);

  auto answer = environment(false, "UserName");
  // Without an environment field the line keeps its trailing space, and an empty environment is
  // stored.
  answer.erase("environment");
  server().enqueueAnswer(kEnvironmentPath, {200, answer.dump()});
  ASSERT_TRUE(showLoginScreen());
  EXPECT_EQ(screen->versionLbl->attributedText()->string(), "2024.2 242 ");
  EXPECT_EQ(UserDefaults::standard().string(keys::ADEnvironment).value_or(""), "");
}

TEST_F(SignInTest, OnALargerScreenTheBottomSpacingKeepsItsLayout) {
  platform::ui::DeviceProfile::setCurrent(platform::ui::DeviceProfile::notchedPhone());
  // Resets the shared Utils so the layout is computed for the newly set profile, and resets it
  // again at the end.
  tallowmere::Utils::resetForTesting();
  server().enqueueAnswer(kEnvironmentPath, {200, environment(false, "UserName").dump()});
  ASSERT_TRUE(showLoginScreen());
  EXPECT_EQ(screen->forgotBottom->constant(), 25);
  EXPECT_EQ(screen->bottomTroubleSigning->constant(), 20);
  tallowmere::Utils::resetForTesting();
}

platform::ui::CGRect inWindow(const platform::ui::UIView& view) {
  return view.convert(view.bounds(), nullptr);
}

TEST_F(SignInTest, OnAPadTheFormStandsCentredAtItsDesignWidth) {
  platform::ui::DeviceProfile::setCurrent(platform::ui::DeviceProfile::pad());
  tallowmere::Utils::resetForTesting();
  server().enqueueAnswer(kEnvironmentPath, {200, environment(false, "UserName").dump()});
  ASSERT_TRUE(showLoginScreen());
  const auto width = screen->view()->window()->bounds().width();
  // Each row is centred in the window and keeps the 315-point width, whatever the pad's width.
  const std::vector<const platform::ui::UIView*> rows = {screen->logInButton.get().get(),
                                                         screen->userNameTxtFld.get().get(),
                                                         screen->versionLbl.get().get()};
  for (const auto* view : rows) {
    EXPECT_EQ(inWindow(*view).midX(), width / 2);
    EXPECT_EQ(inWindow(*view).width(), 315);
  }
  EXPECT_EQ(inWindow(*screen->loginImageView).midX(), width / 2);
  EXPECT_EQ(inWindow(*screen->troubleSigningInButton).minY(),
            inWindow(*screen->forgotPasswordLbl).maxY() + 25);
  tallowmere::Utils::resetForTesting();
}

TEST_F(SignInTest, OnASmallPhoneTheTightenedGapMovesTheVersionLine) {
  server().enqueueAnswer(kEnvironmentPath, {200, environment(true, "UserName").dump()});
  ASSERT_TRUE(showLoginScreen());
  // In AD mode on the small phone the gap is 15, and the version line sits exactly that far below
  // the trouble button.
  ASSERT_EQ(screen->bottomTroubleSigning->constant(), 15);
  EXPECT_EQ(inWindow(*screen->versionLbl).minY(),
            inWindow(*screen->troubleSigningInButton).maxY() + 15);
}

TEST_F(SignInTest, TheAzureAreaFollowsTheTenant) {
  ASSERT_TRUE(showLoginScreen());
  EXPECT_FALSE(screen->azureLoginView->isHidden()) << "the demo tenant uses Azure AD";
  EXPECT_EQ(tallowmere::AzureLoginHandler::shared().azureConfigDetails()->clientId,
            "tallowmere-demo-client");

  auto answer = environment(false, "UserName");
  // Without AD and without Azure settings, the area is hidden and the handler keeps no
  // configuration.
  answer["isAzureAD"] = false;
  answer.erase("azureConfiguration");
  server().enqueueAnswer(kEnvironmentPath, {200, answer.dump()});
  ASSERT_TRUE(showLoginScreen());
  EXPECT_TRUE(screen->azureLoginView->isHidden());
  EXPECT_FALSE(tallowmere::AzureLoginHandler::shared().azureConfigDetails());
}

TEST_F(SignInTest, AFailedEnvironmentRequestKeepsWhatWasStored) {
  ASSERT_TRUE(showLoginScreen());
  // A server error and a JSON body that is not an object both fail the step. The AD mode stored by
  // the first start stays in force.
  for (auto answer : {tallowmere::devserver::ScriptedAnswer{500, R"({"error":"down"})"},
                      tallowmere::devserver::ScriptedAnswer{200, R"(["not an object"])"}}) {
    server().enqueueAnswer(kEnvironmentPath, answer);
    ASSERT_TRUE(showLoginScreen());
    EXPECT_EQ(text(screen->userNameLbl), "AD Username") << "the stored AD mode";
    EXPECT_FALSE(screen->userNameTxtFld->isHidden());
  }
}

TEST_F(SignInTest, TheCredentialFieldsShowWithoutTheEnvironment) {
  // Offline no environment request is made. The credential fields still show, while the
  // forgot-password link stays hidden.
  goOffline();
  ASSERT_TRUE(showLoginScreen());
  EXPECT_TRUE(requestsTo(kEnvironmentPath).empty());
  for (const auto& view : std::vector<std::shared_ptr<platform::ui::UIView>>{
           screen->userNameTxtFld.get(), screen->passwordTxtFld.get(), screen->logInButton.get(),
           screen->userNameLbl.get(), screen->passwordLbl.get()}) {
    EXPECT_FALSE(view->isHidden());
  }
  EXPECT_TRUE(screen->forgotPasswordLbl->isHidden());
}

TEST_F(SignInTest, LoadingAsksForLocationAndStartsTheUpdates) {
  using platform::location::CLAuthorizationStatus;
  // The simulated device says yes when asked and has a position, which the shared location manager
  // then reports.
  platform::location::DeviceLocationState device;
  device.servicesEnabled = true;
  device.answerWhenAsked = CLAuthorizationStatus::authorizedAlways;
  device.location.emplace();
  device.location->coordinate = {44.9778, -93.2650};
  ASSERT_TRUE(device.save());
  auto& locations = tallowmere::LocationManager::shared();
  ASSERT_TRUE(showLoginScreen());

  EXPECT_EQ(locations.userLocation->desiredAccuracy(),
            platform::location::kCLLocationAccuracyHundredMeters);
  EXPECT_EQ(platform::location::CLLocationManager::authorizationStatus(),
            CLAuthorizationStatus::authorizedAlways)
      << "the person was asked and said yes";
  const auto reported = locations.location.get();
  ASSERT_TRUE(reported);
  EXPECT_EQ(reported->coordinate.latitude, 44.9778);
  // The shared manager outlives the test, so its updates are stopped and its location cleared for
  // the tests after it.
  locations.userLocation->stopUpdatingLocation();
  locations.location.set(std::nullopt);
}

TEST_F(SignInTest, TheEyeShowsAndHidesThePassword) {
  ASSERT_TRUE(showLoginScreen());
  const auto& password = screen->passwordTxtFld;
  EXPECT_TRUE(password->isSecureTextEntry());
  // Each tap toggles secure entry. The icon shows the open eye while the password is visible.
  ASSERT_TRUE(uitest::tap(screen->eyeIconView.get()));
  EXPECT_FALSE(password->isSecureTextEntry());
  EXPECT_EQ(screen->eyeIconView->image()->name(), "eye_icon");
  ASSERT_TRUE(uitest::tap(screen->eyeIconView.get()));
  EXPECT_TRUE(password->isSecureTextEntry());
  EXPECT_EQ(screen->eyeIconView->image()->name(), "eye_hide_icon");
}

TEST_F(SignInTest, EditingAFieldColoursItsCaptionAndUnderline) {
  ASSERT_TRUE(showLoginScreen());
  // Tapping the caption focuses its field, which colours the caption and the underline.
  ASSERT_TRUE(uitest::tap(screen->userNameLbl.get())) << "the caption focuses its field";
  EXPECT_TRUE(screen->userNameTxtFld->isEditing());
  EXPECT_EQ(screen->userNameLbl->textColor(), kFocus);
  EXPECT_EQ(screen->userNameBottomView->backgroundColor(), kFocus);

  ASSERT_TRUE(uitest::tap(screen->passwordTxtFld.get()));
  EXPECT_EQ(screen->passwordLbl->textColor(), kFocus);
  EXPECT_EQ(screen->passwordBottomView->backgroundColor(), kFocus);
  // Moving to the password field returns the user name caption and underline to their resting
  // colours.
  EXPECT_EQ(screen->userNameLbl->textColor(), UIColor::black());
  EXPECT_EQ(screen->userNameBottomView->backgroundColor(), kRestingGrey);

  ASSERT_TRUE(uitest::endEditing());
  EXPECT_EQ(screen->passwordLbl->textColor(), UIColor::black());
  EXPECT_EQ(screen->passwordBottomView->backgroundColor(), kRestingGrey);
}

TEST_F(SignInTest, EmptyFieldsAreNamedAndNothingIsSent) {
  ASSERT_TRUE(showLoginScreen());
  // An empty user name is reported first. Checking a missing password needs a fresh screen.
  typeAndSignIn("", "secret");
  uitest::drain();
  EXPECT_EQ(validationPopup(), "Kindly enter Username");

  ASSERT_TRUE(showLoginScreen());
  typeAndSignIn("jmorgan", "");
  uitest::drain();
  EXPECT_EQ(validationPopup(), "Kindly enter Password");
  // Validation failures send nothing and show no loader.
  ASSERT_TRUE(finishServerCalls());
  EXPECT_TRUE(requestsTo(kSignInPath).empty());
  EXPECT_FALSE(loaderShown());
}

TEST_F(SignInTest, BlanksAreSentAsTyped) {
  ASSERT_TRUE(showLoginScreen());
  // Blanks are not trimmed, so this sign-in reaches the server and fails there.
  typeAndSignIn("  ", " x ");
  ASSERT_TRUE(waitFor([] { return failurePopup().has_value(); }));
  const auto sent = requestsTo(kSignInPath);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ((*sent[0].json)["UserName"], "  ");
  EXPECT_EQ((*sent[0].json)["Password"], " x ");
}

TEST_F(SignInTest, WithoutServiceURLAndTenantTheSettingsAreAskedFor) {
  auto& defaults = UserDefaults::standard();
  defaults.remove(keys::ServiceUrl);
  defaults.remove(keys::TenantCode);
  // Built by hand rather than through `showLoginScreen`, with both settings removed, so that the
  // required-settings alert shows and no environment request goes out.
  screen = std::dynamic_pointer_cast<tallowmere::LoginViewController>(
      tallowmere::LoginViewController::instantiate());
  auto window =
      uitest::showInWindow(std::make_shared<platform::ui::UINavigationController>(screen));
  uitest::drain();
  EXPECT_TRUE(uitest::findByText("Service URL and Tenant Code Required"));
  EXPECT_TRUE(requestsTo(kEnvironmentPath).empty());

  ASSERT_TRUE(uitest::tap(uitest::findByText("Settings")));
  uitest::advance(1);
  const auto settings =
      std::dynamic_pointer_cast<tallowmere::SettingsViewController>(uitest::topScreen());
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->isTroubleSigningIn);
  // Settings opens in its trouble-signing-in form with the navigation bar shown.
  EXPECT_FALSE(settings->navigationController()->isNavigationBarHidden());
}

TEST_F(SignInTest, EitherSettingAloneStartsTheEnvironmentStep) {
  for (const char* kept : {keys::ServiceUrl, keys::TenantCode}) {
    SCOPED_TRACE(kept);
    auto& defaults = UserDefaults::standard();
    const auto value = defaults.string(kept);
    // Only one of the two settings is removed each time, and either one alone is enough for the
    // environment request. Both values are restored at the end of the loop.
    defaults.remove(kept == keys::ServiceUrl ? keys::TenantCode : keys::ServiceUrl);
    tallowmere::setServiceUrl(devServer.server().baseURL());
    const auto before = requestsTo(kEnvironmentPath).size();
    ASSERT_TRUE(showLoginScreen());
    EXPECT_FALSE(uitest::findByText("Service URL and Tenant Code Required"));
    EXPECT_EQ(requestsTo(kEnvironmentPath).size(), before + 1);
    defaults.setString(keys::ServiceUrl, devServer.server().baseURL());
    defaults.setString(keys::TenantCode, DemoDevServer::tenantCode());
  }
}

TEST_F(SignInTest, TroubleSigningInOpensTheReducedSettings) {
  ASSERT_TRUE(showLoginScreen());
  ASSERT_TRUE(uitest::tap(screen->troubleSigningInButton.get()));
  uitest::advance(1);
  const auto settings =
      std::dynamic_pointer_cast<tallowmere::SettingsViewController>(uitest::topScreen());
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->isTroubleSigningIn);
  EXPECT_EQ(uitest::navigationStack().size(), 2u);
}

TEST_F(SignInTest, AzureADSignInStoresTheNameAndNoCredentials) {
  ASSERT_TRUE(showLoginScreen());
  // Calls the success path directly, skipping the button and browser flow.
  screen->azureLoginSucceeded("dana.whitfield@tallowmere-demo.example", "access-token");
  ASSERT_TRUE(waitFor(isHome));
  ASSERT_TRUE(finishServerCalls());
  const auto sent = requestsTo(kSignInPath);
  ASSERT_EQ(sent.size(), 1u);
  // The request carries an empty employee code, the Azure user name and the earliest sync dates,
  // and no password field.
  EXPECT_EQ(*sent[0].json, (json{{"TenantCode", "TALLOW01"},
                                 {"EmployeeCode", ""},
                                 {"IsAzureAD", true},
                                 {"UserName", "dana.whitfield@tallowmere-demo.example"},
                                 {"LastConfigSyncDate", "0001-01-01T00:00:00"},
                                 {"LastRoleSyncDate", "0001-01-01T00:00:00"}}));
  auto& defaults = UserDefaults::standard();
  EXPECT_TRUE(defaults.boolean(keys::IsAzureLogin));
  EXPECT_EQ(defaults.string(keys::AzureUserName), "dana.whitfield@tallowmere-demo.example");
  // An Azure AD sign-in keeps neither an offline user id nor a keychain item, so no credentials
  // are stored.
  EXPECT_FALSE(defaults.contains(keys::OfflineUserId));
  EXPECT_TRUE(std::holds_alternative<tallowmere::KeychainError>(manager.readKeychainItem()));
}

TEST_F(SignInTest, AnAzureADFailureShowsTheHandlersMessage) {
  ASSERT_TRUE(showLoginScreen());
  screen->azureLoginFailed("The user cancelled.");
  uitest::drain();
  EXPECT_TRUE(uitest::findByText("The user cancelled."));
  EXPECT_FALSE(loaderShown());
}

TEST_F(SignInTest, AConnectionLostDuringTheEnvironmentRequestTakesItsLoaderAway) {
  const auto answer = DemoDevServer::dataFile("tenant.json")["adEnvironment"];
  // The environment answer is delayed by 300 milliseconds so the connection can drop while its
  // loader is still shown.
  server().enqueueAnswer(kEnvironmentPath, {200, answer.dump(), std::chrono::milliseconds(300)});
  screen = std::dynamic_pointer_cast<tallowmere::LoginViewController>(
      tallowmere::LoginViewController::instantiate());
  ASSERT_TRUE(screen);
  manager.window.set(
      uitest::showInWindow(std::make_shared<platform::ui::UINavigationController>(screen)));
  ASSERT_TRUE(loaderShown()) << "the environment is asked for";
  goOffline();
  // The loader must go away even though the answer only arrives after the device went offline.
  EXPECT_TRUE(waitFor([] { return !loaderShown(); })) << "the answer arrives offline";
}

}  // namespace
}  // namespace tests
