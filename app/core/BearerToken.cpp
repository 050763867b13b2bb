#include "app/core/BearerToken.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/security/Keystore.h"

namespace tallowmere {
namespace {

using namespace platform::security;

constexpr const char* kKey = "appJwtToken";
const KeystoreQuery kTokenItem{ItemClass::genericPassword, kKey};

bool store(const std::string& token) {
  return Keystore::shared().addOrReplace(
             {ItemClass::genericPassword, kKey, "", {token.begin(), token.end()}}) == errSecSuccess;
}

// Moves a token left in user defaults into the keystore.
void migrateFromDefaults() {
  auto& defaults = platform::UserDefaults::standard();
  if (!defaults.contains(kKey)) return;
  if (auto token = defaults.string(kKey)) store(*token);
  defaults.remove(kKey);
}

}  // namespace

std::string BearerToken::read() {
  migrateFromDefaults();
  const auto found = Keystore::shared().copyMatching(kTokenItem);
  if (found.status != errSecSuccess) return "";
  return {found.item->data.begin(), found.item->data.end()};
}

bool BearerToken::write(const std::string& token) {
  migrateFromDefaults();
  return store(token);
}

bool BearerToken::isKept() { return !read().empty(); }

void BearerToken::remove() {
  platform::UserDefaults::standard().remove(kKey);
  Keystore::shared().deleteMatching(kTokenItem);
}

}  // namespace tallowmere
