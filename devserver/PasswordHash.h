#pragma once
#include <string>
#include <string_view>

namespace tallowmere::devserver {

// A password kept only as its libsodium hash (Argon2id). Verifying costs the
// same whether or not the password matches, and a name that matches no user is checked against a
// hash of its own so that the time does not tell the two apart.
class PasswordHash {
 public:
  // Hashes `password`; an empty hash (that nothing matches) when hashing fails.
  static PasswordHash of(std::string_view password);
  // A hash that no password is expected to match, for names that name no user.
  static const PasswordHash& decoy();

  bool matches(std::string_view password) const;

 private:
  std::string encoded_;
};

}  // namespace tallowmere::devserver
