/*
 * Keeps keychain-style items as one JSON array, sealed in a file under the app home. Each public
 * call first takes the in-process mutex and then the cross-process file lock: shared for
 * copyMatching, exclusive for write and deleteMatching. It loads the whole list through
 * SealedFile, and a change writes the whole list back through storeItems. Items are matched on
 * class and server only, so account and data never take part in finding one.
 */
#include "platform/security/Keystore.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <nlohmann/json.hpp>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Base64.h"
#include "platform/foundation/FileLock.h"
#include "platform/security/SealedFile.h"

namespace platform::security {
namespace {

using Items = std::vector<KeystoreItem>;

const char* className(ItemClass itemClass) {
  return itemClass == ItemClass::internetPassword ? "internetPassword" : "genericPassword";
}

std::optional<ItemClass> classNamed(const std::string& name) {
  if (name == className(ItemClass::internetPassword)) return ItemClass::internetPassword;
  if (name == className(ItemClass::genericPassword)) return ItemClass::genericPassword;
  return std::nullopt;
}

bool matches(const KeystoreItem& item, const KeystoreQuery& query) {
  return item.itemClass == query.itemClass && item.server == query.server;
}

std::string encode(const Items& items) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& item : items) {
    // Each item becomes an object with class, server, account and data keys, the data in Base64 so
    // arbitrary bytes survive as JSON text.
    list.push_back({{"class", className(item.itemClass)},
                    {"server", item.server},
                    {"account", item.account},
                    {"data", base64Encode(item.data)}});
  }
  return list.dump();
}

std::optional<Items> decode(const std::string& text) {
  // Parsing with exceptions off gives a discarded value for malformed text, which is not an array,
  // so bad JSON returns nothing instead of throwing.
  const auto list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) return std::nullopt;
  Items items;
  // An entry with an unknown class, undecodable data, or a non-string server or account rejects
  // the whole list instead of being skipped.
  for (const auto& entry : list) {
    if (!entry.is_object()) return std::nullopt;
    const auto itemClass = classNamed(entry.value("class", std::string()));
    auto data = base64Decode(entry.value("data", std::string()));
    if (!itemClass || !data || !entry.value("server", nlohmann::json()).is_string() ||
        !entry.value("account", nlohmann::json()).is_string())
      return std::nullopt;
    items.push_back({*itemClass, entry["server"].get<std::string>(),
                     entry["account"].get<std::string>(), std::move(*data)});
  }
  return items;
}

// The folder with mode 0700, whatever made it before.
bool preparePrivateFolder(const std::filesystem::path& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat info {};
  // lstat does not follow links, so a symbolic link in the folder's place fails here instead of
  // being used as the folder.
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  // Only the permission bits are compared: a folder left at 0755, for example, is changed to 0700,
  // and false comes back only when that change fails.
  return (info.st_mode & 0777) == 0700 || ::chmod(folder.c_str(), 0700) == 0;
}

// The keystore's lock across processes: shared to read, exclusive to change. Reading needs it
// too, since a first write makes the key before the sealed file.
FileLock lockKeystore(FileLock::Mode mode) {
  const auto folder = Keystore::folder();
  // Only an exclusive lock prepares the folder, so a read never creates or changes it.
  if (mode == FileLock::Mode::exclusive) preparePrivateFolder(folder);
  return FileLock(folder / "keystore.lock", mode);
}

SealedFile sealedFile() {
  const auto folder = Keystore::folder();
  return SealedFile(folder / "items.sealed", folder / "keystore.key");
}

// The stored items: empty when there is no file yet; nothing when the file can't be opened.
std::optional<Items> loadItems(OSStatus& status) {
  std::string plain;
  // Any status other than missing or ok, such as unreadable, is reported as errSecDecode through
  // the out-parameter.
  switch (sealedFile().open(plain)) {
    case SealedFile::Status::missing:
      return Items{};
    case SealedFile::Status::ok:
      break;
    default:
      status = errSecDecode;
      return std::nullopt;
  }
  auto items = decode(plain);
  // The decrypted JSON is wiped right after parsing, whether or not parsing succeeded.
  wipe(plain);
  if (!items) status = errSecDecode;
  return items;
}

OSStatus storeItems(const Items& items) {
  if (!preparePrivateFolder(Keystore::folder())) return errSecIO;
  std::string plain = encode(items);
  const auto result = sealedFile().seal(plain);
  wipe(plain);
  return result == SealedFile::Status::ok ? errSecSuccess : errSecIO;
}

}  // namespace

Keystore& Keystore::shared() {
  static Keystore keystore;
  return keystore;
}

// Computed on each call, so a new app home root moves the keystore with it.
std::filesystem::path Keystore::folder() { return AppHome::shared().root() / "Keystore"; }

KeystoreResult Keystore::copyMatching(const KeystoreQuery& query) {
  std::lock_guard lock(mutex_);
  // Without a folder to lock in there is nothing to read either.
  const FileLock shared = lockKeystore(FileLock::Mode::shared);
  OSStatus status = errSecSuccess;
  const auto items = loadItems(status);
  if (!items) return {status, std::nullopt};
  const auto found = std::find_if(items->begin(), items->end(),
                                  [&](const KeystoreItem& item) { return matches(item, query); });
  if (found == items->end()) return {errSecItemNotFound, std::nullopt};
  return {errSecSuccess, *found};
}

OSStatus Keystore::add(const KeystoreItem& item) { return write(item, /*replace=*/false); }

OSStatus Keystore::addOrReplace(const KeystoreItem& item) { return write(item, /*replace=*/true); }

OSStatus Keystore::write(const KeystoreItem& item, bool replace) {
  std::lock_guard lock(mutex_);
  const FileLock exclusive = lockKeystore(FileLock::Mode::exclusive);
  if (!exclusive.held()) return errSecIO;
  // Read again under the lock: another process may have changed the file since.
  OSStatus status = errSecSuccess;
  // An unreadable store can't be repaired; a new one with this item keeps the app usable.
  Items items = loadItems(status).value_or(Items{});
  // The identity comes from the new item, so replacing an existing internetPassword for one server
  // overwrites its account and data in place, keeping its position in the list.
  const KeystoreQuery identity{item.itemClass, item.server};
  const auto same = [&](const KeystoreItem& stored) { return matches(stored, identity); };
  const auto found = std::find_if(items.begin(), items.end(), same);
  if (found != items.end() && !replace) return errSecDuplicateItem;
  if (found != items.end()) {
    *found = item;
  } else {
    items.push_back(item);
  }
  return storeItems(items);
}

OSStatus Keystore::deleteMatching(const KeystoreQuery& query) {
  std::lock_guard lock(mutex_);
  const FileLock exclusive = lockKeystore(FileLock::Mode::exclusive);
  if (!exclusive.held()) return errSecIO;
  OSStatus status = errSecSuccess;
  auto items = loadItems(status);
  if (!items) return status;
  // Every item of that identity is removed; when none matched, the file is left unwritten.
  const auto removed = std::erase_if(*items, [&](const auto& i) { return matches(i, query); });
  if (removed == 0) return errSecItemNotFound;
  return storeItems(*items);
}

}  // namespace platform::security
