// The Azure AD button of the sign-in screen, end to end against the development server as the
// tenant's identity provider, Microsoft Graph and the firm's web service.
#include <gmock/gmock.h>

#include <mutex>

#include "app/core/DefaultsKeys.h"
#include "app/shell/AppDelegate.h"
#include "app/signin/AzureLoginHandler.h"
#include "devserver/IdentityProvider.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/identity/PublicClientApplication.h"
#include "platform/ui/UIAlertController.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/app/signin/SignInFixture.h"
#include "tests/support/AuthorizeRedirect.h"

namespace tests {
namespace {

namespace keys = tallowmere::defaults_keys;
namespace uitest = platform::ui::testing;
using platform::UserDefaults;
using platform::identity::PublicClientApplication;
using tallowmere::AzureLoginHandler;
using tallowmere::devserver::IdentityProvider;

// Drives the Azure AD button through the app's shared login handler, with the development server
// acting as the Graph endpoint. The sign-in address the app would present is recorded instead of
// opening a browser.
class AzureSignInTest : public SignInTest {
 protected:
  AzureSignInTest() {
    // Graph is the deployment's setting; the tenant's settings come with the environment.
    handler.setGraphEndpoint(server().baseURL());
    // The presenter may run off the test thread, so it writes under the mutex, and readers such as
    // `shownURL` lock the same mutex.
    PublicClientApplication::setPresenter([this](const std::string& url) {
      std::lock_guard lock(mutex);
      authorizeURL = url;
      // What the account and the defaults are when the person is asked to sign in.
      accountWhenAsked = handler.currentAccount().has_value();
      azureUserWhenAsked = UserDefaults::standard().contains(keys::AzureUserName);
    });
  }
  // Removes the presenter and the Graph endpoint from the shared handler so that neither carries
  // into the next test.
  ~AzureSignInTest() override {
    PublicClientApplication::setPresenter(nullptr);
    handler.setGraphEndpoint("");
  }

  // Taps the screen's Azure AD button.
  void tapAzureButton() {
    ASSERT_FALSE(screen->azureLoginView->isHidden());
    // The tap goes to the area's first subview, so the area must hold at least one subview.
    const auto& area = screen->azureLoginView->subviews();
    ASSERT_FALSE(area.empty());
    ASSERT_TRUE(uitest::tap(area.front()));
  }
  std::string shownURL() {
    std::lock_guard lock(mutex);
    return authorizeURL;
  }
  // The person signs in in the browser, which lands on the redirect; the system hands it to
  // the app.
  void signInInBrowser() {
    ASSERT_TRUE(waitFor([this] { return !shownURL().empty(); })) << "the sign-in address";
    EXPECT_TRUE(loaderShown());
    // Following the address plays the browser's part and returns the redirect the identity
    // provider sends back. The app is then opened with it as the system would.
    const auto redirect = followAuthorizeURL(shownURL());
    ASSERT_FALSE(redirect.empty());
    EXPECT_TRUE(tallowmere::AppDelegate::openSignInRedirect(redirect, {}));
  }
  static std::shared_ptr<platform::ui::UIAlertController> alert() {
    return std::dynamic_pointer_cast<platform::ui::UIAlertController>(uitest::topScreen());
  }

