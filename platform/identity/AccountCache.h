#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/foundation/Error.h"

namespace platform::identity {

// A signed-in identity as the provider named it: its object id and its user name.
struct Account {
  std::string identifier;
  std::string username;
  bool operator==(const Account&) const = default;
};

// The accounts one client has signed in, kept in the keystore (never a token: tokens stay in the
// memory of whoever asked for them). Listed in the order they first signed in.
class AccountCache {
 public:
  explicit AccountCache(std::string clientId);

  std::variant<std::vector<Account>, Error> accounts() const;
  // Adds the account, or replaces the one with the same identifier in place.
  std::optional<Error> store(const Account& account);
  // Removing an account that isn't there succeeds.
  std::optional<Error> remove(const Account& account);

 private:
  std::optional<Error> write(const std::vector<Account>& accounts);

  std::string service_;
};

}  // namespace platform::identity
