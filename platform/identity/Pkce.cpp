/*
 * Makes PKCE values and the sign-in state from libsodium randomness: 32 random bytes become
 * URL-safe base64 text, and a challenge is the URL-safe base64 of the verifier's SHA-256 digest.
 */
#include "platform/identity/Pkce.h"

#include <sodium.h>

#include <array>
#include <cstdint>

#include "platform/identity/OAuthText.h"

namespace platform::identity {
namespace {

std::string randomText() {
  // If libsodium cannot start, the text is empty, and acquireToken then refuses the sign-in.
  if (sodium_init() < 0) return {};
  std::array<std::uint8_t, 32> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  return base64UrlEncode(bytes);
}

}  // namespace

Pkce Pkce::make() {
  Pkce pkce;
  pkce.verifier = randomText();
  pkce.challenge = challengeFor(pkce.verifier);
  return pkce;
}

std::string Pkce::challengeFor(std::string_view verifier) {
  std::array<std::uint8_t, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(verifier.data()),
                     verifier.size());
  return base64UrlEncode(digest);
}

std::string makeRandomState() { return randomText(); }

}  // namespace platform::identity
