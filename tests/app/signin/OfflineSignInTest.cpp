// Signing in offline against the credentials kept in the keychain.
#include "app/core/DefaultsKeys.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/testing/UITesting.h"
#include "tests/app/signin/SignInFixture.h"

namespace tests {
namespace {

namespace keys = tallowmere::defaults_keys;
namespace uitest = platform::ui::testing;

class OfflineSignInTest : public SignInTest {
 protected:
  // A password user who signed out while offline: the keychain keeps the credentials.
  void keepOfflineUser(bool withKeychain) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.setInteger(keys::OfflineUserId, 1001);
    defaults.setBool(keys::OfflineLogout, true);
    if (withKeychain) {
      // ASSERT_FALSE passes only when addKeychainItem returns a falsy value. Because it sits in a
      // void helper, a failed assertion returns from this helper alone, and the calling test goes
      // on running.
      ASSERT_FALSE(manager.addKeychainItem("jmorgan", "Harvest-Demo-24"));
    }
  }
};

// The keychain holds the same pair that is typed. Offline, that match leads home with no sign-in
// request. It clears OfflineLogout but leaves OfflineUserId in place.
TEST_F(OfflineSignInTest, MatchingCredentialsGoHomeWithoutARequest) {
  keepOfflineUser(true);
  ASSERT_TRUE(showLoginScreen());
  // The network goes down after the screen is up and before the tap, so the credentials are
  // checked while there is no connection.
  goOffline();
  typeAndSignIn("jmorgan", "Harvest-Demo-24");
  ASSERT_TRUE(waitFor(isHome));
  EXPECT_TRUE(requestsTo(kSignInPath).empty());
  EXPECT_FALSE(platform::UserDefaults::standard().boolean(keys::OfflineLogout));
  EXPECT_TRUE(platform::UserDefaults::standard().holdsInteger(keys::OfflineUserId))
      << "offline, home keeps the offline user";
}

TEST_F(OfflineSignInTest, CredentialsAreComparedExactly) {
  // Each pair differs from the stored one in a single respect: the name's letter case, the
  // password's letter case, or a trailing space in the name. All three must fail, so the match is
  // both case- and whitespace-sensitive.
  for (const auto& [userName, password] :
       std::vector<std::pair<std::string, std::string>>{{"JMorgan", "Harvest-Demo-24"},
                                                        {"jmorgan", "harvest-demo-24"},
                                                        {"jmorgan ", "Harvest-Demo-24"}}) {
    SCOPED_TRACE(userName + " / " + password);
    // Each pass writes the offline defaults and the keychain item again, because the previous pass
    // ended back online.
    keepOfflineUser(true);
    ASSERT_TRUE(showLoginScreen());
    goOffline();
    typeAndSignIn(userName, password);
    ASSERT_TRUE(waitFor([] { return failurePopup().has_value(); }))
        << "a mismatch goes online, where there is no network";
    EXPECT_EQ(failurePopup()->title, "No Internet");
    EXPECT_FALSE(isHome());
    EXPECT_TRUE(requestsTo(kSignInPath).empty());
    EXPECT_TRUE(platform::UserDefaults::standard().boolean(keys::OfflineLogout))
        << "a failed sign-in leaves the offline sign-out in force";
    // The pop-up is closed, then both the fixture's online flag and the manager's connection are
    // set back. This returns the test to its starting state, so the next pass's goOffline makes
    // the same change again.
    ASSERT_TRUE(closeFailurePopup());
    *online = true;
    manager.setConnected(true);
  }
}

// The network stays up and forced offline mode is on. A password that does not match the keychain
// still reaches the server once, and the server's own texts are shown.
TEST_F(OfflineSignInTest, AWrongPasswordInOfflineModeIsToldAsTheServerSaysAndTheSignOutHolds) {
  keepOfflineUser(true);
  auto& defaults = platform::UserDefaults::standard();
  // Offline mode switched on by the user, the network still there.
  defaults.setBool(keys::IsForceOfflineModeActive, true);
  ASSERT_TRUE(showLoginScreen());
  typeAndSignIn("jmorgan", "wrong");
  ASSERT_TRUE(waitFor([] { return failurePopup().has_value(); }));
  EXPECT_EQ(requestsTo(kSignInPath).size(), 1u);
  EXPECT_EQ(failurePopup()->title, "Error");
  EXPECT_EQ(failurePopup()->message, "Invalid Username or Password");
  EXPECT_FALSE(isHome());
  EXPECT_TRUE(defaults.boolean(keys::OfflineLogout))
      << "nobody signed in: a restart must not go home";
}

// With the offline defaults set but no keychain item, an offline tap leads nowhere: no pop-up, no
// loader, no home screen and no request.
TEST_F(OfflineSignInTest, WithoutStoredCredentialsNothingHappens) {
  keepOfflineUser(false);
  ASSERT_TRUE(showLoginScreen());
  goOffline();
  typeAndSignIn("jmorgan", "Harvest-Demo-24");
  // Offline, whatever the tap starts runs on the main queue (a mismatch's "No Internet" too).
  uitest::drain();
  // There is no state to wait for here, so the checks run only after drain, not with waitFor.
  EXPECT_FALSE(failurePopup());
  EXPECT_FALSE(loaderShown());
  EXPECT_FALSE(isHome());
  EXPECT_TRUE(requestsTo(kSignInPath).empty());
}

// A keychain item exists, but no offline user id or offline sign-out flag is set. Even with forced
// offline mode on, the server is asked once and the user reaches home.
TEST_F(OfflineSignInTest, WithoutAnOfflineUserTheOnlinePathRuns) {
  ASSERT_FALSE(manager.addKeychainItem("jmorgan", "Harvest-Demo-24"));
  ASSERT_TRUE(showLoginScreen());
  // Offline mode switched on by the user, the network still there.
  platform::UserDefaults::standard().setBool(keys::IsForceOfflineModeActive, true);
  typeAndSignIn("jmorgan", "Harvest-Demo-24");
  ASSERT_TRUE(waitFor(isHome));
  EXPECT_EQ(requestsTo(kSignInPath).size(), 1u);
}

TEST_F(OfflineSignInTest, SigningOutOfflineThenInAgain) {
  // Online first: the keychain keeps what was typed.
  ASSERT_TRUE(showLoginScreen());
  typeAndSignIn("jmorgan", "Harvest-Demo-24");
  ASSERT_TRUE(waitFor(isHome));
  ASSERT_TRUE(finishServerCalls()) << "home's start-up calls end";
  // The network drops while signed in (the listener keeps the user), then the user signs out.
  goOffline();
  // 1001 is the userId that the first, online sign-in saved for jmorgan.
  platform::UserDefaults::standard().setInteger(keys::OfflineUserId, 1001);
  // The test waits until a window exists and home is no longer shown; only then is the sign-in
  // screen read from it.
  manager.logout(false);
  ASSERT_TRUE(waitFor([this] {
    const auto window = manager.window.get();
    return window && !isHome();
  }));
  ASSERT_TRUE(finishServerCalls());
  // screen is cleared and then set to the top controller of the window's navigation root. This way
  // the second typeAndSignIn acts on the screen shown after sign-out, not on the one from the
  // first sign-in.
  screen = nullptr;
  const auto window = manager.window.get();
  ASSERT_TRUE(window);
  auto navigation =
      std::dynamic_pointer_cast<platform::ui::UINavigationController>(window->rootViewController());
  ASSERT_TRUE(navigation);
  screen =
      std::dynamic_pointer_cast<tallowmere::LoginViewController>(navigation->topViewController());
  ASSERT_TRUE(screen) << "sign-out leads to the sign-in screen";
  typeAndSignIn("jmorgan", "Harvest-Demo-24");
  ASSERT_TRUE(waitFor(isHome));
  // The second sign-in ran offline, checked against the keychain item that the first sign-in left
  // behind.
  EXPECT_EQ(requestsTo(kSignInPath).size(), 1u) << "only the first sign-in asked the server";
}

}  // namespace
}  // namespace tests
