#pragma once

#include <string>
#include <string_view>

namespace platform::identity {

// Proof key for the code exchange: a fresh random verifier and its S256 challenge.
struct Pkce {
  std::string verifier;
  std::string challenge;

  static Pkce make();
  static std::string challengeFor(std::string_view verifier);
};

// A fresh random text for the "state" parameter, 32 bytes URL-safe.
std::string makeRandomState();

}  // namespace platform::identity
