/*
 * Keeps a client's accounts as one JSON array of identifier and username pairs in a single
 * generic-password keystore item whose service is identity.accounts.<clientId>. store() and
 * remove() read the whole list through accounts(), change it in memory and write it back whole
 * through write(). When the list ends up empty, write() deletes the item instead.
 */
#include "platform/identity/AccountCache.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/identity/IdentityError.h"
#include "platform/security/Keystore.h"

namespace platform::identity {
namespace {

using security::ItemClass;
using security::Keystore;

Error keystoreError(security::OSStatus status) {
  return identityError(
      IdentityErrorCode::accountCache,
      "The account cache could not be used (status " + std::to_string(status) + ").");
}

}  // namespace

AccountCache::AccountCache(std::string clientId) : service_("identity.accounts." + clientId) {}

std::variant<std::vector<Account>, Error> AccountCache::accounts() const {
  const auto found = Keystore::shared().copyMatching({ItemClass::genericPassword, service_});
  // No item yet is an empty list, not an error.
  if (found.status == security::errSecItemNotFound) return std::vector<Account>{};
  if (found.status != security::errSecSuccess) return keystoreError(found.status);
  // Parsing doesn't throw; text that isn't a JSON array yields an empty list rather than an error.
  const auto document = nlohmann::json::parse(found.item->data, nullptr, false);
  std::vector<Account> accounts;
  if (!document.is_array()) return accounts;
  for (const auto& entry : document) {
    if (!entry.is_object()) continue;
    const auto text = [&entry](const char* key) {
      const auto found = entry.find(key);
      // A missing or non-text field becomes an empty string; entries that aren't maps are skipped.
      return found != entry.end() && found->is_string() ? found->get<std::string>() : "";
    };
    accounts.push_back({text("identifier"), text("username")});
  }
  return accounts;
}

std::optional<Error> AccountCache::store(const Account& account) {
  auto listed = accounts();
  if (auto* error = std::get_if<Error>(&listed)) return *error;
  auto& list = std::get<std::vector<Account>>(listed);
  const auto same = std::find_if(list.begin(), list.end(), [&](const Account& cached) {
    return cached.identifier == account.identifier;
  });
  // Replacing in place keeps the account's position, so the list stays in the order accounts were
  // first stored.
  if (same != list.end())
    *same = account;
  else
    list.push_back(account);
  return write(list);
}

std::optional<Error> AccountCache::remove(const Account& account) {
  auto listed = accounts();
  if (auto* error = std::get_if<Error>(&listed)) return *error;
  auto& list = std::get<std::vector<Account>>(listed);
  // Removing an account that isn't listed still rewrites the same list.
  std::erase_if(list,
                [&](const Account& cached) { return cached.identifier == account.identifier; });
  return write(list);
}

std::optional<Error> AccountCache::write(const std::vector<Account>& accounts) {
  auto& keystore = Keystore::shared();
  if (accounts.empty()) {
    const auto deleted = keystore.deleteMatching({ItemClass::genericPassword, service_});
    // An item that is already gone counts as deleted.
    if (deleted != security::errSecSuccess && deleted != security::errSecItemNotFound)
      return keystoreError(deleted);
    return std::nullopt;
  }
  auto document = nlohmann::json::array();
  for (const auto& account : accounts)
    document.push_back({{"identifier", account.identifier}, {"username", account.username}});
  const auto text = document.dump();
  const auto added = keystore.addOrReplace(
      {ItemClass::genericPassword, service_, "accounts", {text.begin(), text.end()}});
  if (added != security::errSecSuccess) return keystoreError(added);
  return std::nullopt;
}

}  // namespace platform::identity
