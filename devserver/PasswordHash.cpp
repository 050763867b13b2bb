#include "devserver/PasswordHash.h"

#include <sodium.h>

namespace tallowmere::devserver {

namespace {

// Argon2id at the OWASP minimum (19 MiB, two passes): sound for passwords at rest, and light
// enough that a test run can start many servers.
constexpr unsigned long long kPasses = 2;
constexpr std::size_t kMemory = std::size_t{19} << 20;

bool sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace

PasswordHash PasswordHash::of(std::string_view password) {
  PasswordHash hash;
  if (!sodiumReady()) return hash;
  char encoded[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(encoded, password.data(), password.size(), kPasses, kMemory) == 0) {
    hash.encoded_ = encoded;
  }
  return hash;
}

const PasswordHash& PasswordHash::decoy() {
  static const PasswordHash hash = [] {
    unsigned char random[32];
    if (sodiumReady()) randombytes_buf(random, sizeof random);
    return of(std::string_view(reinterpret_cast<const char*>(random), sizeof random));
  }();
  return hash;
}

bool PasswordHash::matches(std::string_view password) const {
  if (encoded_.empty() || !sodiumReady()) return false;
  return crypto_pwhash_str_verify(encoded_.c_str(), password.data(), password.size()) == 0;
}

}  // namespace tallowmere::devserver