  // A reference to the shared handler, so settings made here persist beyond the fixture until the
  // destructor resets them.
  AzureLoginHandler& handler = AzureLoginHandler::shared();
  std::mutex mutex;
  std::string authorizeURL;
  // These start true, so the false checks pass only if the presenter actually ran and saw no
  // account and no stored user name.
  bool accountWhenAsked = true;
  bool azureUserWhenAsked = true;
};

TEST_F(AzureSignInTest, TheButtonSignsInThroughTokenGraphAndServer) {
  ASSERT_TRUE(showLoginScreen());
  // The authority is built from the tenant's settings, which point at this server's login path.
  EXPECT_EQ(handler.authority(), server().baseURL() + "login/tallowmere-demo")
      << "the tenant's settings name this server";
  tapAzureButton();
  signInInBrowser();
  ASSERT_TRUE(waitFor(isHome));
  ASSERT_TRUE(finishServerCalls());

  const auto graph = requestsTo(IdentityProvider::kGraphProfilePath);
  ASSERT_EQ(graph.size(), 1u);
  // The Graph call must carry the token the handler got from the browser flow.
  EXPECT_EQ(graph[0].header("Authorization"), "Bearer " + handler.accessToken());
  const auto sent = requestsTo(kSignInPath);
  ASSERT_EQ(sent.size(), 1u);
  // The server is told the user signed in through Azure AD and is given the principal name that
  // Graph returned.
  EXPECT_EQ((*sent[0].json)["IsAzureAD"], true);
  EXPECT_EQ((*sent[0].json)["UserName"], IdentityProvider::kUserPrincipalName);
  auto& defaults = UserDefaults::standard();
  EXPECT_TRUE(defaults.boolean(keys::IsAzureLogin));
  EXPECT_EQ(defaults.string(keys::AzureUserName), IdentityProvider::kUserPrincipalName);
  EXPECT_FALSE(loaderShown());
}

TEST_F(AzureSignInTest, OfflineTheButtonShowsThatItIsNotAllowed) {
  ASSERT_TRUE(showLoginScreen());
  goOffline();
  tapAzureButton();
  // Runs the queued UI work so that the pop-up exists when it is read.
  uitest::drain();
  const auto popup = failurePopup();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->message, "No Internet");
  EXPECT_EQ(popup->title, "This feature is not allowed in offline.");
  EXPECT_FALSE(loaderShown());
  ASSERT_TRUE(finishServerCalls());
  // Offline, the flow stops before any sign-in address is presented and before any request reaches
  // the server.
  EXPECT_TRUE(shownURL().empty());
  EXPECT_TRUE(requestsTo(kSignInPath).empty());
}

TEST_F(AzureSignInTest, AfterAnOfflineLogoutTheOldAccountIsSignedOutFirst) {
  ASSERT_TRUE(showLoginScreen());
  // Sets up an account left over from an earlier session, together with the offline-logout flag
  // and the old user name.
  handler.setSignedInForTesting("old@tallowmere-demo.example", "old-token");
  auto& defaults = UserDefaults::standard();
  defaults.setBool(keys::OfflineLogout, true);
  defaults.setString(keys::AzureUserName, "old@tallowmere-demo.example");
  tapAzureButton();
  signInInBrowser();
  EXPECT_FALSE(accountWhenAsked);
  EXPECT_FALSE(azureUserWhenAsked);
  ASSERT_TRUE(waitFor(isHome));
  EXPECT_EQ(defaults.string(keys::AzureUserName), IdentityProvider::kUserPrincipalName);
  // The offline-logout flag is removed only after the server accepts the new user.
  EXPECT_FALSE(defaults.contains(keys::OfflineLogout)) << "the server accepted the Azure AD user";
}

TEST_F(AzureSignInTest, AGraphAnswerThatIsNoProfileFailsTheSignIn) {
  ASSERT_TRUE(showLoginScreen());
  // Graph answers 401 with an error body, so no profile, and therefore no user name, comes back.
  server().enqueueAnswer(IdentityProvider::kGraphProfilePath,
                         {401, R"({"error":{"code":"InvalidAuthenticationToken"}})"});
  tapAzureButton();
  signInInBrowser();
  ASSERT_TRUE(waitFor([] { return alert() != nullptr; }));
  EXPECT_EQ(alert()->title(), "Error");
  EXPECT_THAT(alert()->message().value_or(""), ::testing::HasSubstr("status 401"));
  EXPECT_FALSE(loaderShown());
  ASSERT_TRUE(finishServerCalls());
  EXPECT_TRUE(requestsTo(kSignInPath).empty()) << "no empty user name goes to the server";
  EXPECT_FALSE(isHome());
}

TEST_F(AzureSignInTest, AGraphAddressInTheClearGetsNoToken) {
  ASSERT_TRUE(showLoginScreen());
  // A plain-http Graph address is refused before any token is sent to it.
  handler.setGraphEndpoint("http://graph.example.test/");
  tapAzureButton();
  signInInBrowser();
  ASSERT_TRUE(waitFor([] { return alert() != nullptr; }));
  EXPECT_THAT(alert()->message().value_or(""), ::testing::HasSubstr("not an https URL"));
  EXPECT_FALSE(loaderShown());
  ASSERT_TRUE(finishServerCalls());
  EXPECT_TRUE(requestsTo(kSignInPath).empty());
}

TEST_F(AzureSignInTest, WithoutUsableSettingsTheButtonSaysSoInsteadOfWaiting) {
  // An empty client id makes the tenant's settings unusable, so the button reports this instead of
  // waiting on a sign-in that cannot start.
  auto answer = DemoDevServer::dataFile("tenant.json")["adEnvironment"];
  answer["azureConfiguration"]["clientID"] = "";
  server().enqueueAnswer(kEnvironmentPath, {200, answer.dump()});
  ASSERT_TRUE(showLoginScreen());
  tapAzureButton();
  ASSERT_TRUE(waitFor([] { return alert() != nullptr; }));
  EXPECT_EQ(alert()->message(), "Azure AD sign-in is not set up for this tenant.");
  EXPECT_FALSE(loaderShown());
  EXPECT_TRUE(shownURL().empty());
}

TEST_F(AzureSignInTest, OfflineWithoutUsableSettingsTheButtonStillEndsItsWait) {
  auto answer = DemoDevServer::dataFile("tenant.json")["adEnvironment"];
  answer["azureConfiguration"]["clientID"] = "";
  server().enqueueAnswer(kEnvironmentPath, {200, answer.dump()});
  ASSERT_TRUE(showLoginScreen());
  goOffline();
  tapAzureButton();
  ASSERT_TRUE(waitFor([] { return alert() != nullptr; }));
  // When offline and unusable settings both apply, the offline message is the one shown, and the
  // loader still goes away.
  EXPECT_EQ(alert()->message(), "This feature is not allowed in offline.");
  EXPECT_FALSE(loaderShown());
  EXPECT_TRUE(shownURL().empty());
}

}  // namespace
}  // namespace tests
