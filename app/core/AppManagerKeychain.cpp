#include "app/core/AppManager.h"
#include "app/core/DefaultsKeys.h"
#include "app/ui/AppWideValues.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/security/Keystore.h"

namespace tallowmere {
namespace {

using namespace platform::security;

bool isValidUtf8(const std::vector<std::uint8_t>& bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::uint8_t lead = bytes[i];
    std::size_t length = 0;
    std::uint32_t point = 0;
    if (lead < 0x80) {
      length = 1;
      point = lead;
    } else if ((lead & 0xe0) == 0xc0) {
      length = 2;
      point = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
      length = 3;
      point = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
      length = 4;
      point = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((bytes[i + k] & 0xc0) != 0x80) return false;
      point = (point << 6) | (bytes[i + k] & 0x3f);
    }
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || point > 0x10ffff || (point >= 0xd800 && point <= 0xdfff))
      return false;
    i += length;
  }
  return true;
}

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
  return "KeychainError.unhandledError(status: " + std::to_string(status) + ")";
}

std::string AppManager::keychainServer() {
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
    if (auto old = defaults.string(defaults_keys::OldServiceUrl)) {
      server = *old;
      defaults.remove(defaults_keys::OldServiceUrl);
      defaults.synchronize();
    }
  }
  const auto found = Keystore::shared().copyMatching(itemOn(server));
  if (found.status == errSecItemNotFound) return KeychainError{KeychainError::Kind::noPassword};
  if (found.status != errSecSuccess)
    return KeychainError{KeychainError::Kind::unhandledError, found.status};
  if (!isValidUtf8(found.item->data))
    return KeychainError{KeychainError::Kind::unexpectedPasswordData};
  return KeychainCredentials{found.item->account,
                             std::string(found.item->data.begin(), found.item->data.end())};
}

std::optional<KeychainError> AppManager::deleteKeychainItem() {
  const OSStatus status = Keystore::shared().deleteMatching(itemOn(keychainServer()));
  if (status == errSecSuccess || status == errSecItemNotFound) return std::nullopt;
  return KeychainError{KeychainError::Kind::unhandledError, status};
}

std::optional<KeychainError> AppManager::addKeychainItem(const std::string& account,
                                                         const std::string& password) {
  if (auto failure = deleteKeychainItem()) platform::console::print(failure->description());
  const OSStatus status = Keystore::shared().add(
      {ItemClass::internetPassword, keychainServer(), account, {password.begin(), password.end()}});
  if (status == errSecSuccess) return std::nullopt;
  return KeychainError{KeychainError::Kind::unhandledError, status};
}

}  // namespace tallowmere
