/*
 * Tests manager's keychain helpers, which keep one internet-password item holding a user name and
 * password in the platform Keystore under a server URL. A read returns either the credentials or a
 * KeychainError with a kind and status; add and delete return an error value that is empty on
 * success. The server is taken from the service URL at the first operation and kept after that. An
 * earlier service URL is consulted only after an app update.
 */
#include "app/ui/AppWideValues.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/Keystore.h"
#include "tests/app/core/AppStateFixture.h"

namespace {

using tallowmere::KeychainCredentials;
using tallowmere::KeychainError;
using Kind = KeychainError::Kind;

class KeychainTest : public tests::AppStateTest {
 protected:
  // Setting the URL before any keychain call makes kFirstUrl the server that the first operation
  // fixes.
  KeychainTest() { tallowmere::setServiceUrl(kFirstUrl); }

  // On an error this records a failure with the error's description and returns empty credentials,
  // so the comparison that follows fails as well.
  static KeychainCredentials credentials(
      const std::variant<KeychainCredentials, KeychainError>& read) {
    if (const auto* found = std::get_if<KeychainCredentials>(&read)) return *found;
    ADD_FAILURE() << std::get<KeychainError>(read).description();
    return {};
  }
  static std::optional<Kind> failure(const std::variant<KeychainCredentials, KeychainError>& read) {
    if (const auto* error = std::get_if<KeychainError>(&read)) return error->kind;
    return std::nullopt;
  }

  static constexpr const char* kFirstUrl = "https://erp.example.test/api/";
  static constexpr const char* kSecondUrl = "https://erp2.example.test/api/";
};

// A missing item is a noPassword error on read, but deleting it returns no error.
TEST_F(KeychainTest, ReadingNothingFailsAndDeletingNothingSucceeds) {
  EXPECT_EQ(failure(manager.readKeychainItem()), Kind::noPassword);
  EXPECT_FALSE(manager.deleteKeychainItem());
}

// The second add replaces the first item instead of failing or adding another.
TEST_F(KeychainTest, AddingTwiceKeepsOneItemWithTheSecondCredentials) {
  EXPECT_FALSE(manager.addKeychainItem("first", "one"));
  EXPECT_FALSE(manager.addKeychainItem("second", "two"));
  EXPECT_EQ(credentials(manager.readKeychainItem()), (KeychainCredentials{"second", "two"}));
  EXPECT_FALSE(manager.deleteKeychainItem());
  EXPECT_EQ(failure(manager.readKeychainItem()), Kind::noPassword);
}

TEST_F(KeychainTest, NonAsciiCredentialsRoundTrip) {
  ASSERT_FALSE(manager.addKeychainItem("jürgen.müller", "Pässwörd-密码-🔑"));
  EXPECT_EQ(credentials(manager.readKeychainItem()),
            (KeychainCredentials{"jürgen.müller", "Pässwörd-密码-🔑"}));
}

// Once the first add fixes the server, changing the service URL does not move it, and the second
// add writes under kFirstUrl. After the reset the next read fixes kSecondUrl and finds nothing
// there, while "two" is still stored under kFirstUrl.
TEST_F(KeychainTest, TheServerIsFixedAtTheFirstOperationOfTheProcess) {
  ASSERT_FALSE(manager.addKeychainItem("jdoe", "one"));
  tallowmere::setServiceUrl(kSecondUrl);
  EXPECT_EQ(manager.keychainServer(), kFirstUrl);
  EXPECT_EQ(credentials(manager.readKeychainItem()).password, "one");
  ASSERT_FALSE(manager.addKeychainItem("jdoe", "two"));

  // A new process takes the URL of its own first operation.
  manager.resetKeychainServerForTesting();
  EXPECT_EQ(failure(manager.readKeychainItem()), Kind::noPassword);
  EXPECT_EQ(manager.keychainServer(), kSecondUrl);
  const auto underFirst = platform::security::Keystore::shared().copyMatching(
      {platform::security::ItemClass::internetPassword, kFirstUrl});
  ASSERT_TRUE(underFirst.item);
  EXPECT_EQ(std::string(underFirst.item->data.begin(), underFirst.item->data.end()), "two");
}

// The old URL is read once, only when isAppAutoUpdated is set. That read removes the oldServiceUrl
// key, so the next read goes to the new server and finds nothing.
TEST_F(KeychainTest, AfterAnUpdateTheOldServiceUrlIsUsedOnceAndForgotten) {
  ASSERT_FALSE(manager.addKeychainItem("jdoe", "old-pass"));
  manager.resetKeychainServerForTesting();
  tallowmere::setServiceUrl(kSecondUrl);
  auto& defaults = platform::UserDefaults::standard();
  defaults.setString("oldServiceUrl", kFirstUrl);

  // Without the update flag the old URL is not consulted.
  EXPECT_EQ(failure(manager.readKeychainItem()), Kind::noPassword);
  EXPECT_TRUE(defaults.contains("oldServiceUrl"));

  manager.isAppAutoUpdated = true;
  EXPECT_EQ(credentials(manager.readKeychainItem()).password, "old-pass");
  EXPECT_FALSE(defaults.contains("oldServiceUrl"));
  EXPECT_EQ(failure(manager.readKeychainItem()), Kind::noPassword);
}

TEST_F(KeychainTest, DataThatIsNotUtf8IsUnexpected) {
  // Bytes written straight into the Keystore, bypassing addKeychainItem, make the read report
  // unexpectedPasswordData instead of returning text.
  platform::security::Keystore::shared().add(
      {platform::security::ItemClass::internetPassword, kFirstUrl, "jdoe", {0xc3, 0x28, 0xff}});
  EXPECT_EQ(failure(manager.readKeychainItem()), Kind::unexpectedPasswordData);
}

TEST_F(KeychainTest, AnUnreadableKeystoreIsAnUnhandledErrorWithItsStatus) {
  ASSERT_FALSE(manager.addKeychainItem("jdoe", "pass"));
  // Removing the key file makes both read and delete report unhandledError carrying errSecDecode.
  std::filesystem::remove(platform::security::Keystore::folder() / "keystore.key");
  const auto read = manager.readKeychainItem();
  ASSERT_TRUE(std::holds_alternative<KeychainError>(read));
  EXPECT_EQ(std::get<KeychainError>(read),
            (KeychainError{Kind::unhandledError, platform::security::errSecDecode}));
  EXPECT_EQ(manager.deleteKeychainItem(),
            (KeychainError{Kind::unhandledError, platform::security::errSecDecode}));
  // Clearing the session stops at the failed read and goes no further.
  manager.clearUserSession();
  // After that failure a new add still succeeds, and its password can be read back.
  EXPECT_FALSE(manager.addKeychainItem("jdoe", "new"));
  EXPECT_EQ(credentials(manager.readKeychainItem()).password, "new");
}

}  // namespace
