/*
 * Tests how the app manager reads the stored device token and sends it along with the user's
 * details. The sender is replaced, so the parameters of each request are collected instead of
 * being sent out. The request is built later on the main queue, so tests call settle before
 * looking. refreshNotificationAuthorization reads the notification permission. With a token
 * stored, it decides whether to send and how to set pushNotificationEnabled; with no token, it
 * asks for permission and registers for remote notifications.
 */
#include "app/ui/AppWideValues.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/notifications/RemoteNotifications.h"
#include "platform/notifications/UserNotificationCenter.h"
#include "tests/app/core/AppStateFixture.h"

namespace {

using platform::notifications::AuthorizationStatus;
using platform::notifications::RemoteNotifications;
using platform::notifications::UserNotificationCenter;

class DeviceTokenTest : public tests::AppStateTest {
 protected:
  DeviceTokenTest() {
    manager.setDeviceTokenSender(
        [this](const nlohmann::json& parameters) { sent.push_back(parameters); });
  }
  void storeToken(const std::string& token) {
    platform::UserDefaults::standard().setString("DeviceToken", token);
  }
  // Here, signing in means only storing the UserId default.
  void signIn() { platform::UserDefaults::standard().setInteger("UserId", 4711); }

  std::vector<nlohmann::json> sent;
};

TEST_F(DeviceTokenTest, TheTokenIsTextUnderDeviceToken) {
  EXPECT_FALSE(manager.deviceToken());
  // A token stored as a number is not taken as a token; only text counts.
  platform::UserDefaults::standard().setInteger("DeviceToken", 42);
  EXPECT_FALSE(manager.deviceToken());
  storeToken("a1b2");
  EXPECT_EQ(manager.deviceToken(), "a1b2");
}

TEST_F(DeviceTokenTest, NothingIsSentWithoutAToken) {
  manager.sendDeviceTokenToServer();
  // An empty string counts as no token.
  storeToken("");
  manager.sendDeviceTokenToServer();
  settle();
  EXPECT_TRUE(sent.empty());
}

TEST_F(DeviceTokenTest, TheRequestCarriesTheStoredUserAndToken) {
  tallowmere::setTenantCode("ACME");
  storeToken("a1b2c3");
  manager.saveUser(tests::sampleUser(), std::nullopt, "");
  manager.sendDeviceTokenToServer();
  EXPECT_TRUE(sent.empty()) << "built on the main queue, later";
  settle();
  ASSERT_EQ(sent.size(), 1u);
  // UserId 4711 from the sample user is sent as text, and DeviceType is always ios.
  EXPECT_EQ(sent[0], (nlohmann::json{{"TenantCode", "ACME"},
                                     {"UserId", "4711"},
                                     {"EmployeeCode", "EMP-17"},
                                     {"DeviceToken", "a1b2c3"},
                                     {"DeviceType", "ios"}}));

  manager.clearUserSession();
  manager.sendDeviceTokenToServer();
  settle();
  ASSERT_EQ(sent.size(), 2u);
  // After sign-out the request still goes out, with UserId 0.
  EXPECT_EQ(sent[1]["UserId"], "0");
}

TEST_F(DeviceTokenTest, AGrantedPermissionSendsTheTokenOncePerProcess) {
  storeToken("a1b2c3");
  signIn();
  UserNotificationCenter::current().setAuthorizationStatus(AuthorizationStatus::authorized);
  manager.refreshNotificationAuthorization();
  settle();
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_TRUE(manager.pushNotificationEnabled);

  // A second grant in the same process sends nothing more.
  manager.refreshNotificationAuthorization();
  settle();
  EXPECT_EQ(sent.size(), 1u);

  // Denied, then granted again: sent again.
  UserNotificationCenter::current().setAuthorizationStatus(AuthorizationStatus::denied);
  manager.refreshNotificationAuthorization();
  settle();
  EXPECT_FALSE(manager.pushNotificationEnabled);
  // Provisional counts as granted, so after a denial the token is sent again.
  UserNotificationCenter::current().setAuthorizationStatus(AuthorizationStatus::provisional);
  manager.refreshNotificationAuthorization();
  settle();
  EXPECT_EQ(sent.size(), 2u);
}

TEST_F(DeviceTokenTest, PermissionStatesWithAStoredToken) {
  struct Case {
    AuthorizationStatus status;
    bool signedIn;
    bool sends;
    bool enabledAfter;
  };
  // Granted while signed out sends nothing but still enables push; denied disables push; not
  // determined and ephemeral neither send nor disable.
  const std::vector<Case> cases = {
      {AuthorizationStatus::authorized, false, false, true},
      {AuthorizationStatus::denied, true, false, false},
      {AuthorizationStatus::notDetermined, true, false, true},
      {AuthorizationStatus::ephemeral, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.status));
    // Defaults are wiped so that each case starts with only its own token and sign-in.
    platform::UserDefaults::standard().removePersistentDomain();
    storeToken("a1b2c3");
    if (c.signedIn) signIn();
    sent.clear();
    // Starting from enabled shows which states turn push off.
    manager.pushNotificationEnabled = true;
    UserNotificationCenter::current().setAuthorizationStatus(c.status);
    manager.refreshNotificationAuthorization();
    settle();
    EXPECT_EQ(!sent.empty(), c.sends);
    EXPECT_EQ(manager.pushNotificationEnabled, c.enabledAfter);
  }
}

TEST_F(DeviceTokenTest, WithoutATokenItAsksAndRegistersUnlessTheRequestFails) {
  auto& remote = RemoteNotifications::shared();
  const int before = remote.registrationCount();
  // A failed permission request must not register; a refused request still registers. Neither case
  // sends, since no token is stored.
  UserNotificationCenter::current().failNextAuthorizationRequestForTesting({"unavailable"});
  manager.refreshNotificationAuthorization();
  settle();
  EXPECT_EQ(remote.registrationCount(), before);

  UserNotificationCenter::current().setAnswerToRequest(false);
  manager.refreshNotificationAuthorization();
  settle();
  EXPECT_EQ(remote.registrationCount(), before + 1) << "registers whether or not granted";
  EXPECT_TRUE(sent.empty());
}

}  // namespace
