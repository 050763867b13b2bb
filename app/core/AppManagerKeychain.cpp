/*
 * Keeps one internet-password keychain item that holds the user's account and password, keyed by a
 * server string. The server is resolved once from `serviceUrl()` and cached in `keychainServer_`
 * until the testing reset clears it. Read, add and delete all find the item through the same
 * server-based query; after an auto-update, a read looks under the old service URL once.
 */
#include "app/core/AppManager.h"
#include "app/core/DefaultsKeys.h"
#include "app/ui/AppWideValues.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Utf8.h"
#include "platform/security/Keystore.h"

namespace tallowmere {
namespace {

using namespace platform::security;

// The query that read, delete and add share: the internet-password class plus the server.
KeystoreQuery itemOn(const std::string& server) { return {ItemClass::internetPassword, server}; }

}  // namespace

std::string KeychainError::description() const {
  switch (kind) {
    case Kind::noPassword:
      return "KeychainError.noPassword";
    case Kind::unexpectedPasswordData:
      return "KeychainError.unexpectedPasswordData";
    case Kind::unhandledError:
      break;
  }
  // Only the unhandled case carries its keystore status into the text.
  return "KeychainError.unhandledError(status: " + std::to_string(status) + ")";
}

std::string AppManager::keychainServer() {
  // The first call caches `serviceUrl()`; later changes to the service URL go unseen until the
  // cache is reset.
  return keychainServer_.with([](std::optional<std::string>& server) {
    if (!server) server = serviceUrl();
    return *server;
  });
}

void AppManager::resetKeychainServerForTesting() { keychainServer_.set(std::nullopt); }

std::variant<KeychainCredentials, KeychainError> AppManager::readKeychainItem() {
  std::string server = keychainServer();
  auto& defaults = platform::UserDefaults::standard();
  // After an update changed the service URL, the credentials are found once under the old one.
  if (isAppAutoUpdated) {
    // The old URL is removed right after being taken, so only this one read uses it; delete and
    // add still use the cached current server.
    if (auto old = defaults.string(defaults_keys::OldServiceUrl)) {
      server = *old;
      defaults.remove(defaults_keys::OldServiceUrl);
      defaults.synchronize();
    }
  }
  const auto found = Keystore::shared().copyMatching(itemOn(server));
  // A missing item maps to `noPassword`; any other non-success status is kept in `unhandledError`.
  if (found.status == errSecItemNotFound) return KeychainError{KeychainError::Kind::noPassword};
  if (found.status != errSecSuccess)
    return KeychainError{KeychainError::Kind::unhandledError, found.status};
  std::string password(found.item->data.begin(), found.item->data.end());
  // Any password bytes that `repairedUtf8` would alter are rejected as unexpected data instead of
  // being returned.
  if (platform::net::repairedUtf8(password) != password)
    return KeychainError{KeychainError::Kind::unexpectedPasswordData};
  return KeychainCredentials{found.item->account, std::move(password)};
}

std::optional<KeychainError> AppManager::deleteKeychainItem() {
  const OSStatus status = Keystore::shared().deleteMatching(itemOn(keychainServer()));
  // Deleting an item that does not exist counts as success.
  if (status == errSecSuccess || status == errSecItemNotFound) return std::nullopt;
  return KeychainError{KeychainError::Kind::unhandledError, status};
}

std::optional<KeychainError> AppManager::addKeychainItem(const std::string& account,
                                                         const std::string& password) {
  // The stored item holds the password's bytes together with the account, under the current
  // server.
  const OSStatus status = Keystore::shared().addOrReplace(
      {ItemClass::internetPassword, keychainServer(), account, {password.begin(), password.end()}});
  if (status == errSecSuccess) return std::nullopt;
  return KeychainError{KeychainError::Kind::unhandledError, status};
}

}  // namespace tallowmere
