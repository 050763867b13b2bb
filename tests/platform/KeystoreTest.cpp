/*
 * Tests the Keystore through the status codes it returns for each call. It keys items by class and
 * server: `add` refuses a second item with the same key, `addOrReplace` overwrites it, and
 * `deleteMatching` and `copyMatching` find items by class and server alone. Other tests check that
 * nothing under the home holds a secret or account name in clear text, that the folder is 0700 and
 * its files 0600, how a damaged store or lost key is reported, and that writes survive several
 * threads or a second process. The fixture gives each test a fresh TempHome, but every test uses
 * the one `Keystore::shared()` instance.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "platform/foundation/PrivateFiles.h"
#include "platform/security/Keystore.h"
#include "tests/support/TempHome.h"

namespace {

using namespace platform::security;

// Copies the bytes of `text` without changing them, so a UTF-8 literal becomes its encoded bytes.
std::vector<std::uint8_t> utf8(std::string_view text) { return {text.begin(), text.end()}; }

// Builds an internet-password item; the account does not take part in matching, as the duplicate
// test shows.
KeystoreItem password(std::string server, std::string account, std::string_view secret) {
  return {ItemClass::internetPassword, std::move(server), std::move(account), utf8(secret)};
}

// A query names only class and server, so it matches whatever account is stored there.
const KeystoreQuery kServer{ItemClass::internetPassword, "https://erp.example.test/api"};

// Keeps only the permission bits, dropping file type and special bits. If stat fails, the EXPECT
// records it and the zeroed struct gives 0.
unsigned modeOf(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

class KeystoreTest : public ::testing::Test {
 protected:
  // Declared before `keystore`, so the home exists before the shared keystore is first used in a
  // test.
  tests::TempHome home;
  Keystore& keystore = Keystore::shared();
};

TEST_F(KeystoreTest, MissingItemAndDeletingNothingReportItemNotFound) {
  const auto result = keystore.copyMatching(kServer);
  // A lookup in an empty store reports errSecItemNotFound, and the item is empty.
  EXPECT_EQ(result.status, errSecItemNotFound);
  EXPECT_FALSE(result.item);
  EXPECT_EQ(keystore.deleteMatching(kServer), errSecItemNotFound);
}

TEST_F(KeystoreTest, SecondAddOfSameIdentityIsRefusedAndDeleteThenAddReplaces) {
  ASSERT_EQ(keystore.add(password(kServer.server, "first", "one")), errSecSuccess);
  // A different account does not make a new identity; class plus server already exists, so
  // errSecDuplicateItem is returned.
  EXPECT_EQ(keystore.add(password(kServer.server, "second", "two")), errSecDuplicateItem);
  ASSERT_EQ(keystore.deleteMatching(kServer), errSecSuccess);
  ASSERT_EQ(keystore.add(password(kServer.server, "second", "two")), errSecSuccess);

  const auto result = keystore.copyMatching(kServer);
  ASSERT_EQ(result.status, errSecSuccess);
  EXPECT_EQ(result.item->account, "second");
  EXPECT_EQ(result.item->data, utf8("two"));
}

TEST_F(KeystoreTest, ItemsAreKeyedByClassAndServer) {
  ASSERT_EQ(keystore.add(password("https://old.example.test", "old", "o")), errSecSuccess);
  ASSERT_EQ(keystore.add(password(kServer.server, "new", "n")), errSecSuccess);
  ASSERT_EQ(keystore.add({ItemClass::genericPassword, kServer.server, "", utf8("token")}),
            errSecSuccess);

  // Deletes only the internet password at kServer.server. Neither the one at another server nor
  // the generic password with the same server string is removed.
  ASSERT_EQ(keystore.deleteMatching(kServer), errSecSuccess);
  EXPECT_EQ(keystore.copyMatching(kServer).status, errSecItemNotFound);
  EXPECT_EQ(keystore.copyMatching({ItemClass::internetPassword, "https://old.example.test"})
                .item->account,
            "old");
  EXPECT_EQ(keystore.copyMatching({ItemClass::genericPassword, kServer.server}).item->data,
            utf8("token"));
}

TEST_F(KeystoreTest, NonAsciiSecretsAndBinaryDataRoundTrip) {
  const std::string secret = "pässwörd-密码-🔑";
  ASSERT_EQ(keystore.add(password(kServer.server, "jürgen", secret)), errSecSuccess);
  // Zero and 255 bytes check that data is kept as raw bytes, not as a C string.
  const KeystoreItem binary{ItemClass::genericPassword, "blob", "", {0, 255, 10, 0, 1}};
  ASSERT_EQ(keystore.add(binary), errSecSuccess);

  EXPECT_EQ(keystore.copyMatching(kServer).item->account, "jürgen");
  EXPECT_EQ(keystore.copyMatching(kServer).item->data, utf8(secret));
  EXPECT_EQ(keystore.copyMatching({ItemClass::genericPassword, "blob"}).item->data, binary.data);
}

TEST_F(KeystoreTest, NothingOnDiskHoldsTheSecretsInClearAndModesArePrivate) {
  const std::string secret = "CorrectHorseBatteryStaple";
  const std::string token = "eyJhbGciOiJIUzI1NiJ9.c2VjcmV0LXRva2Vu.sig";
  ASSERT_EQ(keystore.add(password(kServer.server, "tech01", secret)), errSecSuccess);
  ASSERT_EQ(keystore.add({ItemClass::genericPassword, "appJwtToken", "", utf8(token)}),
            errSecSuccess);

  EXPECT_EQ(modeOf(Keystore::folder()), 0700u);
  // Scans every regular file under the home, wherever it lies, for the secret, the token and the
  // account name.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home.path())) {
    if (!entry.is_regular_file()) continue;
    const auto content = platform::readWholeFile(entry.path()).value_or("");
    EXPECT_EQ(content.find(secret), std::string::npos) << entry.path();
    EXPECT_EQ(content.find(token), std::string::npos) << entry.path();
    EXPECT_EQ(content.find("tech01"), std::string::npos) << entry.path();
    // Only files directly in the keystore folder must be owner-only.
    if (entry.path().parent_path() == Keystore::folder()) {
      EXPECT_EQ(modeOf(entry.path()), 0600u) << entry.path();
    }
  }
  // The key and the sealed items live in separate files, which the damage test uses to lose one
  // without the other.
  EXPECT_TRUE(std::filesystem::exists(Keystore::folder() / "keystore.key"));
  EXPECT_TRUE(std::filesystem::exists(Keystore::folder() / "items.sealed"));
}

TEST_F(KeystoreTest, AFolderMadeLooserIsTightenedOnTheNextWrite) {
  std::filesystem::create_directories(Keystore::folder());
  ::chmod(Keystore::folder().c_str(), 0755);
  ASSERT_EQ(keystore.add(password(kServer.server, "a", "b")), errSecSuccess);
  EXPECT_EQ(modeOf(Keystore::folder()), 0700u);
}

TEST_F(KeystoreTest, DamagedStoreOrLostKeyReportsDecodeAndANewAddStartsAfresh) {
  struct Damage {
    const char* name;
    std::function<void()> apply;
  };
  const std::vector<Damage> damages = {
      {"flipped byte",
       [] {
         // Dereferences the read result, which has a value because the add just before it wrote
         // the file.
         auto sealed = *platform::readWholeFile(Keystore::folder() / "items.sealed");
         // XOR with 0x01 flips the lowest bit of the last byte, so the file keeps its length but
         // no longer checks out.
         sealed.back() = static_cast<char>(sealed.back() ^ 0x01);
         // writeFileAtomically gives an empty error on success, hence ASSERT_FALSE.
         ASSERT_FALSE(platform::writeFileAtomically(Keystore::folder() / "items.sealed", sealed));
       }},
      {"lost key", [] { std::filesystem::remove(Keystore::folder() / "keystore.key"); }},
      {"truncated",
       [] {
         ASSERT_FALSE(platform::writeFileAtomically(Keystore::folder() / "items.sealed", "TM"));
       }},
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.name);
    // Starts each case with no folder, so a new key and store are made by the add below.
    std::filesystem::remove_all(Keystore::folder());
    ASSERT_EQ(keystore.add(password(kServer.server, "a", "b")), errSecSuccess);
    damage.apply();

    // Damage gives errSecDecode for both read and delete, not errSecItemNotFound, so callers can
    // tell the two apart.
    EXPECT_EQ(keystore.copyMatching(kServer).status, errSecDecode);
    EXPECT_EQ(keystore.deleteMatching(kServer), errSecDecode);
    // A new add still succeeds after damage and starts a fresh store that the next read can open.
    ASSERT_EQ(keystore.add(password(kServer.server, "c", "d")), errSecSuccess);
    EXPECT_EQ(keystore.copyMatching(kServer).item->account, "c");
  }
}

TEST_F(KeystoreTest, ConcurrentAddsOfDistinctItemsAreAllKept) {
  std::vector<std::thread> threads;
  // Eight threads add distinct servers at once; each must be found afterwards, so no write
  // overwrites another's.
  for (int i = 0; i < 8; ++i) {
    threads.emplace_back([this, i] {
      EXPECT_EQ(keystore.add(password("server-" + std::to_string(i), "u", "p")), errSecSuccess);
    });
  }
  for (auto& thread : threads) thread.join();
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(
        keystore.copyMatching({ItemClass::internetPassword, "server-" + std::to_string(i)}).status,
        errSecSuccess);
  }
}

TEST_F(KeystoreTest, AddOrReplaceAddsOnceThenReplacesInPlace) {
  ASSERT_EQ(keystore.addOrReplace(password(kServer.server, "a", "first")), errSecSuccess);
  ASSERT_EQ(keystore.addOrReplace(password(kServer.server, "b", "second")), errSecSuccess);
  const auto found = keystore.copyMatching(kServer);
  ASSERT_EQ(found.status, errSecSuccess);
  EXPECT_EQ(found.item->account, "b");
  EXPECT_EQ(found.item->data, utf8("second"));
  EXPECT_EQ(keystore.add(password(kServer.server, "c", "third")), errSecDuplicateItem);
}

TEST_F(KeystoreTest, AKeystoreThatCannotBeWrittenSaysSo) {
  std::filesystem::remove_all(Keystore::folder());
  // A regular file stands where the folder should be, so no folder can be made there.
  std::ofstream(Keystore::folder()) << "in the way";
  EXPECT_EQ(keystore.add(password(kServer.server, "a", "b")), errSecIO);
  EXPECT_EQ(keystore.addOrReplace(password(kServer.server, "a", "b")), errSecIO);
  EXPECT_EQ(keystore.deleteMatching(kServer), errSecIO);
  // Reading in this state gives errSecItemNotFound rather than errSecIO.
  EXPECT_EQ(keystore.copyMatching(kServer).status, errSecItemNotFound);
}

// Two processes on one home, each rewriting its own item: neither loses the other's.
TEST_F(KeystoreTest, TwoProcessesChangingItemsLoseNeither) {
  // Each process writes rounds 0 to 59 in turn, so the last value stored is "59".
  constexpr int kRounds = 60;
  const auto rewrite = [this](const std::string& server) {
    for (int round = 0; round < kRounds; ++round) {
      if (keystore.addOrReplace(password(server, "u", std::to_string(round))) != errSecSuccess) {
        return false;
      }
    }
    return true;
  };
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit, which skips the gtest teardown and static destructors it
  // inherited through fork; its exit status carries whether every write succeeded.
  if (child == 0) ::_exit(rewrite("child") ? 0 : 1);
  const bool parentWrote = rewrite("parent");
  int status = 0;
  // Reaps the child before checking, so its last write has finished.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(parentWrote);
  for (const char* server : {"parent", "child"}) {
    const auto found = keystore.copyMatching({ItemClass::internetPassword, server});
    ASSERT_EQ(found.status, errSecSuccess) << server;
    // Each process's item holds its own final round, so neither rewrite wiped out the other's
    // item.
    EXPECT_EQ(found.item->data, utf8(std::to_string(kRounds - 1))) << server;
  }
}

}  // namespace
