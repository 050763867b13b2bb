#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform::security {

// Status codes of keystore calls, with the numbers callers of a keychain expect.
using OSStatus = std::int32_t;
inline constexpr OSStatus errSecSuccess = 0;
inline constexpr OSStatus errSecParam = -50;
inline constexpr OSStatus errSecIO = -36;
inline constexpr OSStatus errSecDuplicateItem = -25299;
inline constexpr OSStatus errSecItemNotFound = -25300;
inline constexpr OSStatus errSecDecode = -26275;

enum class ItemClass { internetPassword, genericPassword };

// One stored secret. An item is identified by its class and `server` (the server of an internet
// password, the service of a generic password); at most one item exists per identity.
struct KeystoreItem {
  ItemClass itemClass = ItemClass::internetPassword;
  std::string server;
  std::string account;
  std::vector<std::uint8_t> data;
};

struct KeystoreQuery {
  ItemClass itemClass = ItemClass::internetPassword;
  std::string server;
};

struct KeystoreResult {
  OSStatus status = errSecItemNotFound;
  std::optional<KeystoreItem> item;  // present only with errSecSuccess
};

// Secrets kept on disk only encrypted: the items live in "Keystore/items.sealed" under the app
// home, sealed with libsodium's secretbox; its key lives in "Keystore/keystore.key". Both files
// are 0600 in a 0700 folder and are replaced atomically. Every call reads and writes the files of
// the app home configured at that moment, so a test's fresh home starts empty. Thread-safe, and
// safe for several processes on one home: each change reads and writes under an exclusive lock
// on "Keystore/keystore.lock", each read under a shared one.
class Keystore {
 public:
  static Keystore& shared();

  // The item of that identity, errSecItemNotFound when there is none, errSecDecode when the sealed
  // file can't be opened with the key (damaged, or the key was lost).
  KeystoreResult copyMatching(const KeystoreQuery& query);
  // errSecDuplicateItem when an item of that identity exists already (delete first to replace).
  // A sealed file that can't be opened is replaced by one holding only the new item.
  OSStatus add(const KeystoreItem& item);
  // Replaces the item of that identity, or adds it when there is none, in one step: a reader
  // sees the old item or the new one, never none. errSecIO when it can't be written.
  OSStatus addOrReplace(const KeystoreItem& item);
  // errSecItemNotFound when there was nothing to delete.
  OSStatus deleteMatching(const KeystoreQuery& query);

  static std::filesystem::path folder();

 private:
  Keystore() = default;
  OSStatus write(const KeystoreItem& item, bool replace);

  std::mutex mutex_;
};

}  // namespace platform::security
